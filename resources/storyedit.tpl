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
