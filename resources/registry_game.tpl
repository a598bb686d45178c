# The game's settings registries: the game environment (keys and two battle rules), the
# help pictures, the main sound effects and the pointer sprites. Sizes in pixels.

# The game environment: the keys are shown but cannot be changed here (every combo is
# disabled); the special-effect and map keys have hidden combos.
dialog 158 "게임 환경"
  units pixels
  size 380 390
  style popup caption sysmenu visible
  font 9 "굴림"
  control group -1 12 8 356 280 "키보드 설정"
  control static -1 28 38 120 18 "메뉴호출"
  control combo 1160 160 34 190 200 "" dropdown vscroll
  control static -1 28 72 120 18 "사건발생"
  control combo 1161 160 68 190 200 "" dropdown vscroll
  control static -1 28 106 120 18 "취소"
  control combo 1162 160 102 190 200 "" dropdown vscroll
  control static -1 28 140 120 18 "음악 ON/OFF"
  control combo 1163 160 136 190 200 "" dropdown vscroll
  control static -1 28 174 120 18 "효과음 ON/OFF"
  control combo 1164 160 170 190 200 "" dropdown vscroll
  control static -1 28 208 120 18 "종료"
  control combo 1165 160 204 190 200 "" dropdown vscroll
  control static -1 28 242 120 18 "도 움 말"
  control combo 1168 160 238 190 200 "" dropdown vscroll
  control static -1 28 300 120 18 "특수효과" hidden
  control combo 1166 160 300 190 200 "" dropdown vscroll hidden
  control static -1 28 300 120 18 "바탕맵" hidden
  control combo 1167 160 300 190 200 "" dropdown vscroll hidden
  control static -1 12 302 230 18 "속성별 보정값(%)"
  control edit 1170 250 298 100 24 "" border
  control static -1 12 334 230 18 "적군 전투중 도망 레벨차이 값"
  control edit 1171 250 330 100 24 "" border
  control defbutton 1172 150 358 80 26 "확인"
end

# The help pictures: ten rows, each a number button that picks a .16i picture, the
# picture's path and "X" that empties the row.
dialog 203 "도움말화일(.16i)"
  units pixels
  size 440 330
  style popup caption sysmenu visible
  font 9 "굴림"
  control button 2030 12 12 36 24 "1"
  control edit 2040 56 12 320 24 "" border readonly autohscroll
  control button 2050 384 12 40 24 "X"
  control button 2031 12 42 36 24 "2"
  control edit 2041 56 42 320 24 "" border readonly autohscroll
  control button 2051 384 42 40 24 "X"
  control button 2032 12 72 36 24 "3"
  control edit 2042 56 72 320 24 "" border readonly autohscroll
  control button 2052 384 72 40 24 "X"
  control button 2033 12 102 36 24 "4"
  control edit 2043 56 102 320 24 "" border readonly autohscroll
  control button 2053 384 102 40 24 "X"
  control button 2034 12 132 36 24 "5"
  control edit 2044 56 132 320 24 "" border readonly autohscroll
  control button 2054 384 132 40 24 "X"
  control button 2035 12 162 36 24 "6"
  control edit 2045 56 162 320 24 "" border readonly autohscroll
  control button 2055 384 162 40 24 "X"
  control button 2036 12 192 36 24 "7"
  control edit 2046 56 192 320 24 "" border readonly autohscroll
  control button 2056 384 192 40 24 "X"
  control button 2037 12 222 36 24 "8"
  control edit 2047 56 222 320 24 "" border readonly autohscroll
  control button 2057 384 222 40 24 "X"
  control button 2038 12 252 36 24 "9"
  control edit 2048 56 252 320 24 "" border readonly autohscroll
  control button 2058 384 252 40 24 "X"
  control button 2039 12 282 36 24 "10"
  control edit 2049 56 282 320 24 "" border readonly autohscroll
  control button 2059 384 282 40 24 "X"
end

