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

# The object-event script editor: one of the 20 entries by its number, its three
# object-event keywords and the script they start.
dialog 310 "오브젝트 이벤트를 위한 스크립터 발생 에디터"
  units pixels
  size 470 230
  style popup caption sysmenu visible
  control static -1 8 10 60 16 "번호 :"
  control edit 2344 70 8 50 20 "1" border number
  control updown 2343 120 8 16 20 "" buddy=2344 setbuddyint arrowkeys
  control static -1 8 38 454 16 "스크립터가 발생할 조건인 선실행된 오브젝트이벤트의 키워드들"
  control static -1 8 62 120 16 "1.오브젝트 키워드"
  control edit 2345 130 60 332 20 "" border autohscroll limit=299
  control static -1 8 88 120 16 "2.오브젝트 키워드"
  control edit 2346 130 86 332 20 "" border autohscroll limit=299
  control static -1 8 114 120 16 "3.오브젝트 키워드"
  control edit 2347 130 112 332 20 "" border autohscroll limit=299
  control button 2349 8 148 118 24 "스크립터 화일"
  control edit 2348 130 150 270 20 "" readonly border autohscroll
  control button 2350 404 148 58 24 "삭제"
  control button 2334 268 196 94 26 "저장"
  control defbutton 2335 368 196 94 26 "확인"
end

# The battle background composer. Its 640 x 480 picture is drawn 10 pixels right of and
# 30 below the window's top-left corner (the client point 7, 8); the controls stand at
# its right.
dialog 333 "전투배경 만들기"
  units pixels
  size 812 496
  style popup caption sysmenu visible
  control static -1 656 8 70 16 "X간격"
  control edit 3331 730 6 74 20 "" readonly border
  control static -1 656 32 70 16 "Y간격"
  control edit 3332 730 30 74 20 "" readonly border
  control static -1 656 56 70 16 "하단"
  control edit 3333 730 54 74 20 "" readonly border
  control static -1 656 80 70 16 "왼쪽"
  control edit 3334 730 78 74 20 "" readonly border
  control static -1 656 104 70 16 "오른쪽"
  control edit 3335 730 102 74 20 "" readonly border
  control static -1 656 138 70 16 "X간격"
  control edit 3336 730 136 58 20 "" border number
  control updown 3337 788 136 16 20 "" buddy=3336 setbuddyint arrowkeys
  control static -1 656 162 70 16 "Y간격"
  control edit 3338 730 160 58 20 "" border number
  control updown 3339 788 160 16 20 "" buddy=3338 setbuddyint arrowkeys
  control button 3340 656 186 148 24 "X/Y간격설정"
  control autocheck 3341 656 222 148 18 "캐릭터on/off"
  control button 3342 656 252 148 24 "640X480배경그림불러오기"
  control button 3343 656 290 148 24 "저장"
  control button 3344 656 318 148 24 "불러오기"
  control button 3345 656 346 148 24 "초기값으로..."
  control defbutton 3346 656 462 148 26 "확인"
end

