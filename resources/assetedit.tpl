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

# The black sprite editor. The button beside the sprite's name opens the sprite composer.
dialog 215 "Black Sprite 등록"
  units pixels
  size 424 182
  style popup caption visible
  control button 1785 6 8 70 22 "B-SPr1"
  control edit 1788 80 9 270 20 "" readonly border
  control button 1800 354 8 64 22 "만들기..."
  control button 1787 6 36 70 22 "효과음1"
  control edit 1789 80 37 200 20 "" readonly border
  control edit 1790 284 37 40 20 "-1" border
  control static -1 328 40 92 16 "번 프레임에출력"
  control button 1794 6 64 70 22 "효과음2"
  control edit 1793 80 65 200 20 "" readonly border
  control edit 1795 284 65 40 20 "-1" border
  control static -1 328 68 92 16 "번 프레임에출력"
  control button 1797 6 92 70 22 "효과음3"
  control edit 1796 80 93 200 20 "" readonly border
  control edit 1798 284 93 40 20 "-1" border
  control static -1 328 96 92 16 "번 프레임에출력"
  control check 1799 6 122 120 18 "전화면출력"
  control button 1791 6 150 96 24 "저장"
  control button 1792 110 150 96 24 "불러오기"
  control button 1552 214 150 96 24 "새로하기"
  control defbutton 1553 318 150 100 24 "취소"
end

# The sprite composer. Its 640 x 480 canvas is drawn 150 pixels right of and 30 below the
# window's top-left corner (the client point 147, 8); the controls stand at its left.
dialog 211 "Sprite 만들기"
  units pixels
  size 792 496
  style popup caption minimizebox visible
  control static -1 4 8 64 16 "전체"
  control edit 2111 70 6 70 20 "0" readonly border
  control static -1 4 32 64 16 "현재"
  control edit 2112 70 30 70 20 "0" readonly border
  control static -1 4 56 64 16 "초당프레임"
  control edit 2113 70 54 70 20 "0" border
  control check 2114 4 82 136 18 "제자리에서"
  control check 2115 4 102 136 18 "특수효과 밑에"
  control check 2116 4 122 136 18 "앞그림과 같음"
  control check 2117 4 142 136 18 "격자"
  control button 2118 4 168 66 22 "처음"
  control button 2119 74 168 66 22 "REV"
  control button 2120 4 194 66 22 "FF"
  control button 2121 74 194 66 22 "끝"
  control button 2122 4 222 66 22 "&Play"
  control button 2123 74 222 66 22 "DEL"
  control button 2124 4 256 136 22 "새로하기"
  control button 2125 4 282 136 22 "저장"
  control button 2126 4 308 136 22 "불러오기"
  control button 2127 4 334 136 22 ".SPR 합치기"
  control group -1 4 364 136 44 "화일이름"
  control static 2129 10 382 124 18 ""
  control defbutton 2128 4 464 136 26 "확인"
end
