# The field editor's point and area modes: the point tool dialog, the move point and
# arrival point dialogs, the list of a target field's arrival names and the script area
# dialog. Sizes in pixels.

dialog 187 "필드(FIELD) 에디터"
  units pixels
  size 260 200
  style popup caption sysmenu visible modalframe
  control autoradio 1480 12 12 110 18 "이동점 선택" group
  control autoradio 1481 130 12 110 18 "도착점 선택"
  control autoradio 1484 12 38 110 18 "이동점 삭제"
  control autoradio 1485 130 38 110 18 "도착점 삭제"
  control autoradio 1486 12 64 110 18 "이동점 수정"
  control autoradio 1487 130 64 110 18 "도착점 수정"
  control group -1 8 96 236 60 "보기"
  control autocheck 1482 16 118 110 18 "이동점 보기"
  control autocheck 1483 130 118 110 18 "도착점 보기"
end

dialog 188 "필드이동점"
  units pixels
  size 360 150
  style popup caption sysmenu visible modalframe
  control button 1481 12 12 110 24 "이동필드선택"
  control edit 1483 130 14 210 20 "" readonly
  control button 1482 12 46 110 24 "이동도착점"
  control edit 1484 130 48 210 20 "" readonly
  control autocheck 1636 12 80 100 18 "내부" hidden
  control defbutton 2032 250 90 90 26 "확인"
end

dialog 189 "필드도착점"
  units pixels
  size 360 140
  style popup caption sysmenu visible modalframe
  control static -1 12 16 90 16 "도착점 이름"
  control edit 1482 110 14 230 20 "" limit=299
  control button 1486 12 46 90 24 "동작선택"
  control edit 1483 110 48 230 20 "" readonly
  control defbutton 2031 250 82 90 26 "확인"
end

dialog 190 "도작지점 이름들"
  units pixels
  size 300 330
  style popup caption sysmenu visible modalframe
  control button 1282 10 10 40 22 "1"
  control button 1283 10 36 40 22 "2"
  control button 1284 10 62 40 22 "3"
  control button 1285 10 88 40 22 "4"
  control button 1286 10 114 40 22 "5"
  control button 1287 10 140 40 22 "6"
  control button 1288 10 166 40 22 "7"
  control button 1289 10 192 40 22 "8"
  control button 1290 10 218 40 22 "9"
  control button 1291 10 244 40 22 "10"
  control edit 1316 56 11 200 20 "" readonly
  control edit 1317 56 37 200 20 "" readonly
  control edit 1318 56 63 200 20 "" readonly
  control edit 1319 56 89 200 20 "" readonly
  control edit 1320 56 115 200 20 "" readonly
  control edit 1321 56 141 200 20 "" readonly
  control edit 1322 56 167 200 20 "" readonly
  control edit 1323 56 193 200 20 "" readonly
  control edit 1324 56 219 200 20 "" readonly
  control edit 1325 56 245 200 20 "" readonly
  control scrollbar 1294 262 10 16 256 "" vert
  control defbutton 1485 190 276 90 26 "확인"
end

# A script area of the field.
dialog 229 "지역 스크립터"
  units pixels
  size 420 300
  style popup caption sysmenu visible modalframe
  control edit 1904 12 12 280 20 "" readonly
  control button 1902 300 10 100 24 "스크립이름"
  control static 1906 12 44 40 16 "순번"
  control edit 1905 56 42 60 20 ""
  control static 1549 12 76 120 16 "순번에 관계없이"
  control autoradio 2034 12 96 90 18 "Non" group
  control autoradio 2035 106 96 110 18 "1번만 출력"
  control autoradio 2036 220 96 110 18 "계속 출력"
  control group 1550 8 124 400 110 "오브젝트선실행시"
  control static 1552 16 146 120 16 "오브키워드"
  control button 2374 140 144 30 20 "X"
  control edit 2375 176 144 220 20 "" limit=299
  control static 1551 16 180 120 16 "스크립터화일선실행"
  control button 1584 140 178 30 20 "..."
  control button 2376 140 202 30 20 "X"
  control edit 2377 176 178 220 20 "" limit=299
  control button 1903 12 250 90 26 "삭제"
  control defbutton 1901 310 250 90 26 "확인"
end