# The battle editor: the background and music, three columns of ten rows (left side,
# right side, items; rows 9 and 10 hidden), the end condition, the party flag and gold.
dialog 230 "전투에디터"
  units pixels
  size 760 410
  style popup caption sysmenu visible
  control button 3001 6 8 100 22 "배경그림등록"
  control edit 3002 110 9 250 20 "" readonly border
  control button 3003 364 8 24 22 "X"
  control button 3004 396 8 100 22 "음악화일등록"
  control edit 3005 500 9 230 20 "" readonly border
  control button 3006 732 8 24 22 "X"
  control static -1 6 40 240 16 "좌캐릭터(적)"
  control static -1 258 40 240 16 "우캐릭터"
  control static -1 510 40 240 16 "아이템"
  control edit 3010 6 61 170 20 "" readonly border
  control button 3020 180 60 30 22 "..."
  control button 3030 214 60 24 22 "X"
  control edit 3011 6 87 170 20 "" readonly border
  control button 3021 180 86 30 22 "..."
  control button 3031 214 86 24 22 "X"
  control edit 3012 6 113 170 20 "" readonly border
  control button 3022 180 112 30 22 "..."
  control button 3032 214 112 24 22 "X"
  control edit 3013 6 139 170 20 "" readonly border
  control button 3023 180 138 30 22 "..."
  control button 3033 214 138 24 22 "X"
  control edit 3014 6 165 170 20 "" readonly border
  control button 3024 180 164 30 22 "..."
  control button 3034 214 164 24 22 "X"
  control edit 3015 6 191 170 20 "" readonly border
  control button 3025 180 190 30 22 "..."
  control button 3035 214 190 24 22 "X"
  control edit 3016 6 217 170 20 "" readonly border
  control button 3026 180 216 30 22 "..."
  control button 3036 214 216 24 22 "X"
  control edit 3017 6 243 170 20 "" readonly border
  control button 3027 180 242 30 22 "..."
  control button 3037 214 242 24 22 "X"
  control edit 3018 6 269 170 20 "" readonly border hidden
  control button 3028 180 268 30 22 "..." hidden
  control button 3038 214 268 24 22 "X" hidden
  control edit 3019 6 295 170 20 "" readonly border hidden
  control button 3029 180 294 30 22 "..." hidden
  control button 3039 214 294 24 22 "X" hidden
  control edit 3040 258 61 170 20 "" readonly border
  control button 3050 432 60 30 22 "..."
  control button 3060 466 60 24 22 "X"
  control edit 3041 258 87 170 20 "" readonly border
  control button 3051 432 86 30 22 "..."
  control button 3061 466 86 24 22 "X"
  control edit 3042 258 113 170 20 "" readonly border
  control button 3052 432 112 30 22 "..."
  control button 3062 466 112 24 22 "X"
  control edit 3043 258 139 170 20 "" readonly border
  control button 3053 432 138 30 22 "..."
  control button 3063 466 138 24 22 "X"
  control edit 3044 258 165 170 20 "" readonly border
  control button 3054 432 164 30 22 "..."
  control button 3064 466 164 24 22 "X"
  control edit 3045 258 191 170 20 "" readonly border
  control button 3055 432 190 30 22 "..."
  control button 3065 466 190 24 22 "X"
  control edit 3046 258 217 170 20 "" readonly border
  control button 3056 432 216 30 22 "..."
  control button 3066 466 216 24 22 "X"
  control edit 3047 258 243 170 20 "" readonly border
  control button 3057 432 242 30 22 "..."
  control button 3067 466 242 24 22 "X"
  control edit 3048 258 269 170 20 "" readonly border hidden
  control button 3058 432 268 30 22 "..." hidden
  control button 3068 466 268 24 22 "X" hidden
  control edit 3049 258 295 170 20 "" readonly border hidden
  control button 3059 432 294 30 22 "..." hidden
  control button 3069 466 294 24 22 "X" hidden
  control edit 3070 510 61 170 20 "" readonly border
  control button 3080 684 60 30 22 "..."
  control button 3090 718 60 24 22 "X"
  control edit 3071 510 87 170 20 "" readonly border
  control button 3081 684 86 30 22 "..."
  control button 3091 718 86 24 22 "X"
  control edit 3072 510 113 170 20 "" readonly border
  control button 3082 684 112 30 22 "..."
  control button 3092 718 112 24 22 "X"
  control edit 3073 510 139 170 20 "" readonly border
  control button 3083 684 138 30 22 "..."
  control button 3093 718 138 24 22 "X"
  control edit 3074 510 165 170 20 "" readonly border
  control button 3084 684 164 30 22 "..."
  control button 3094 718 164 24 22 "X"
  control edit 3075 510 191 170 20 "" readonly border
  control button 3085 684 190 30 22 "..."
  control button 3095 718 190 24 22 "X"
  control edit 3076 510 217 170 20 "" readonly border
  control button 3086 684 216 30 22 "..."
  control button 3096 718 216 24 22 "X"
  control edit 3077 510 243 170 20 "" readonly border
  control button 3087 684 242 30 22 "..."
  control button 3097 718 242 24 22 "X"
  control edit 3078 510 269 170 20 "" readonly border hidden
  control button 3088 684 268 30 22 "..." hidden
  control button 3098 718 268 24 22 "X" hidden
  control edit 3079 510 295 170 20 "" readonly border hidden
  control button 3089 684 294 30 22 "..." hidden
  control button 3099 718 294 24 22 "X" hidden
  control button 3100 6 276 50 22 "Get"
  control edit 3101 60 277 200 20 "" readonly border
  control button 3102 264 276 50 22 "Clear"
  control static -1 320 279 90 16 "캐릭터의 체력이"
  control edit 3103 412 277 40 20 "0" border number
  control static -1 456 279 110 16 "%로 감소시 종료"
  control check 3104 6 308 200 18 "현동료캐릭터 모두출력"
  control static -1 258 310 130 16 "전투후 취득할 골드"
  control edit 3105 392 308 100 20 "0" border
  control static -1 6 342 60 16 "화일이름"
  control edit 3110 70 340 684 20 "" readonly border
  control button 3106 6 374 90 26 "저장"
  control button 3107 100 374 90 26 "불러오기"
  control button 3108 194 374 90 26 "새로하기"
  control defbutton 3109 664 374 90 26 "취소"
