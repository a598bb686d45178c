# The registries' dialogs: abilities with the stat type and ability pickers, the starting
# items, the maximum stats, the weapon kinds with their picker, and the jobs with theirs.
# Sizes in pixels.

# The ability registry: ten rows over the table of 50, a scroll bar, and the developer
# code that unlocks the rows. Names are limited to what a picked name can hold.
dialog 180 "캐릭터 능력등록"
  units pixels
  size 420 372
  style popup caption sysmenu visible
  font 9 "굴림"
  control static -1 60 10 200 18 "능력 이름"
  control static -1 270 10 110 18 "능력 종류"
  control button 1381 12 34 40 24 "1" disabled
  control edit 1380 60 34 200 24 "" border autohscroll disabled limit=99
  control button 1382 270 34 110 24 "NON" disabled
  control button 1395 12 62 40 24 "2" disabled
  control edit 1386 60 62 200 24 "" border autohscroll disabled limit=99
  control button 1405 270 62 110 24 "NON" disabled
  control button 1396 12 90 40 24 "3" disabled
  control edit 1387 60 90 200 24 "" border autohscroll disabled limit=99
  control button 1406 270 90 110 24 "NON" disabled
  control button 1397 12 118 40 24 "4" disabled
  control edit 1388 60 118 200 24 "" border autohscroll disabled limit=99
  control button 1407 270 118 110 24 "NON" disabled
  control button 1398 12 146 40 24 "5" disabled
  control edit 1389 60 146 200 24 "" border autohscroll disabled limit=99
  control button 1408 270 146 110 24 "NON" disabled
  control button 1399 12 174 40 24 "6" disabled
  control edit 1390 60 174 200 24 "" border autohscroll disabled limit=99
  control button 1409 270 174 110 24 "NON" disabled
  control button 1400 12 202 40 24 "7" disabled
  control edit 1391 60 202 200 24 "" border autohscroll disabled limit=99
  control button 1410 270 202 110 24 "NON" disabled
  control button 1401 12 230 40 24 "8" disabled
  control edit 1392 60 230 200 24 "" border autohscroll disabled limit=99
  control button 1411 270 230 110 24 "NON" disabled
  control button 1402 12 258 40 24 "9" disabled
  control edit 1393 60 258 200 24 "" border autohscroll disabled limit=99
  control button 1412 270 258 110 24 "NON" disabled
  control button 1403 12 286 40 24 "10" disabled
  control edit 1394 60 286 200 24 "" border autohscroll disabled limit=99
  control button 1413 270 286 110 24 "NON" disabled
  control scrollbar 1404 388 34 20 276 "" vert disabled
  control static -1 12 330 70 18 "Password"
  control edit 2065 86 326 200 24 "" border password autohscroll
end

# The stat type picker and the ability picker: twelve texts, each chosen by its number.
dialog 182 "캐릭터 기능 타입선택"
  units pixels
  size 260 400
  style popup caption sysmenu visible
  font 9 "굴림"
  control static -1 60 8 180 18 "       종     류"
  control button 1381 12 32 36 24 "1"
  control edit 1380 56 32 190 24 "" border readonly
  control button 1395 12 62 36 24 "2"
  control edit 1386 56 62 190 24 "" border readonly
  control button 1396 12 92 36 24 "3"
  control edit 1387 56 92 190 24 "" border readonly
  control button 1397 12 122 36 24 "4"
  control edit 1388 56 122 190 24 "" border readonly
  control button 1398 12 152 36 24 "5"
  control edit 1389 56 152 190 24 "" border readonly
  control button 1399 12 182 36 24 "6"
  control edit 1390 56 182 190 24 "" border readonly
  control button 1400 12 212 36 24 "7"
  control edit 1391 56 212 190 24 "" border readonly
  control button 1401 12 242 36 24 "8"
  control edit 1392 56 242 190 24 "" border readonly
  control button 1402 12 272 36 24 "9"
  control edit 1393 56 272 190 24 "" border readonly
  control button 1403 12 302 36 24 "10"
  control edit 1394 56 302 190 24 "" border readonly
  control button 1405 12 332 36 24 "11"
  control edit 1404 56 332 190 24 "" border readonly
  control button 1407 12 362 36 24 "12"
  control edit 1406 56 362 190 24 "" border readonly