# The main sound effects: one row a sound event, each with its WAV file, a choice, "X"
# and a play button. The tenth row and the scroll bar are hidden.
dialog 178 "효과음(WAV) 등록"
  units pixels
  size 660 376
  style popup caption sysmenu visible
  font 9 "굴림"
  control static -1 226 8 200 18 "효과음이름"
  control static -1 12 36 200 18 "메뉴호출후 선택효과음"
  control edit 1780 216 32 230 24 "" border readonly autohscroll
  control button 1790 452 32 84 24 "효과음선택"
  control button 1800 540 32 30 24 "X"
  control button 1810 574 32 50 24 "재생"
  control static -1 12 68 200 18 "전투 시작 효과음"
  control edit 1781 216 64 230 24 "" border readonly autohscroll
  control button 1791 452 64 84 24 "효과음선택"
  control button 1801 540 64 30 24 "X"
  control button 1811 574 64 50 24 "재생"
  control static -1 12 100 200 18 "효과음 볼륨조절시 효과음"
  control edit 1782 216 96 230 24 "" border readonly autohscroll
  control button 1792 452 96 84 24 "효과음선택"
  control button 1802 540 96 30 24 "X"
  control button 1812 574 96 50 24 "재생"
  control static -1 12 132 200 18 "마우스 버턴을 DOWN할때"
  control edit 1783 216 128 230 24 "" border readonly autohscroll
  control button 1793 452 128 84 24 "효과음선택"
  control button 1803 540 128 30 24 "X"
  control button 1813 574 128 50 24 "재생"
  control static -1 12 164 200 18 "마우스 버턴을 UP할때"
  control edit 1784 216 160 230 24 "" border readonly autohscroll
  control button 1794 452 160 84 24 "효과음선택"
  control button 1804 540 160 30 24 "X"
  control button 1814 574 160 50 24 "재생"
  control static -1 12 196 200 18 "에러발생시"
  control edit 1785 216 192 230 24 "" border readonly autohscroll
  control button 1795 452 192 84 24 "효과음선택"
  control button 1805 540 192 30 24 "X"
  control button 1815 574 192 50 24 "재생"
  control static -1 12 228 200 18 "스크립터 \"흔들흔들\"의 효과음"
  control edit 1786 216 224 230 24 "" border readonly autohscroll
  control button 1796 452 224 84 24 "효과음선택"
  control button 1806 540 224 30 24 "X"
  control button 1816 574 224 50 24 "재생"
  control static -1 12 260 200 18 "스크립터 \"번쩍\"의 효과음"
  control edit 1787 216 256 230 24 "" border readonly autohscroll
  control button 1797 452 256 84 24 "효과음선택"
  control button 1807 540 256 30 24 "X"
  control button 1817 574 256 50 24 "재생"
  control static -1 12 292 200 18 "캐릭터 레벨상승시에"
  control edit 1788 216 288 230 24 "" border readonly autohscroll
  control button 1798 452 288 84 24 "효과음선택"
  control button 1808 540 288 30 24 "X"
  control button 1818 574 288 50 24 "재생"
  control static -1 12 324 200 18 "" hidden
  control edit 1789 216 320 230 24 "" border readonly autohscroll hidden
  control button 1799 452 320 84 24 "효과음선택" hidden
  control button 1809 540 320 30 24 "X" hidden
  control button 1819 574 320 50 24 "재생" hidden
  control scrollbar 1823 630 32 18 312 "" vert hidden
  control button 1820 356 336 80 26 "저장"
  control button 1821 444 336 80 26 "RESET"
  control defbutton 1822 532 336 80 26 "취소"
end

# The pointer sprites: one row a pointer, status icon or click mark, each with its sprite
# file, "..." that picks one and "X" that empties the row.
dialog 244 "스프라이트 등록"
  units pixels
  size 560 450
  style popup caption sysmenu visible
  font 9 "굴림"
  control static -1 12 8 180 18 "종류"
  control static -1 200 8 200 18 "스프라이트 이름"
  control static -1 12 36 180 18 "기본 마우스"
  control edit 2440 200 32 260 24 "" border readonly autohscroll
  control button 2460 466 32 36 24 "..."
  control button 2480 506 32 36 24 "X"
  control static -1 12 68 180 18 "마우스2"
  control edit 2441 200 64 260 24 "" border readonly autohscroll
  control button 2461 466 64 36 24 "..."
  control button 2481 506 64 36 24 "X"
  control static -1 12 100 180 18 "잠든표시 아이콘"
  control edit 2442 200 96 260 24 "" border readonly autohscroll
  control button 2462 466 96 36 24 "..."
  control button 2482 506 96 36 24 "X"
  control static -1 12 132 180 18 "중독표시 아이콘"
  control edit 2443 200 128 260 24 "" border readonly autohscroll
  control button 2463 466 128 36 24 "..."
  control button 2483 506 128 36 24 "X"
  control static -1 12 164 180 18 "마비표시 아이콘"
  control edit 2444 200 160 260 24 "" border readonly autohscroll
  control button 2464 466 160 36 24 "..."
  control button 2484 506 160 36 24 "X"
  control static -1 12 196 180 18 "흥분표시 아이콘"
  control edit 2445 200 192 260 24 "" border readonly autohscroll
  control button 2465 466 192 36 24 "..."
  control button 2485 506 192 36 24 "X"
  control static -1 12 228 180 18 "즐거운표시 아이콘"
  control edit 2446 200 224 260 24 "" border readonly autohscroll
  control button 2466 466 224 36 24 "..."
  control button 2486 506 224 36 24 "X"
  control static -1 12 260 180 18 "마우스8"
  control edit 2447 200 256 260 24 "" border readonly autohscroll
  control button 2467 466 256 36 24 "..."
  control button 2487 506 256 36 24 "X"
  control static -1 12 292 180 18 "마우스9"
  control edit 2448 200 288 260 24 "" border readonly autohscroll
  control button 2468 466 288 36 24 "..."
  control button 2488 506 288 36 24 "X"
  control static -1 12 324 180 18 "마우스10"
  control edit 2449 200 320 260 24 "" border readonly autohscroll
  control button 2469 466 320 36 24 "..."
  control button 2489 506 320 36 24 "X"
  control static -1 12 356 180 18 "맵에서 마우스 Click시에..."
  control edit 2450 200 352 260 24 "" border readonly autohscroll
  control button 2470 466 352 36 24 "..."
  control button 2490 506 352 36 24 "X"
  control button 2500 278 410 80 26 "저장"
  control button 2501 366 410 80 26 "RESET"
  control defbutton 2502 454 410 80 26 "취소"
end