end

# The dialogue content editor: ten rows over the 100 lines of a dialogue, each with its
# speaker, text, keyword and file buttons, face and line editing.
dialog 292 "대화 내용 입력기"
  units pixels
  size 760 404
  style popup caption sysmenu visible
  control group -1 6 4 200 44 "대화종류"
  control autoradio 2036 14 22 84 18 "보통대화" group
  control autoradio 2035 100 22 104 18 "저주를 푸는대화"
  control static -1 214 8 80 16 "나 대화자"
  control edit 1803 296 6 300 20 "" readonly border
  control button 1552 600 6 28 20 "..."
  control button 1553 630 6 20 20 "X"
  control static -1 214 30 80 16 "상대방 대화자"
  control edit 1801 296 28 300 20 "" readonly border
  control button 1800 600 28 28 20 "..."
  control button 1802 630 28 20 20 "X"
  control static -1 40 56 40 16 "대상"
  control static -1 84 56 330 16 "대화내용"
  control static -1 418 56 40 16 "키워드"
  control static -1 456 56 36 16 "아이템"
  control static -1 542 56 92 16 "대화얼굴"
  control static -1 638 56 84 16 "라인편집"
  control button 1642 6 76 30 22 "1"
  control button 2266 40 76 40 22 "나"
  control edit 1644 84 77 330 20 "" border autohscroll
  control button 1648 418 76 40 22 "선택"
  control button 1668 462 76 28 22 "..."
  control button 1645 494 76 22 22 "..."
  control button 1646 518 76 20 22 "X"
  control edit 1647 542 77 92 20 "" readonly border
  control button 2276 638 76 40 22 "삽입"
  control button 2277 680 76 40 22 "삭제"
  control button 1656 6 102 30 22 "2"
  control button 2267 40 102 40 22 "나"
  control edit 1652 84 103 330 20 "" border autohscroll
  control button 1649 418 102 40 22 "선택"
  control button 1669 462 102 28 22 "..."
  control button 1653 494 102 22 22 "..."
  control button 1655 518 102 20 22 "X"
  control edit 1654 542 103 92 20 "" readonly border
  control button 2278 638 102 40 22 "삽입"
  control button 2279 680 102 40 22 "삭제"
  control button 1666 6 128 30 22 "3"
  control button 2268 40 128 40 22 "나"
  control edit 1662 84 129 330 20 "" border autohscroll
  control button 1650 418 128 40 22 "선택"
  control button 1670 462 128 28 22 "..."
  control button 1663 494 128 22 22 "..."
  control button 1665 518 128 20 22 "X"
  control edit 1664 542 129 92 20 "" readonly border
  control button 2280 638 128 40 22 "삽입"
  control button 2281 680 128 40 22 "삭제"
  control button 1676 6 154 30 22 "4"
  control button 2269 40 154 40 22 "나"
  control edit 1672 84 155 330 20 "" border autohscroll
  control button 1651 418 154 40 22 "선택"
  control button 1671 462 154 28 22 "..."
  control button 1673 494 154 22 22 "..."
  control button 1675 518 154 20 22 "X"
  control edit 1674 542 155 92 20 "" readonly border
  control button 2282 638 154 40 22 "삽입"
  control button 2283 680 154 40 22 "삭제"
  control button 1686 6 180 30 22 "5"
  control button 2270 40 180 40 22 "나"
  control edit 1682 84 181 330 20 "" border autohscroll
  control button 1657 418 180 40 22 "선택"
  control button 1677 462 180 28 22 "..."
  control button 1683 494 180 22 22 "..."
  control button 1685 518 180 20 22 "X"
  control edit 1684 542 181 92 20 "" readonly border
  control button 2284 638 180 40 22 "삽입"
  control button 2285 680 180 40 22 "삭제"
  control button 1696 6 206 30 22 "6"
  control button 2271 40 206 40 22 "나"
  control edit 1692 84 207 330 20 "" border autohscroll
  control button 1658 418 206 40 22 "선택"
  control button 1678 462 206 28 22 "..."
  control button 1693 494 206 22 22 "..."
  control button 1695 518 206 20 22 "X"
  control edit 1694 542 207 92 20 "" readonly border
  control button 2286 638 206 40 22 "삽입"
  control button 2287 680 206 40 22 "삭제"
  control button 1706 6 232 30 22 "7"
  control button 2272 40 232 40 22 "나"
  control edit 1702 84 233 330 20 "" border autohscroll
  control button 1659 418 232 40 22 "선택"
  control button 1679 462 232 28 22 "..."
  control button 1703 494 232 22 22 "..."
  control button 1705 518 232 20 22 "X"
  control edit 1704 542 233 92 20 "" readonly border
  control button 2288 638 232 40 22 "삽입"
  control button 2289 680 232 40 22 "삭제"
  control button 1716 6 258 30 22 "8"
  control button 2273 40 258 40 22 "나"
  control edit 1712 84 259 330 20 "" border autohscroll
  control button 1660 418 258 40 22 "선택"
  control button 1680 462 258 28 22 "..."
  control button 1713 494 258 22 22 "..."
  control button 1715 518 258 20 22 "X"
  control edit 1714 542 259 92 20 "" readonly border
  control button 2290 638 258 40 22 "삽입"
  control button 2291 680 258 40 22 "삭제"
  control button 1726 6 284 30 22 "9"
  control button 2274 40 284 40 22 "나"
  control edit 1722 84 285 330 20 "" border autohscroll
  control button 1661 418 284 40 22 "선택"
  control button 1681 462 284 28 22 "..."
  control button 1723 494 284 22 22 "..."
  control button 1725 518 284 20 22 "X"
  control edit 1724 542 285 92 20 "" readonly border
  control button 2292 638 284 40 22 "삽입"
  control button 2293 680 284 40 22 "삭제"
  control button 1736 6 310 30 22 "10"
  control button 2275 40 310 40 22 "나"
  control edit 1732 84 311 330 20 "" border autohscroll
  control button 1667 418 310 40 22 "선택"
  control button 1687 462 310 28 22 "..."
  control button 1733 494 310 22 22 "..."
  control button 1735 518 310 20 22 "X"
  control edit 1734 542 311 92 20 "" readonly border
  control button 2294 638 310 40 22 "삽입"
  control button 2295 680 310 40 22 "삭제"
  control scrollbar 1737 726 76 18 256 "" vert
  control button 1738 6 346 90 26 "저장"
  control button 1754 100 346 90 26 "불러오기"
  control button 2299 194 346 90 26 "새로하기"
  control button 2296 288 346 90 26 "도움말"
  control defbutton 1739 654 346 90 26 "확인"
