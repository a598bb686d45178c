# The magic dialogs: the magic registry, the magic effect sprite dialog and the magic
# picker. Sizes in pixels.

# The magic registry: the attribute list and three rows of spells, each with its name, MP
# and AP costs, four effect lines, its target boxes and its remove button; the names and
# the remove buttons wait for the developer code typed into "Password".
dialog 217 "마법등록"
  units pixels
  size 800 478
  style popup caption sysmenu visible
  font 9 "굴림"
  control combo 2122 10 12 150 200 "" dropdownlist vscroll
  control static -1 190 16 90 18 "성 <-> 마"
  control static -1 290 16 90 18 "물 <-> 불"
  control static -1 390 16 120 18 "바람 <-> 대지"
  control group -1 6 44 756 118 ""
  control button 1554 14 56 30 24 "1"
  control static -1 50 50 150 14 "마법종류"
  control edit 1833 50 64 150 24 "" border autohscroll disabled limit=99
  control static -1 208 50 60 14 "MP감소"
  control edit 1865 208 64 60 24 "" border autohscroll
  control static -1 276 50 90 14 "AP감소수치량"
  control edit 2380 276 64 60 24 "" border autohscroll
  control autocheck 1660 350 66 58 20 "적군"
  control autocheck 1661 412 66 50 20 "1인"
  control autocheck 1662 466 66 54 20 "전부"
  control autocheck 1663 524 66 90 20 "전부 적용"
  control button 1553 724 64 30 24 "X" disabled
  control static -1 50 100 30 18 "감량"
  control edit 1600 82 96 56 24 "" border autohscroll
  control edit 1620 142 96 140 24 "" border readonly
  control button 1584 286 96 24 24 "X"
  control button 1640 314 96 80 24 "GetStatus"
  control static -1 406 100 30 18 "감량"
  control edit 1601 438 96 56 24 "" border autohscroll
  control edit 1621 498 96 140 24 "" border readonly
  control button 1585 642 96 24 24 "X"
  control button 1641 670 96 80 24 "GetStatus"
  control static -1 50 130 30 18 "감량"
  control edit 1602 82 126 56 24 "" border autohscroll
  control edit 1622 142 126 140 24 "" border readonly
  control button 1586 286 126 24 24 "X"
  control button 1642 314 126 80 24 "GetStatus"
  control static -1 406 130 30 18 "감량"
  control edit 1603 438 126 56 24 "" border autohscroll
  control edit 1623 498 126 140 24 "" border readonly
  control button 1587 642 126 24 24 "X"
  control button 1643 670 126 80 24 "GetStatus"
  control group -1 6 168 756 118 ""
  control button 1557 14 180 30 24 "2"
  control static -1 50 174 150 14 "마법종류"
  control edit 1836 50 188 150 24 "" border autohscroll disabled limit=99
  control static -1 208 174 60 14 "MP감소"
  control edit 1866 208 188 60 24 "" border autohscroll
  control static -1 276 174 90 14 "AP감소수치량"
  control edit 2381 276 188 60 24 "" border autohscroll
  control autocheck 1664 350 190 58 20 "적군"
  control autocheck 1665 412 190 50 20 "1인"
  control autocheck 1666 466 190 54 20 "전부"
  control autocheck 1667 524 190 90 20 "전부 적용"
  control button 1556 724 188 30 24 "X" disabled
  control static -1 50 224 30 18 "감량"
  control edit 1604 82 220 56 24 "" border autohscroll
  control edit 1624 142 220 140 24 "" border readonly
  control button 1588 286 220 24 24 "X"
  control button 1644 314 220 80 24 "GetStatus"
  control static -1 406 224 30 18 "감량"
  control edit 1605 438 220 56 24 "" border autohscroll
  control edit 1625 498 220 140 24 "" border readonly
  control button 1589 642 220 24 24 "X"
  control button 1645 670 220 80 24 "GetStatus"
  control static -1 50 254 30 18 "감량"
  control edit 1606 82 250 56 24 "" border autohscroll
  control edit 1626 142 250 140 24 "" border readonly
  control button 1590 286 250 24 24 "X"
  control button 1646 314 250 80 24 "GetStatus"
  control static -1 406 254 30 18 "감량"
  control edit 1607 438 250 56 24 "" border autohscroll
  control edit 1627 498 250 140 24 "" border readonly
  control button 1591 642 250 24 24 "X"
  control button 1647 670 250 80 24 "GetStatus"
  control group -1 6 292 756 118 ""
  control button 1560 14 304 30 24 "3"
  control static -1 50 298 150 14 "마법종류"
  control edit 1839 50 312 150 24 "" border autohscroll disabled limit=99
  control static -1 208 298 60 14 "MP감소"
  control edit 1867 208 312 60 24 "" border autohscroll
  control static -1 276 298 90 14 "AP감소수치량"
  control edit 2382 276 312 60 24 "" border autohscroll
  control autocheck 1668 350 314 58 20 "적군"
  control autocheck 1669 412 314 50 20 "1인"
  control autocheck 1670 466 314 54 20 "전부"
  control autocheck 1671 524 314 90 20 "전부 적용"
  control button 1559 724 312 30 24 "X" disabled
  control static -1 50 348 30 18 "감량"
  control edit 1608 82 344 56 24 "" border autohscroll
  control edit 1628 142 344 140 24 "" border readonly
  control button 1592 286 344 24 24 "X"
  control button 1648 314 344 80 24 "GetStatus"
  control static -1 406 348 30 18 "감량"
  control edit 1609 438 344 56 24 "" border autohscroll
  control edit 1629 498 344 140 24 "" border readonly
  control button 1593 642 344 24 24 "X"
  control button 1649 670 344 80 24 "GetStatus"
  control static -1 50 378 30 18 "감량"
  control edit 1610 82 374 56 24 "" border autohscroll
  control edit 1630 142 374 140 24 "" border readonly
  control button 1597 286 374 24 24 "X"
  control button 1650 314 374 80 24 "GetStatus"
  control static -1 406 378 30 18 "감량"
  control edit 1611 438 374 56 24 "" border autohscroll
  control edit 1631 498 374 140 24 "" border readonly
  control button 1598 642 374 24 24 "X"
  control button 1651 670 374 80 24 "GetStatus"
  control scrollbar 1863 770 44 20 364 "" vert
  control static -1 14 434 70 18 "Password"
  control edit 2138 86 430 200 24 "" border password autohscroll limit=99
  control button 1875 600 428 80 28 "저장"
  control defbutton 1864 690 428 80 28 "확인"