end

# The starting items: item files the party owns when a play starts.
dialog 252 "기본적으로 가지고 시작하는 ITEM"
  units pixels
  size 420 300
  style popup caption sysmenu visible
  font 9 "굴림"
  control combo 2092 12 12 300 276 "" simple vscroll
  control button 2090 322 12 86 26 "...&i"
  control button 2091 322 44 86 26 "X"
  control button 2088 322 100 86 26 "RESET"
  control button 2087 322 216 86 26 "저장"
  control defbutton 2086 322 262 86 26 "확인"
end

# The maximum level and the maximum ability value.
dialog 253 "캐릭터 능력치 최대값"
  units pixels
  size 280 130
  style popup caption sysmenu visible
  font 9 "굴림"
  control static -1 14 18 110 18 "레벨 최대값"
  control edit 2094 130 14 130 24 "" border
  control static -1 14 52 110 18 "능력치 최대값"
  control edit 2095 130 48 130 24 "" border
  control defbutton 2093 100 90 80 26 "확인"
end

# The weapon kinds: the list, a name to add, and the buttons that edit and save it.
dialog 256 "무기종류등록"
  units pixels
  size 380 300
  style popup caption sysmenu visible
  font 9 "굴림"
  control combo 2146 12 12 200 276 "" simple vscroll
  control button 2147 220 12 40 26 "<=="
  control edit 2148 266 13 102 24 "" border autohscroll limit=99
  control button 2145 220 48 70 26 "삭제"
  control button 2144 220 84 70 26 "Reset"
  control button 2143 220 216 70 26 "저장"
  control defbutton 2142 220 262 70 26 "확인"
end

# The weapon kind picker.
dialog 259 "무기종류등록"
  units pixels
  size 300 300
  style popup caption sysmenu visible
  font 9 "굴림"
  control combo 2146 12 12 200 276 "" simple vscroll
  control defbutton 2157 220 12 70 26 "선택"
  control button 2142 220 262 70 26 "확인"
end

# The job registry: the jobs, and for the shown job its weapon kinds and armour.
dialog 258 "직업종류 등록"
  units pixels
  size 560 380
  style popup caption sysmenu visible
  font 9 "굴림"
  control combo 2150 12 12 200 316 "" simple vscroll
  control button 2152 12 336 40 26 "<=="
  control edit 2153 58 337 154 24 "" border autohscroll limit=49
  control button 2151 222 12 60 26 "삭제"
  control button 2155 222 48 60 26 "Reset" hidden disabled
  control combo 2165 292 12 200 176 "" simple vscroll
  control button 2166 500 12 48 26 "X"
  control button 2156 292 196 256 26 "직업이가지는 무기종류를  등록"
  control group -1 292 232 256 100 "직업에 따른 방어구"
  control check 2034 302 252 236 18 "방어구 착용못함"
  control check 2162 302 272 236 18 "경(輕) - 가벼운방어구"
  control check 2163 302 292 236 18 "중(重) - 무거운방어구"
  control check 2164 302 312 236 18 "경/중 둘다 가짐"
  control button 2154 392 342 70 26 "저장"
  control defbutton 2149 478 342 70 26 "확인"
end

# The job picker.
dialog 260 "직업종류 등록"
  units pixels
  size 300 300
  style popup caption sysmenu visible
  font 9 "굴림"
  control combo 2150 12 12 200 276 "" simple vscroll
  control defbutton 2159 220 12 70 26 "선택"
  control button 2160 220 262 70 26 "확인"
end