end

# The help of the dialogue content editor.
dialog 291 "대화 입력기 도움말"
  units pixels
  size 460 300
  style popup caption sysmenu visible modalframe
  control static -1 10 10 440 36 "보통대화는 평범한 대화이고, 저주를 푸는대화는 상대가 저주걸린 아이템을 풀어주는 대화입니다."
  control static -1 10 50 440 36 "대화얼굴 버튼으로 얼굴을 고르면, 다른 얼굴을 지정한 라인이 나올때까지 그 얼굴이 화면에 남습니다."
  control static -1 10 90 440 36 "키워드 버튼으로 대화키워드를 고르고, 아이템 버튼(...)으로 키워드가 쓰는 화일을 덧붙입니다."
  control static -1 10 130 440 52 "상대방 대화자의 캐릭터 통합화일은 마당에 놓여 있어야 하고, 나 대화자의 캐릭터 통합화일은 로드되어 있어야 합니다. 그렇지 않으면 대화가 실행되지 않습니다."
  control defbutton 2297 180 260 100 26 "확        인"
end

# The help of the talk table editor.
dialog 296 "대화 에디터 도움말"
  units pixels
  size 460 300
  style popup caption sysmenu visible modalframe
  control static -1 10 10 440 36 "대화종류: 상점대화와 주점대화에서만 아이템그룹을 고를수 있습니다."
  control static -1 10 50 440 36 "아이템그룹: 상점과 주점이 파는 아이템모음화일(*.STM)입니다."
  control static -1 10 90 440 36 "처음대화화일: NPC와 처음 대화할때 나오는 대화화일입니다."
  control static -1 10 130 440 36 "랜덤대화화일: 처음대화 다음부터 이중 하나가 나옵니다 (10개까지)."
  control static -1 10 170 440 36 "저주대화화일: 일행이 저주걸린 아이템을 가지고 있을때 나오는 대화화일입니다."
  control defbutton 2297 180 260 100 26 "확        인"
end

