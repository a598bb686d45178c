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

# The script editor: ten rows of the 200 lines (number, text, Del, Cls) beside the scroll
# bar of the top line; below, the keyword list with its paste button, the file types with
# their picker button, the help line and the commands.
dialog 216 "스크립터 에디터"
  units pixels
  size 676 522
  style popup caption sysmenu visible
  control button 1805 6 8 40 22 "1"
  control edit 1806 50 9 520 20 "" border autohscroll limit=299
  control button 1850 574 8 36 22 "Del"
  control button 1860 612 8 36 22 "Cls"
  control button 1807 6 34 40 22 "2"
  control edit 1808 50 35 520 20 "" border autohscroll limit=299
  control button 1851 574 34 36 22 "Del"
  control button 1861 612 34 36 22 "Cls"
  control button 1809 6 60 40 22 "3"
  control edit 1810 50 61 520 20 "" border autohscroll limit=299
  control button 1852 574 60 36 22 "Del"
  control button 1862 612 60 36 22 "Cls"
  control button 1811 6 86 40 22 "4"
  control edit 1812 50 87 520 20 "" border autohscroll limit=299
  control button 1853 574 86 36 22 "Del"
  control button 1863 612 86 36 22 "Cls"
  control button 1813 6 112 40 22 "5"
  control edit 1814 50 113 520 20 "" border autohscroll limit=299
  control button 1854 574 112 36 22 "Del"
  control button 1864 612 112 36 22 "Cls"
  control button 1815 6 138 40 22 "6"
  control edit 1816 50 139 520 20 "" border autohscroll limit=299
  control button 1855 574 138 36 22 "Del"
  control button 1865 612 138 36 22 "Cls"
  control button 1817 6 164 40 22 "7"
  control edit 1818 50 165 520 20 "" border autohscroll limit=299
  control button 1856 574 164 36 22 "Del"
  control button 1866 612 164 36 22 "Cls"
  control button 1819 6 190 40 22 "8"
  control edit 1820 50 191 520 20 "" border autohscroll limit=299
  control button 1857 574 190 36 22 "Del"
  control button 1867 612 190 36 22 "Cls"
  control button 1821 6 216 40 22 "9"
  control edit 1822 50 217 520 20 "" border autohscroll limit=299
  control button 1858 574 216 36 22 "Del"
  control button 1868 612 216 36 22 "Cls"
  control button 1823 6 242 40 22 "10"
  control edit 1824 50 243 520 20 "" border autohscroll limit=299
  control button 1859 574 242 36 22 "Del"
  control button 1869 612 242 36 22 "Cls"
  control scrollbar 1829 652 8 16 256 "" vert
  control listbox 2042 6 276 480 180 "" notify vscroll border
  control button 2043 492 276 178 24 "키워드붙여넣기"
  control combo 2044 492 310 178 240 "" dropdownlist vscroll
  control button 2045 492 338 178 24 "화일선택"
  control edit 2333 6 462 664 20 "" readonly border
  control button 1830 6 492 90 24 "저장"
  control button 1831 100 492 90 24 "불러오기"
  control button 1832 194 492 90 24 "새로하기"
  control button 1553 288 492 90 24 "실행"
  control defbutton 1552 580 492 90 24 "확인"
end
