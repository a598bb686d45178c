# The sprite tool: the main window's menu and keys, and the sprite editor dialog.

menu 108
  popup "&File"
    item "&Open" 40001
    item "&Exit" 40002
  end
  popup "Clip-option"
    item "Auto_Clip" 40005
    item "User_Clip" 40006
    separator
    item "그림전체Clip" 40007
  end
  popup "클립사이즈"
    item "메뉴얼굴" 40012
    item "대화얼굴" 40013
    item "없음(free)" 40014
  end
end

# Plain letters, passed on to the editor dialog.
accel 129
  key C 1001
  key E 1012
  key I 1013
  key Q 1019
  key R 1018
  key T 1115
  key U 1011
  key V 1004
  key W 1010
  key Y 1014
  key Z 1016
end

# The editor: the 640 x 480 work area is drawn at the dialog's top left; every control
# lies to its right (x >= 324) or below it (y >= 255).
dialog 101 "스프라이트에디터"
  style popup caption sysmenu minimizebox
  size 503 321
  font 10 "System"
  control autoradio 1109 328 4 46 12 "밑그림" group
  control autoradio 1110 376 4 46 12 "윗그림"
  control autocheck 1111 430 4 66 12 "동시이동"
  control autoradio 1112 328 18 40 12 "이동" group
  control autoradio 1113 370 18 50 12 "충돌BOX"
  control autoradio 1114 422 18 50 12 "타격BOX"
  control autoradio 1060 328 32 40 12 "X" group
  control autoradio 1061 370 32 40 12 "Y"
  control autoradio 1062 412 32 60 12 "모든방향"
  control autocheck 1027 328 46 100 12 "모든 프레임에 적용"
  control check 1035 430 46 72 12 "절대좌표로 출력"
  control radio 1028 328 60 56 12 "Normal" group
  control radio 1023 328 74 56 12 "Alpha Blend"
  control combo 1042 386 73 50 100 "" dropdownlist vscroll
  control radio 1024 328 88 56 12 "Dark"
  control combo 1040 386 87 50 100 "" dropdownlist vscroll
  control radio 1025 328 102 56 12 "Bright"
  control combo 1041 386 101 50 100 "" dropdownlist vscroll
  control radio 1026 328 116 56 12 "투명"
  control combo 1043 386 115 50 100 "" dropdownlist vscroll
  control radio 1037 328 130 56 12 "Alpha Step"
  control combo 1044 386 129 50 60 "" dropdownlist
  control radio 1045 328 144 56 12 "Cellopan"
  control combo 1046 386 143 50 100 "" dropdownlist vscroll
  control edit 1105 438 143 34 12 "0" readonly
  control button 1106 474 143 24 12 "Col"
  control radio 1047 328 158 56 12 "Smoke"
  control combo 1050 386 157 50 60 "" dropdownlist
  control edit 1107 438 157 34 12 "0" readonly
  control button 1108 474 157 24 12 "Col"
  control button 1029 328 174 30 13 "OFF"
  control button 1030 360 174 50 13 "Get 1Color"
  control static -1 412 176 16 10 "RGB"
  control edit 1031 430 174 22 12 "0" readonly
  control edit 1038 454 174 22 12 "0" readonly
  control edit 1039 478 174 22 12 "0" readonly
  control autocheck 1032 328 190 70 12 "KEYCOLOR ON"
  control button 1033 400 190 24 13 "OFF"
  control button 1034 426 190 72 13 "배경그림선택"
  control edit 1036 328 206 110 13 "" readonly
  control button 1048 440 206 30 13 ".WAV"
  control button 1049 472 206 20 13 "X"
  control button 1006 328 222 40 14 "정렬"
  control button 1095 370 222 56 14 "가운데정렬"
  control radio 1096 428 222 34 12 "Normal" group
  control radio 1097 462 222 40 12 "PingPong"
  control radio 1057 328 238 12 10 "" group pushlike
  control radio 1051 341 238 12 10 "" pushlike
  control radio 1054 354 238 12 10 "" pushlike
  control radio 1058 328 249 12 10 "" pushlike
  control radio 1052 341 249 12 10 "" pushlike
  control radio 1055 354 249 12 10 "" pushlike
  control radio 1059 328 260 12 10 "" pushlike
  control radio 1053 341 260 12 10 "" pushlike
  control radio 1056 354 260 12 10 "" pushlike
  control radio 1072 372 238 30 10 "상단" pushlike
  control radio 1081 404 238 30 10 "하단" pushlike
  control radio 1082 372 250 30 10 "좌단" pushlike
  control radio 1083 404 250 30 10 "우단" pushlike
  control autocheck 1064 328 274 50 10 "CROSS ON"
  control autocheck 1065 380 274 60 10 "앞프레임보기"
  control autocheck 1066 442 274 60 10 "뒤프레임보기"
  control autocheck 1067 328 286 76 10 "미세격자 출력 -->"
  control edit 1068 406 285 24 12 "12" number
  control autocheck 1070 328 298 60 10 "충돌BOX ON"
  control autocheck 1071 390 298 60 10 "타격BOX ON"
  control button 1016 328 308 40 12 "불러오기(z)"
  control button 1001 370 308 40 12 "저장(c)"
  control button 1004 412 308 40 12 "새로하기(v)"
  control button 1002 454 308 40 12 "종료"
  control button 1019 4 258 36 14 "처음"
  control button 1010 43 258 36 14 "이전"
  control button 1012 82 258 36 14 "다음"
  control button 1018 121 258 36 14 "끝"
  control button 1115 160 258 36 14 "추가"
  control button 1014 199 258 36 14 "삭제"
  control button 1011 238 258 36 14 "PLAY"
  control button 1013 277 258 36 14 "정지"
  control static -1 18 273 8 8 "q"
  control static -1 57 273 8 8 "w"
  control static -1 96 273 8 8 "e"
  control static -1 135 273 8 8 "r"
  control static -1 174 273 8 8 "t"
  control static -1 213 273 8 8 "y"
  control static -1 252 273 8 8 "u"
  control static -1 291 273 8 8 "i"
  control static -1 4 284 44 10 "전체프레임수"
  control static 1008 50 284 40 10 "0/400"
  control static -1 94 284 30 10 "현프레임"
  control static 1009 126 284 40 10 "1/0"
  control static -1 170 284 20 10 "속도"
  control edit 1015 192 283 28 12 "18" number
  control static -1 224 284 20 10 "반복"
  control edit 1017 246 283 28 12 "1" number
  control autocheck 1116 278 284 46 10 "이벤트프레임"
  control static -1 4 300 32 10 "화일이름"
  control edit 1020 38 299 130 12 "" readonly autohscroll
  control static -1 172 300 22 10 "절대X"
  control edit 1021 196 299 30 12 "0" readonly
  control static -1 230 300 22 10 "절대Y"
  control edit 1022 254 299 30 12 "0" readonly
end