# The talk keyword picker: a frame over the scrolling keyword page (dialog 307), its
# button beside the frame.
dialog 294 "대화키워드 선택"
  units pixels
  size 636 360
  style popup caption sysmenu visible modalframe
  control static 2315 8 8 504 344 "" border
  control defbutton 2302 524 326 100 26 "확인"
end

# The keyword page: taller than the picker's frame; dragging it scrolls it.
dialog 307 ""
  units pixels
  size 504 520
  style child visible
  control static -1 8 8 488 20 "대  화  키  워  드"
  control static -1 8 40 130 18 "ITEM_JUDA"
  control button 2300 140 38 50 22 "선택"
  control static -1 200 40 296 36 "ITEM_JUDA 아이템화일 : 상대편에게 아이템을 준다"
  control static -1 8 82 130 18 "JEJU_PULDA"
  control button 2301 140 80 50 22 "선택"
  control static -1 200 82 296 36 "JEJU_PULDA : 저주를 풀어준다 (상대 라인에서만)"
  control static -1 8 124 130 18 "CALL_VTK"
  control button 2303 140 122 50 22 "선택"
  control static -1 200 124 296 36 "CALL_VTK 대화화일 : 다른 대화를 실행하고 돌아온다"
  control static -1 8 166 130 18 "@ME_NAME"
  control button 2304 140 164 50 22 "선택"
  control static -1 200 166 296 36 "@ME_NAME : 대화 안에서 나의 이름으로 바뀐다"
  control static -1 8 208 130 18 "@OPPONENT_NAME"
  control button 2305 140 206 50 22 "선택"
  control static -1 200 208 296 36 "@OPPONENT_NAME : 대화 안에서 상대의 이름으로 바뀐다"
  control static -1 8 250 130 18 "HOSPITAL"
  control button 2306 140 248 50 22 "선택"
  control static -1 200 250 296 36 "HOSPITAL 스프라이트 회복량 가격 대화화일 : 병원"
  control static -1 8 292 130 18 "HOTEL"
  control button 2307 140 290 50 22 "선택"
  control static -1 200 292 296 36 "HOTEL 스프라이트 회복량 가격 대화화일 : 여관"
  control static -1 8 334 130 18 "@주점"
  control button 2308 140 332 50 22 "선택"
  control static -1 200 334 296 36 "@주점 아이템모음화일 대화화일 : 주점"
  control static -1 8 376 130 18 "@상점"
  control button 2309 140 374 50 22 "선택"
  control static -1 200 376 296 36 "@상점 아이템모음화일 대화화일 (3개까지) : 상점"
  control static -1 8 418 130 18 "@SHOWOBJECT"
  control button 2310 140 416 50 22 "선택"
  control static -1 200 418 296 36 "@SHOWOBJECT 오브젝트키워드 : 오브젝트를 보인다"
  control static -1 8 460 130 18 "@HIDEOBJECT"
  control button 2311 140 458 50 22 "선택"
  control static -1 200 460 296 36 "@HIDEOBJECT 오브젝트키워드 : 오브젝트를 숨긴다"
end

