# The character, object and sprite editors. Sizes in pixels.

# The menu of the editors' picture windows.
menu 151
  popup "화일(&F)"
    item "이미지화일 로드" 40059
    item "끝마침" 40060
  end
end

# The character motion editor. The 384 x 352 work area is drawn 100 pixels right of and
# 50 below the window's top-left corner (the client point 97, 28); the controls lie to its
# left and right.
dialog 167 "캐릭터 에디터"
  units pixels
  size 616 436
  style popup caption minimizebox visible
  control static -1 4 28 88 16 "전체"
  control edit 1094 4 44 88 20 "0" readonly border
  control static -1 4 68 88 16 "현재"
  control edit 1095 4 84 88 20 "0" readonly border
  control static -1 4 108 88 16 "초당"
  control edit 1096 4 124 88 20 "0" border
  control static -1 4 148 88 16 "이동수"
  control static -1 4 168 20 16 "X:"
  control edit 1414 26 166 66 20 "0" border
  control static -1 4 192 20 16 "Y:"
  control edit 1415 26 190 66 20 "0" border
  control button 1102 4 220 88 22 "처음   (&a)"
  control button 1101 4 244 88 22 " REV      (&s)"
  control button 1106 4 268 88 22 "  FF      (&f)"
  control button 1109 4 292 88 22 "  끝      (&g)"
  control button 1105 4 320 88 22 "DEL"
  control button 1107 4 348 88 22 "PLAY      (&r)"
  control button 1108 4 372 88 22 "STOP       "
  control button 1416 488 28 60 22 "NEW"
  control button 1417 552 28 60 22 "LOAD"
  control button 1418 488 52 60 22 "SAVE"
  control button 1419 552 52 60 22 "SAVE as..."
  control group -1 488 80 124 40 "화일이름"
  control static 1420 494 96 112 18 "   "
  control button 1421 488 126 60 22 "LINK"
  control button 1423 552 126 60 22 "UNLINK"
  control static -1 488 152 124 16 "링크화일이름"
  control edit 1425 488 168 124 20 "" readonly border
  control group -1 488 194 124 64 "효과음"
  control edit 1412 494 210 112 20 "" readonly border
  control button 1413 494 234 54 20 "..."
  control button 1422 552 234 54 20 "X"
  control radio 1443 488 264 124 18 "Normal" group
  control radio 1444 488 284 124 18 "Repeat"
  control radio 1445 488 304 124 18 "PingPong"
  control button 1200 488 330 60 22 "확대"
  control button 1201 552 330 60 22 "외곽선"
  control button 1202 488 354 60 22 "크로스"
  control button 1199 552 354 60 22 "격자"
  control button 1428 488 380 40 18 "Cursor" hidden disabled
  control button 1429 530 380 40 18 "Lbutton" hidden disabled
  control button 1430 572 380 40 18 "Rbutton" hidden disabled
  control defbutton 2257 488 406 124 24 "확인"
end

# The selected sprite editor. Its two 320 x 200 pictures are drawn 10 and 340 pixels
# right of and 30 below the window's top-left corner (the client points 7, 8 and 337, 8).
dialog 204 "선택 Sprite Edit"
  units pixels
  size 664 282
  style popup caption minimizebox visible
  control radio 1579 7 214 150 18 "원래 그림"
  control radio 1580 337 214 150 18 "선택시 그림"
  control static -1 7 246 60 16 "화일이름"
  control edit 1584 70 244 260 20 "" readonly border
  control button 1581 337 244 72 24 "새로하기"
  control button 1582 413 244 72 24 "저장"
  control button 1583 489 244 72 24 "불러오기"
  control defbutton 1585 585 244 72 24 "확인"
end
