# The field settings: the battle list, the environment, the links and the size. Sizes in
# pixels.

dialog 231 "마당 전투입력"
  units pixels
  size 470 340
  style popup caption sysmenu visible modalframe
  control static 1549 50 8 200 16 "전투이름"
  control static 1994 10 30 34 16 "1"
  control edit 1964 48 28 250 20 "" readonly
  control button 1965 304 28 70 20 "전투이름"
  control button 1966 378 28 50 20 "Clear"
  control static 1995 10 56 34 16 "2"
  control edit 1967 48 54 250 20 "" readonly
  control button 1968 304 54 70 20 "전투이름"
  control button 1969 378 54 50 20 "Clear"
  control static 1996 10 82 34 16 "3"
  control edit 1970 48 80 250 20 "" readonly
  control button 1971 304 80 70 20 "전투이름"
  control button 1972 378 80 50 20 "Clear"
  control static 1997 10 108 34 16 "4"
  control edit 1973 48 106 250 20 "" readonly
  control button 1974 304 106 70 20 "전투이름"
  control button 1975 378 106 50 20 "Clear"
  control static 1998 10 134 34 16 "5"
  control edit 1976 48 132 250 20 "" readonly
  control button 1977 304 132 70 20 "전투이름"
  control button 1978 378 132 50 20 "Clear"
  control static 1999 10 160 34 16 "6"
  control edit 1979 48 158 250 20 "" readonly
  control button 1980 304 158 70 20 "전투이름"
  control button 1981 378 158 50 20 "Clear"
  control static 2000 10 186 34 16 "7"
  control edit 1982 48 184 250 20 "" readonly
  control button 1983 304 184 70 20 "전투이름"
  control button 1984 378 184 50 20 "Clear"
  control static 2001 10 212 34 16 "8"
  control edit 1985 48 210 250 20 "" readonly
  control button 1986 304 210 70 20 "전투이름"
  control button 1987 378 210 50 20 "Clear"
  control static 2002 10 238 34 16 "9"
  control edit 1988 48 236 250 20 "" readonly
  control button 1989 304 236 70 20 "전투이름"
  control button 1990 378 236 50 20 "Clear"
  control static 2003 10 264 34 16 "10"
  control edit 1991 48 262 250 20 "" readonly
  control button 1992 304 262 70 20 "전투이름"
  control button 1993 378 262 50 20 "Clear"
  control scrollbar 2004 436 28 16 256 "" vert
  control defbutton 2005 270 296 90 26 "저장"
  control button 1583 366 296 90 26 "취소"
end

dialog 208 "필드 기본 환경"
  units pixels
  size 420 220
  style popup caption sysmenu visible modalframe
  control static -1 12 16 110 16 "맵전투발생시간"
  control edit 2047 130 14 60 20 ""
  control button 1747 12 46 110 24 "배경음악화일"
  control edit 1748 130 48 220 20 "" readonly
  control button 1749 356 48 40 20 "X"
  control button 1744 12 80 110 24 "캐릭터바꿈"
  control edit 1745 130 82 220 20 "" readonly
  control button 1746 356 82 40 20 "X"
  control button 1741 12 114 110 24 "전투배경화면" hidden disabled
  control edit 1743 130 116 220 20 "" readonly hidden disabled
  control button 1742 356 116 40 20 "Clear" hidden disabled
  control defbutton 1616 310 170 90 26 "확인"
end

dialog 202 "맵연결"
  units pixels
  size 420 200
  style popup caption sysmenu visible modalframe
  control button 1563 12 12 40 22 "상"
  control edit 1566 58 13 260 20 "" readonly
  control button 1572 324 12 70 22 "Clear"
  control button 1552 12 42 40 22 "하"
  control edit 1567 58 43 260 20 "" readonly
  control button 1553 324 42 70 22 "Clear"
  control button 1564 12 72 40 22 "좌"
  control edit 1568 58 73 260 20 "" readonly
  control button 1570 324 72 70 22 "Clear"
  control button 1565 12 102 40 22 "우"
  control edit 1569 58 103 260 20 "" readonly
  control button 1571 324 102 70 22 "Clear"
  control defbutton 1576 304 150 90 26 "확인"
end

dialog 239 "맵 필드 사이즈설정"
  units pixels
  size 440 260
  style popup caption sysmenu visible modalframe
  control static -1 12 16 40 16 "가로"
  control edit 2021 56 14 60 20 "" readonly
  control static 2025 124 16 30 16 "40"
  control scrollbar 2023 156 16 200 16 ""
  control static 2026 362 16 40 16 "120"
  control static -1 12 48 40 16 " 세로"
  control edit 2022 56 46 60 20 "" readonly
  control static 2027 124 48 30 16 "30"
  control scrollbar 2024 156 48 200 16 ""
  control static 2028 362 48 40 16 "120"
  control autocheck 2012 12 80 120 18 "사용자정의"
  control static -1 12 108 410 64 "1의 크기는 가로,세로 각각 16pixel의 크기를 가지며,  가로 최소값 40은  40*16=640의 크기를,  세로최소값 30은 30*16=480의 크기를 갖는 맵입니다."
  control defbutton 1552 230 210 90 26 "설정"
  control button 2013 326 210 90 26 "취소"
end
