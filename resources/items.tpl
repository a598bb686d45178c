# The item tools: the group item dialog. Sizes in pixels.

# The group item dialog: ten lines of the 100 item files of a store's group.
dialog 213 "그룹 아이템 만들기"
  units pixels
  size 560 400
  style popup caption sysmenu visible
  font 9 "굴림"
  control static -1 10 14 70 18 "화일이름"
  control edit 1788 84 10 430 24 "" border readonly autohscroll
  control button 1778 10 44 40 24 "1"
  control edit 1756 56 44 300 24 "" border readonly autohscroll
  control button 1755 362 44 90 24 "아이템선택"
  control button 1552 458 44 30 24 "X"
  control button 1779 10 74 40 24 "2"
  control edit 1758 56 74 300 24 "" border readonly autohscroll
  control button 1757 362 74 90 24 "아이템선택"
  control button 1553 458 74 30 24 "X"
  control button 1780 10 104 40 24 "3"
  control edit 1760 56 104 300 24 "" border readonly autohscroll
  control button 1759 362 104 90 24 "아이템선택"
  control button 1554 458 104 30 24 "X"
  control button 1781 10 134 40 24 "4"
  control edit 1762 56 134 300 24 "" border readonly autohscroll
  control button 1761 362 134 90 24 "아이템선택"
  control button 1555 458 134 30 24 "X"
  control button 1782 10 164 40 24 "5"
  control edit 1764 56 164 300 24 "" border readonly autohscroll
  control button 1763 362 164 90 24 "아이템선택"
  control button 1556 458 164 30 24 "X"
  control button 1783 10 194 40 24 "6"
  control edit 1766 56 194 300 24 "" border readonly autohscroll
  control button 1765 362 194 90 24 "아이템선택"
  control button 1557 458 194 30 24 "X"
  control button 1784 10 224 40 24 "7"
  control edit 1768 56 224 300 24 "" border readonly autohscroll
  control button 1767 362 224 90 24 "아이템선택"
  control button 1558 458 224 30 24 "X"
  control button 1785 10 254 40 24 "8"
  control edit 1770 56 254 300 24 "" border readonly autohscroll
  control button 1769 362 254 90 24 "아이템선택"
  control button 1559 458 254 30 24 "X"
  control button 1786 10 284 40 24 "9"
  control edit 1772 56 284 300 24 "" border readonly autohscroll
  control button 1771 362 284 90 24 "아이템선택"
  control button 1560 458 284 30 24 "X"
  control button 1787 10 314 40 24 "10"
  control edit 1774 56 314 300 24 "" border readonly autohscroll
  control button 1773 362 314 90 24 "아이템선택"
  control button 1561 458 314 30 24 "X"
  control scrollbar 1777 500 44 20 294 "" vert
  control button 1775 10 356 90 28 "새로하기"
  control button 1776 110 356 90 28 "불러오기"
  control button 1753 210 356 90 28 "저장"
  control defbutton 1754 440 356 90 28 "확인"
end