end

# The magic effect sprite dialog: ten spells of the attribute shown, each with its sprite.
dialog 263 "마법사용시 효과 스프라이트 등록"
  units pixels
  size 600 400
  style popup caption sysmenu visible
  font 9 "굴림"
  control combo 2122 10 12 150 200 "" dropdownlist vscroll
  control button 1554 10 46 34 24 "1"
  control edit 1833 50 46 150 24 "" border readonly
  control edit 2219 206 46 250 24 "" border readonly autohscroll
  control button 2220 462 46 34 24 "..."
  control button 2221 500 46 34 24 "X"
  control button 1557 10 76 34 24 "2"
  control edit 1836 50 76 150 24 "" border readonly
  control edit 2222 206 76 250 24 "" border readonly autohscroll
  control button 2223 462 76 34 24 "..."
  control button 2224 500 76 34 24 "X"
  control button 1560 10 106 34 24 "3"
  control edit 1839 50 106 150 24 "" border readonly
  control edit 2225 206 106 250 24 "" border readonly autohscroll
  control button 2226 462 106 34 24 "..."
  control button 2227 500 106 34 24 "X"
  control button 1563 10 136 34 24 "4"
  control edit 1842 50 136 150 24 "" border readonly
  control edit 2228 206 136 250 24 "" border readonly autohscroll
  control button 2229 462 136 34 24 "..."
  control button 2230 500 136 34 24 "X"
  control button 1566 10 166 34 24 "5"
  control edit 1845 50 166 150 24 "" border readonly
  control edit 2231 206 166 250 24 "" border readonly autohscroll
  control button 2232 462 166 34 24 "..."
  control button 2233 500 166 34 24 "X"
  control button 1569 10 196 34 24 "6"
  control edit 1848 50 196 150 24 "" border readonly
  control edit 2234 206 196 250 24 "" border readonly autohscroll
  control button 2235 462 196 34 24 "..."
  control button 2236 500 196 34 24 "X"
  control button 1572 10 226 34 24 "7"
  control edit 1851 50 226 150 24 "" border readonly
  control edit 2237 206 226 250 24 "" border readonly autohscroll
  control button 2238 462 226 34 24 "..."
  control button 2239 500 226 34 24 "X"
  control button 1575 10 256 34 24 "8"
  control edit 1854 50 256 150 24 "" border readonly
  control edit 2240 206 256 250 24 "" border readonly autohscroll
  control button 2241 462 256 34 24 "..."
  control button 2242 500 256 34 24 "X"
  control button 1578 10 286 34 24 "9"
  control edit 1857 50 286 150 24 "" border readonly
  control edit 2243 206 286 250 24 "" border readonly autohscroll
  control button 2244 462 286 34 24 "..."
  control button 2245 500 286 34 24 "X"
  control button 1581 10 316 34 24 "10"
  control edit 1860 50 316 150 24 "" border readonly
  control edit 2246 206 316 250 24 "" border readonly autohscroll
  control button 2247 462 316 34 24 "..."
  control button 2248 500 316 34 24 "X"
  control scrollbar 1863 548 44 20 298 "" vert
  control button 1875 390 356 80 28 "저장"
  control defbutton 1864 480 356 80 28 "확인"
end

# The magic picker: ten spells of the attribute shown, chosen by number.
dialog 264 "마법종류 선택"
  units pixels
  size 280 400
  style popup caption sysmenu visible
  font 9 "굴림"
  control combo 2122 10 12 150 200 "" dropdownlist vscroll
  control button 1554 10 46 34 24 "1"
  control edit 1833 50 46 180 24 "" border readonly
  control button 1557 10 76 34 24 "2"
  control edit 1836 50 76 180 24 "" border readonly
  control button 1560 10 106 34 24 "3"
  control edit 1839 50 106 180 24 "" border readonly
  control button 1563 10 136 34 24 "4"
  control edit 1842 50 136 180 24 "" border readonly
  control button 1566 10 166 34 24 "5"
  control edit 1845 50 166 180 24 "" border readonly
  control button 1569 10 196 34 24 "6"
  control edit 1848 50 196 180 24 "" border readonly
  control button 1572 10 226 34 24 "7"
  control edit 1851 50 226 180 24 "" border readonly
  control button 1575 10 256 34 24 "8"
  control edit 1854 50 256 180 24 "" border readonly
  control button 1578 10 286 34 24 "9"
  control edit 1857 50 286 180 24 "" border readonly
  control button 1581 10 316 34 24 "10"
  control edit 1860 50 316 180 24 "" border readonly
  control scrollbar 1863 240 44 20 298 "" vert
  control defbutton 1864 150 356 80 28 "확인"
end
