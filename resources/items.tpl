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

# The item editor: the item's name, picture (drawn at 150, 30 of the window), modifier
# rows, texts, kind and place, weapon and armour settings and the one-use effect block.
dialog 201 "아이템 만들기"
  units pixels
  size 900 560
  style popup caption sysmenu visible
  font 9 "굴림"
  control button 2300 10 8 110 26 "새로하기"
  control button 2301 10 38 110 26 "저장"
  control button 2302 10 68 110 26 "불러오기"
  control defbutton 2303 10 98 110 26 "확인"
  control static -1 240 8 240 30 "아이템의 가로세로 크기는 72X72로 고정 되어 입니다." wrap
  control static -1 240 44 70 18 "화일이름"
  control edit 1563 312 40 168 24 "" border readonly autohscroll
  control static -1 240 74 70 18 "아이템이름"
  control edit 2078 312 70 168 24 "" border autohscroll limit=199
  control static -1 126 112 160 16 "능력이름"
  control static -1 320 112 70 16 "변이값%"
  control static -1 396 112 80 16 "변이값DOT"
  control button 2310 10 130 110 24 "대응능력목록1"
  control edit 2314 126 130 160 24 "" border readonly
  control button 2318 290 130 24 24 "X"
  control edit 2322 320 130 70 24 "" border autohscroll
  control edit 2326 396 130 80 24 "" border autohscroll
  control button 2311 10 158 110 24 "대응능력목록2"
  control edit 2315 126 158 160 24 "" border readonly
  control button 2319 290 158 24 24 "X"
  control edit 2323 320 158 70 24 "" border autohscroll
  control edit 2327 396 158 80 24 "" border autohscroll
  control button 2312 10 186 110 24 "대응능력목록3"
  control edit 2316 126 186 160 24 "" border readonly
  control button 2320 290 186 24 24 "X"
  control edit 2324 320 186 70 24 "" border autohscroll
  control edit 2328 396 186 80 24 "" border autohscroll
  control button 2313 10 214 110 24 "대응능력목록4"
  control edit 2317 126 214 160 24 "" border readonly
  control button 2321 290 214 24 24 "X"
  control edit 2325 320 214 70 24 "" border autohscroll
  control edit 2329 396 214 80 24 "" border autohscroll
  control static -1 10 250 76 18 "간단한설명"
  control edit 1571 90 246 386 24 "" border autohscroll limit=299
  control static -1 10 280 76 18 "가격"
  control edit 1744 90 276 100 24 "" border autohscroll
  control autocheck 2141 200 278 110 20 "판매용아이템"
  control autocheck 2223 320 278 110 20 "저주에 걸림"
  control autocheck 2034 10 310 150 20 "특정캐릭터에만 적용"
  control combo 2085 166 306 200 200 "" dropdownlist vscroll
  control button 2330 372 306 34 24 "..."
  control button 2331 410 306 34 24 "X"
  control group -1 490 4 200 136 "착용부위"
  control autoradio 2340 500 24 88 20 "비착용" group
  control autoradio 2341 592 24 88 20 "머리"
  control autoradio 2342 500 50 88 20 "머리부위"
  control autoradio 2343 592 50 88 20 "손"
  control autoradio 2344 500 76 88 20 "손 부위"
  control autoradio 2345 592 76 88 20 "몸통"
  control autoradio 2346 500 102 88 20 "발"
  control group -1 700 4 190 136 "아이템종류" group
  control autoradio 2350 712 24 160 20 "무기류" group
  control autoradio 2351 712 50 160 20 "방어류"
  control autoradio 2352 712 76 160 20 "일반Item"
  control autoradio 2353 712 102 160 20 "특수Item"
  control group -1 490 146 400 92 "무기종류" group
  control edit 2161 500 166 150 24 "" border readonly
  control button 2360 654 166 30 24 "..."
  control button 2361 688 166 30 24 "X"
  control autoradio 1784 730 168 70 20 "한손" group
  control autoradio 1783 804 168 70 20 "양손"
  control static -1 500 206 64 18 "마법부여" group
  control edit 2230 566 202 150 24 "" border readonly
  control button 2362 720 202 30 24 "..."
  control button 2363 754 202 30 24 "X"
  control group -1 490 244 400 60 "방어구종류"
  control autoradio 2364 500 266 70 20 "경(輕)" group
  control autoradio 2365 574 266 70 20 "중(重)"
  control autoradio 2366 648 266 70 20 "공용"
  control static -1 724 268 60 18 "마법속성" group
  control combo 2232 786 264 96 200 "" dropdownlist vscroll
  control group -1 10 340 880 210 "1회용 특수아이템"
  control combo 2203 20 362 560 300 "" dropdownlist vscroll
  control static 2370 20 398 150 18 "사용후 출력 스프라이트"
  control edit 2198 172 394 250 24 "" border readonly autohscroll
  control button 2371 426 394 30 24 "..."
  control button 2372 460 394 30 24 "X"
  control autoradio 2373 510 396 100 20 "1번만 출력" group
  control autoradio 2374 614 396 100 20 "계속출력"
  control autoradio 2380 20 434 200 20 "지정한 캐릭터에 적용" group
  control autoradio 2381 230 434 200 20 "적군 모두에게만 적용"
  control autoradio 2382 440 434 200 20 "우군 모두에게만 적용"
  control autoradio 2383 650 434 200 20 "모든캐릭터에 적용"
  control edit 2384 20 466 200 24 "" border readonly group
  control button 2385 224 466 30 24 "..."
  control button 2386 258 466 30 24 "X"
  control edit 2391 20 466 200 24 "" border readonly
  control button 2392 224 466 30 24 "..."
  control button 2393 258 466 30 24 "X"
  control static 2387 300 470 100 18 "능력치 증감량"
  control edit 2388 400 466 80 24 "" border autohscroll
  control static 2389 20 470 50 18 "턴수"
  control edit 2390 74 466 80 24 "" border autohscroll
  control combo 2394 20 466 150 200 "" dropdownlist vscroll
  control static 2395 180 470 120 18 "마법저항력수치(%)"
  control edit 2396 300 466 80 24 "" border autohscroll
  control static 2397 390 470 220 18 "무속성일경우 모든마법에 해당"
  control static 2398 20 470 60 18 "마법이름"
  control edit 2399 84 466 200 24 "" border readonly
  control button 2400 288 466 30 24 "..."
  control button 2401 322 466 30 24 "X"
  control static 2402 20 470 130 18 "전체능력상승률(%)"
  control edit 2403 150 466 80 24 "" border autohscroll
end
