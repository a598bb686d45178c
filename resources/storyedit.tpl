# The story editors' dialogs. Sizes in pixels.

# The game menu editor: six selection sprites and three menu files of the in-game main
# menu. The four labels of the left column are buttons without action.
dialog 205 "게임메뉴"
  units pixels
  size 664 196
  style popup caption visible
  control button 1610 6 8 90 22 "캐릭터상태"
  control button 1591 100 8 44 22 "SSP"
  control edit 1597 148 9 150 20 "" readonly border
  control button 1595 302 8 44 22 "Clear"
  control button 1611 6 36 90 22 "화일관리"
  control button 1590 100 36 44 22 "SSP"
  control edit 1598 148 37 150 20 "" readonly border
  control button 1594 302 36 44 22 "Clear"
  control button 1612 6 64 90 22 "옵션"
  control button 1589 100 64 44 22 "SSP"
  control edit 1599 148 65 150 20 "" readonly border
  control button 1593 302 64 44 22 "Clear"
  control button 1613 6 92 90 22 "끝내기"
  control button 1596 100 92 44 22 "SSP"
  control edit 1600 148 93 150 20 "" readonly border
  control button 1552 302 92 44 22 "Clear"
  control button 1606 356 8 44 22 "MNU"
  control edit 1607 404 9 200 20 "" readonly border
  control button 1556 608 8 50 22 "Clear"
  control button 1605 356 36 44 22 "MNU"
  control edit 1608 404 37 200 20 "" readonly border
  control button 1557 608 36 50 22 "Clear"
  control button 1604 356 64 44 22 "MNU"
  control edit 1609 404 65 200 20 "" readonly border
  control button 1558 608 64 50 22 "Clear"
  control button 1601 356 100 60 22 "끝내기"
  control edit 1603 420 101 184 20 "" readonly border
  control button 1553 608 100 50 22 "Clear"
  control button 1554 356 128 60 22 "계속"
  control edit 1602 420 129 184 20 "" readonly border
  control button 1555 608 128 50 22 "Clear"
  control defbutton 1592 558 164 100 26 "확인"
end

# The menu editor. Its 640 x 480 page is drawn 160 pixels right of and 30 below the
# window's top-left corner (the client point 157, 8); the controls stand at its left.
dialog 195 "메뉴에디터"
  units pixels
  size 802 494
  style popup caption visible
  control static -1 4 8 70 16 "페이지 :"
  control edit 1532 76 6 30 20 "1" readonly border
  control static -1 108 8 10 16 "/"
  control edit 1531 118 6 30 20 "15" readonly border
  control static -1 4 34 70 16 "초당프레임 :"
  control edit 1533 76 32 72 20 "18" border
  control static -1 4 58 70 16 "CD-AUDIO    :"
  control edit 1534 76 56 72 20 "-1" border
  control radio 1510 4 84 144 18 "밑바탕" disabled
  control radio 1511 4 104 144 18 "애니매이션"
  control radio 1512 4 124 144 18 "선택"
  control button 1513 4 152 144 22 "처음   (&a)"
  control button 1514 4 176 144 22 " REV      (&s)"
  control button 1515 4 200 144 22 "  FF      (&f)"
  control button 1516 4 224 144 22 "  끝      (&g)"
  control button 1517 4 248 144 22 "DEL"
  control button 1518 4 282 144 22 "이미지화일로드"
  control button 1519 4 306 144 22 "새로하기"
  control button 1520 4 330 144 22 "메뉴화일로드"
  control button 1521 4 354 144 22 "메뉴화일저장"
  control button 1522 4 378 144 22 "게임메뉴로생성"
  control defbutton 1529 4 462 144 26 "확인"
end

# The selector of a selection box.
dialog 196 "메뉴 셀렉터 속성"
  units pixels
  size 372 134
  style popup caption visible
  control static -1 6 8 50 16 "번호 :"
  control edit 1544 60 6 40 20 "0" readonly border
  control check 1537 120 8 120 18 "Exit 속성"
  control button 1538 6 34 70 22 "효과음"
  control edit 1540 80 35 220 20 "" readonly border
  control button 1542 304 34 62 22 "Clear"
  control button 1539 6 62 70 22 "이동메뉴"
  control edit 1541 80 63 220 20 "" readonly border
  control button 1543 304 62 62 22 "Clear"
  control button 1545 6 100 96 26 "삭제"
  control defbutton 1546 270 100 96 26 "확인"
end
