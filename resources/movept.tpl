# The field editor's point mode: its tool dialog, the move point and arrival point
# dialogs and the list of a target field's arrival names. Sizes in pixels.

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