# The talk table editor: which dialogues an NPC plays and the scripts its talk starts.
dialog 290 "대화 에디터"
  units pixels
  size 700 560
  style popup caption sysmenu visible
  control static -1 8 10 100 16 "대화종류"
  control combo 1778 110 6 150 200 "" dropdownlist vscroll
  control button 1752 270 6 110 22 "아이템그룹선택" disabled
  control edit 1779 384 7 270 20 "" readonly border disabled
  control button 1753 658 6 22 22 "X" disabled
  control static -1 8 40 100 16 "처 음 대 화 화 일"
  control edit 2304 110 38 520 20 "" readonly border
  control button 2305 634 37 22 22 "..."
  control button 2306 658 37 22 22 "X"
  control static -1 8 68 100 16 "랜 덤 대 화 화 일"
  control combo 2307 110 66 520 200 "" dropdownlist vscroll
  control button 2308 634 65 22 22 "..."
  control button 2309 658 65 22 22 "X"
  control static -1 8 96 100 16 "저 주 대 화 화 일"
  control edit 2310 110 94 520 20 "" readonly border
  control button 2311 634 93 22 22 "..."
  control button 2312 658 93 22 22 "X"
  control autoradio 2034 110 118 150 18 "한번만 출력한다." group
  control autoradio 2035 270 118 150 18 "계속 출력한다."
  control group -1 4 146 692 70 "캐릭터가 특정아이템을 가지고있는경우의 대화"
  control static -1 8 166 100 16 "아이템화일"
  control edit 2313 110 164 520 20 "" readonly border
  control button 2314 634 163 22 22 "..."
  control button 2315 658 163 22 22 "X"
  control static -1 8 190 100 16 "대화화일"
  control edit 2316 110 188 520 20 "" readonly border
  control button 2317 634 187 22 22 "..."
  control button 2318 658 187 22 22 "X"
  control group -1 4 222 692 92 "캐릭터가 특정대화화일을 수행하고한 후의 대화"
  control static -1 8 242 100 16 "수행한 대화화일"
  control edit 2319 110 240 520 20 "" readonly border
  control button 2320 634 239 22 22 "..."
  control button 2321 658 239 22 22 "X"
  control static -1 8 266 100 16 "대화화일"
  control edit 2322 110 264 520 20 "" readonly border
  control button 2323 634 263 22 22 "..."
  control button 2324 658 263 22 22 "X"
  control autoradio 2332 110 288 100 18 "한번출력" group
  control autoradio 2333 220 288 100 18 "계속출력"
  control group -1 4 320 692 92 "캐릭터가 특정이벤트 스크립터 화일을 수행하고한 후의 대화"
  control static -1 8 340 100 16 "이벤트화일"
  control edit 2325 110 338 520 20 "" readonly border
  control button 2326 634 337 22 22 "..."
  control button 2327 658 337 22 22 "X"
  control static -1 8 364 100 16 "대화화일"
  control edit 2328 110 362 520 20 "" readonly border
  control button 2329 634 361 22 22 "..."
  control button 2330 658 361 22 22 "X"
  control autoradio 2334 110 386 100 18 "한번출력" group
  control autoradio 2335 220 386 100 18 "계속출력"
  control group -1 4 418 692 96 "대화시에 스크립터 발생조건"
  control static -1 8 438 176 16 "특정아이템을 가지고 있을 경우"
  control edit 2336 186 436 186 20 "" readonly border
  control button 2337 376 435 22 22 "..."
  control button 2338 400 435 22 22 "X"
  control edit 2345 422 436 210 20 "" readonly border
  control button 2346 636 435 22 22 "..."
  control button 2347 660 435 22 22 "X"
  control static -1 8 462 176 16 "대화화일을 실행 했을경우"
  control edit 2339 186 460 186 20 "" readonly border
  control button 2340 376 459 22 22 "..."
  control button 2341 400 459 22 22 "X"
  control edit 2348 422 460 210 20 "" readonly border
  control button 2349 636 459 22 22 "..."
  control button 2350 660 459 22 22 "X"
  control static -1 8 486 176 16 "스크립터화일을 실행 했을경우"
  control edit 2342 186 484 186 20 "" readonly border
  control button 2343 376 483 22 22 "..."
  control button 2344 400 483 22 22 "X"
  control edit 2351 422 484 210 20 "" readonly border
  control button 2352 636 483 22 22 "..."
  control button 2353 660 483 22 22 "X"
  control button 1738 8 526 80 26 "저장"
  control button 1754 92 526 80 26 "불러오기"
  control button 2299 176 526 80 26 "새로하기"
  control button 2298 300 526 120 26 "대화내용 입력기"
  control button 2296 424 526 80 26 "도움말"
  control button 2331 510 526 60 26 "change" hidden disabled
  control defbutton 1739 610 526 80 26 "취소"
end

# The talk face kinds: ten rows over the 100 slots (also the kind picker).
dialog 197 "대화얼굴종류"
  units pixels
  size 300 360
  style popup caption sysmenu visible modalframe
  control static -1 60 8 200 16 "대화얼굴"
  control button 1454 8 28 46 24 "1"
  control edit 1444 60 28 200 24 "" border autohscroll limit=299
  control button 1455 8 56 46 24 "2"
  control edit 1445 60 56 200 24 "" border autohscroll limit=299
  control button 1456 8 84 46 24 "3"
  control edit 1446 60 84 200 24 "" border autohscroll limit=299
  control button 1457 8 112 46 24 "4"
  control edit 1447 60 112 200 24 "" border autohscroll limit=299
  control button 1458 8 140 46 24 "5"
  control edit 1448 60 140 200 24 "" border autohscroll limit=299
  control button 1459 8 168 46 24 "6"
  control edit 1449 60 168 200 24 "" border autohscroll limit=299
  control button 1460 8 196 46 24 "7"
  control edit 1450 60 196 200 24 "" border autohscroll limit=299
  control button 1461 8 224 46 24 "8"
  control edit 1451 60 224 200 24 "" border autohscroll limit=299
  control button 1462 8 252 46 24 "9"
  control edit 1452 60 252 200 24 "" border autohscroll limit=299
  control button 1463 8 280 46 24 "10"
  control edit 1453 60 280 200 24 "" border autohscroll limit=299
  control scrollbar 1545 266 28 18 276 "" vert
  control defbutton 2061 190 320 90 26 "확인"
end

# A character's talk faces: ten rows over the 50.
dialog 198 "대화 등록"
  units pixels
  size 640 360
  style popup caption sysmenu visible modalframe
  control static -1 60 8 200 16 "대화키워드"
  control static -1 300 8 260 16 "대화그림화일"
  control button 1454 8 28 46 24 "1"
  control edit 1444 60 28 200 24 "" border readonly autohscroll
  control button 1480 262 28 30 24 "X"
  control edit 1464 300 28 240 24 "" border readonly autohscroll
  control button 1490 544 28 30 24 "..."
  control button 1500 578 28 30 24 "X"
  control button 1455 8 56 46 24 "2"
  control edit 1445 60 56 200 24 "" border readonly autohscroll
  control button 1481 262 56 30 24 "X"
  control edit 1465 300 56 240 24 "" border readonly autohscroll
  control button 1491 544 56 30 24 "..."
  control button 1501 578 56 30 24 "X"
  control button 1456 8 84 46 24 "3"
  control edit 1446 60 84 200 24 "" border readonly autohscroll
  control button 1482 262 84 30 24 "X"
  control edit 1466 300 84 240 24 "" border readonly autohscroll
  control button 1492 544 84 30 24 "..."
  control button 1502 578 84 30 24 "X"
  control button 1457 8 112 46 24 "4"
  control edit 1447 60 112 200 24 "" border readonly autohscroll
  control button 1483 262 112 30 24 "X"
  control edit 1467 300 112 240 24 "" border readonly autohscroll
  control button 1493 544 112 30 24 "..."
  control button 1503 578 112 30 24 "X"
  control button 1458 8 140 46 24 "5"
  control edit 1448 60 140 200 24 "" border readonly autohscroll
  control button 1484 262 140 30 24 "X"
  control edit 1468 300 140 240 24 "" border readonly autohscroll
  control button 1494 544 140 30 24 "..."
  control button 1504 578 140 30 24 "X"
  control button 1459 8 168 46 24 "6"
  control edit 1449 60 168 200 24 "" border readonly autohscroll
  control button 1485 262 168 30 24 "X"
  control edit 1469 300 168 240 24 "" border readonly autohscroll
  control button 1495 544 168 30 24 "..."
  control button 1505 578 168 30 24 "X"
  control button 1460 8 196 46 24 "7"
  control edit 1450 60 196 200 24 "" border readonly autohscroll
  control button 1486 262 196 30 24 "X"
  control edit 1470 300 196 240 24 "" border readonly autohscroll
  control button 1496 544 196 30 24 "..."
  control button 1506 578 196 30 24 "X"
  control button 1461 8 224 46 24 "8"
  control edit 1451 60 224 200 24 "" border readonly autohscroll
  control button 1487 262 224 30 24 "X"
  control edit 1471 300 224 240 24 "" border readonly autohscroll
  control button 1497 544 224 30 24 "..."
  control button 1507 578 224 30 24 "X"
  control button 1462 8 252 46 24 "9"
  control edit 1452 60 252 200 24 "" border readonly autohscroll
  control button 1488 262 252 30 24 "X"
  control edit 1472 300 252 240 24 "" border readonly autohscroll
  control button 1498 544 252 30 24 "..."
  control button 1508 578 252 30 24 "X"
  control button 1463 8 280 46 24 "10"
  control edit 1453 60 280 200 24 "" border readonly autohscroll
  control button 1489 262 280 30 24 "X"
  control edit 1473 300 280 240 24 "" border readonly autohscroll
  control button 1499 544 280 30 24 "..."
  control button 1509 578 280 30 24 "X"
  control scrollbar 1543 612 28 18 276 "" vert
  control defbutton 1544 530 320 90 26 "확인"
end

# The talk box editor: ten boxes beside the box preview (drawn at 200, 32 from the window's
# top-left, 640 x 240), the transparent colour's swatch, its level and the six marks.
dialog 186 "대화박스"
  units pixels
  size 850 420
  style popup caption sysmenu minimizebox visible
  control button 1454 4 8 28 22 "1"
  control edit 1444 36 9 122 20 "" border
  control button 1480 162 8 34 22 "Cls"
  control button 1455 4 34 28 22 "2"
  control edit 1445 36 35 122 20 "" border
  control button 1481 162 34 34 22 "Cls"
  control button 1456 4 60 28 22 "3"
  control edit 1446 36 61 122 20 "" border
  control button 1482 162 60 34 22 "Cls"
  control button 1457 4 86 28 22 "4"
  control edit 1447 36 87 122 20 "" border
  control button 1483 162 86 34 22 "Cls"
  control button 1458 4 112 28 22 "5"
  control edit 1448 36 113 122 20 "" border
  control button 1484 162 112 34 22 "Cls"
  control button 1459 4 138 28 22 "6"
  control edit 1449 36 139 122 20 "" border
  control button 1485 162 138 34 22 "Cls"
  control button 1460 4 164 28 22 "7"
  control edit 1450 36 165 122 20 "" border
  control button 1486 162 164 34 22 "Cls"
  control button 1461 4 190 28 22 "8"
  control edit 1451 36 191 122 20 "" border
  control button 1487 162 190 34 22 "Cls"
  control button 1462 4 216 28 22 "9"
  control edit 1452 36 217 122 20 "" border
  control button 1488 162 216 34 22 "Cls"
  control button 1463 4 242 28 22 "10"
  control edit 1453 36 243 122 20 "" border
  control button 1489 162 242 34 22 "Cls"
  control static -1 200 288 52 16 "투명색"
  control static -1 330 264 70 16 "   투명도"
  control static -1 330 288 14 16 "0"
  control scrollbar 1466 346 286 220 18 ""
  control static -1 570 288 26 16 "127"
  control static -1 610 264 70 16 "투명정도"
  control edit 1479 610 286 60 20 "" readonly border
  control static -1 200 316 60 16 "좌측"
  control static -1 340 316 60 16 "우측"
  control static -1 200 338 16 16 "캐"
  control edit 1467 220 336 50 20 "" readonly border
  control edit 1470 274 336 50 20 "" readonly border
  control static -1 340 338 16 16 "캐"
  control edit 1473 360 336 50 20 "" readonly border
  control edit 1476 414 336 50 20 "" readonly border
  control static -1 200 362 16 16 "시"
  control edit 1468 220 360 50 20 "" readonly border
  control edit 1471 274 360 50 20 "" readonly border
  control static -1 340 362 16 16 "시"
  control edit 1474 360 360 50 20 "" readonly border
  control edit 1477 414 360 50 20 "" readonly border
  control static -1 200 386 16 16 "끝"
  control edit 1469 220 384 50 20 "" readonly border
  control edit 1472 274 384 50 20 "" readonly border
  control static -1 340 386 16 16 "끝"
  control edit 1475 360 384 50 20 "" readonly border
  control edit 1478 414 384 50 20 "" readonly border
  control button 1465 490 336 110 24 "투명색지정"
  control button 1464 490 370 110 24 "저장"
  control defbutton 2258 740 384 100 26 "확인"
end

# The talk picture editor: the stepping and file buttons beside the 640 x 320 composition
# area (drawn at 100, 30 from the window's top-left).
dialog 199 "대화 캐릭터그림"
  units pixels
  size 750 470
  style popup caption sysmenu minimizebox visible
  control group -1 4 4 88 204 "VIEW"
  control button 1102 10 22 76 22 "처음   (&a)"
  control button 1101 10 48 76 22 " REV      (&s)"
  control button 1105 10 74 76 22 "DEL"
  control button 1106 10 100 76 22 "  FF      (&f)"
  control button 1109 10 126 76 22 "  끝      (&g)"
  control button 1107 10 152 76 22 "PLAY      (&r)"
  control button 1108 10 178 76 22 "STOP       "
  control group -1 4 212 88 96 "프레임"
  control static -1 8 232 40 16 "전체  :"
  control edit 1094 48 230 40 20 "" readonly border
  control static -1 8 256 40 16 "현재  :"
  control edit 1095 48 254 40 20 "" readonly border
  control static -1 8 280 40 16 "초당  :"
  control edit 1096 48 278 40 20 "0" border number
  control group -1 100 330 200 48 "화일이름"
  control edit 1420 108 348 184 20 "" readonly border
  control button 1416 310 340 70 24 "NEW"
  control button 1419 386 340 90 24 "SAVE as..."
  control button 1418 482 340 70 24 "SAVE"
  control button 1417 558 340 70 24 "LOAD"
  control button 1202 310 372 70 24 "크로스"
  control button 1203 386 372 70 24 "외곽선"
end
