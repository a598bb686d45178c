# The object editor's dialogs. Sizes in pixels.

# The object editor. Its 448 x 320 view is drawn 190 pixels right of and 50 below the
# window's top-left corner (the client point 187, 28); the 20 level boxes and the row
# numbers stand at its left, the frame and play controls at its right.
dialog 155 "오브젝트 에디터"
  units pixels
  size 908 400
  style popup caption minimizebox visible
  control static -1 187 6 64 16 "화일 이름 :"
  control static 1097 252 6 150 16 ""
  control static -1 410 6 76 16 "전체 프레임 :"
  control static 1094 488 6 30 16 "0"
  control static -1 524 6 76 16 "현재 프레임 :"
  control static 1095 602 6 30 16 "0"
  control button 1057 6 28 92 22 "NEW"
  control button 1060 6 54 92 22 "LOAD"
  control button 1058 6 80 92 22 "SAVE"
  control button 1062 6 106 92 22 "SAVE as..."
  control button 1061 6 132 92 22 "전체속성"
  control button 1056 6 158 92 22 "REDRAW"
  control button 1093 6 184 92 22 "Level Default"
  control autocheck 1055 6 216 92 18 "격자 "
  control autocheck 1054 6 238 92 18 "애니매이션 "
  control autocheck 2034 6 260 92 18 "그림자"
  control defbutton 2012 6 366 92 24 "확인"
  control edit 1092 104 332 40 16 "0" border number
  control edit 1091 104 316 40 16 "0" border number
  control edit 1090 104 300 40 16 "0" border number
  control edit 1089 104 284 40 16 "0" border number
  control edit 1088 104 268 40 16 "0" border number
  control edit 1087 104 252 40 16 "0" border number
  control edit 1086 104 236 40 16 "0" border number
  control edit 1085 104 220 40 16 "0" border number
  control edit 1084 104 204 40 16 "0" border number
  control edit 1083 104 188 40 16 "0" border number
  control edit 1080 104 172 40 16 "0" border number
  control edit 1079 104 156 40 16 "0" border number
  control edit 1078 104 140 40 16 "0" border number
  control edit 1077 104 124 40 16 "0" border number
  control edit 1076 104 108 40 16 "0" border number
  control edit 1075 104 92 40 16 "0" border number
  control edit 1074 104 76 40 16 "0" border number
  control edit 1073 104 60 40 16 "0" border number
  control edit 1072 104 44 40 16 "0" border number
  control edit 1071 104 28 40 16 "0" border number
  control static 1300 148 28 36 16 "20"
  control static 1301 148 44 36 16 "19"
  control static 1302 148 60 36 16 "18"
  control static 1303 148 76 36 16 "17"
  control static 1304 148 92 36 16 "16"
  control static 1305 148 108 36 16 "15"
  control static 1306 148 124 36 16 "14"
  control static 1307 148 140 36 16 "13"
  control static 1308 148 156 36 16 "12"
  control static 1309 148 172 36 16 "11"
  control static 1310 148 188 36 16 "10"
  control static 1311 148 204 36 16 "9"
  control static 1312 148 220 36 16 "8"
  control static 1313 148 236 36 16 "7"
  control static 1314 148 252 36 16 "6"
  control static 1315 148 268 36 16 "5"
  control static 1316 148 284 36 16 "4"
  control static 1317 148 300 36 16 "3"
  control static 1318 148 316 36 16 "2"
  control static 1319 148 332 36 16 "1"
  control scrollbar 1051 636 28 16 320 "" vert
  control scrollbar 1052 187 349 448 16 "" horz
  control static -1 187 374 70 16 "속성표시 :"
  control autocheck 1159 260 372 110 18 "효과음(White)"
  control autocheck 1157 374 372 110 18 "키칼라(Green)"
  control autocheck 1158 488 372 110 18 "이벤트(Blue)"
  control group -1 660 24 240 88 "애니매이션"
  control autoradio 1110 670 42 100 18 "Ping-Pong" group
  control autoradio 1111 780 42 100 18 "Repeat"
  control autoradio 1112 670 62 100 18 "Once"
  control autoradio 1113 780 62 100 18 "Event"
  control static -1 670 88 96 16 "초당 프레임 :"
  control edit 1096 770 86 60 20 "20" border
  control button 1102 660 120 58 22 "처음 (&a)"
  control button 1101 721 120 58 22 "REV      (&s)"
  control button 1106 782 120 58 22 " FF      (&f)"
  control button 1109 843 120 58 22 " 끝    (&g)"
  control button 1107 660 146 78 22 "PLAY      (&r)"
  control button 1108 741 146 78 22 "STOP       "
  control button 1105 822 146 78 22 "DEL"
  control group -1 660 176 240 76 "오브젝트 이동"
  control static -1 668 196 60 16 "시작위치"
  control static -1 732 196 14 16 "X"
  control edit 1551 748 194 56 20 "0" border
  control static -1 810 196 14 16 "Y"
  control edit 1552 826 194 56 20 "0" border
  control static -1 668 222 60 16 "이동간격"
  control static -1 732 222 14 16 "X"
  control edit 1548 748 220 56 20 "0" border
  control static -1 810 222 14 16 "Y"
  control edit 1550 826 220 56 20 "0" border
  control group -1 660 258 240 100 "이동"
  control button 1152 730 276 40 22 "&i"
  control button 1154 686 300 40 22 "&j"
  control button 1156 774 300 40 22 "&L"
  control button 1153 730 324 40 22 "&m"
  control autocheck 1155 830 282 60 18 "이동"
  control edit 1161 830 306 50 20 "1" border
end

# The attributes of every cell of a frame and the frame's effect.
dialog 160 "오브젝트 전체속성"
  units pixels
  size 400 250
  style popup caption visible
  control group -1 8 6 384 78 "효과"
  control check 1429 18 24 90 18 "투명도"
  control check 1428 118 24 90 18 "Darkness"
  control check 1430 218 24 90 18 "Brightness"
  control scrollbar 1128 18 52 250 16 "" horz
  control edit 1136 278 50 50 20 "0" readonly border
  control static 1432 336 52 40 16 "20"
  control group -1 8 90 384 50 "키칼라"
  control autoradio 1140 18 110 160 18 "키칼라 -> RGB(0,0,0)" group
  control autoradio 1141 186 110 120 18 "키칼라 없음"
  control button 1143 320 108 60 22 "NON"
  control group -1 8 146 384 62 "이벤트"
  control autoradio 1145 18 164 86 18 "벽(WALL)" group
  control autoradio 1146 110 164 190 18 "사건(LBUTTONDOWN,ENTER)"
  control autoradio 1147 18 184 100 18 "NO EVENT"
  control button 1144 320 164 60 22 "NON"
  control defbutton 1 214 216 84 26 "확인"
  control button 2 306 216 84 26 "취소"
end

# One cell's sound, transparency and event.
dialog 159 "오브젝트 속성"
  units pixels
  size 360 282
  style popup caption visible
  control group -1 8 6 344 92 "효과음"
  control autoradio 1117 16 24 100 18 "NON    &1" group
  control autoradio 1118 124 24 100 18 "Once   &2"
  control autoradio 1119 232 24 110 18 " X_once  &3"
  control autoradio 1120 16 44 100 18 "Repeat  &4"
  control autoradio 1121 124 44 100 18 "X_Rep  &5"
  control edit 1116 16 68 220 20 "" readonly border
  control button 1115 240 66 70 22 "   ...       &6"
  control button 1125 314 66 30 22 "X"
  control group -1 8 104 344 72 "키칼라"
  control autoradio 1130 16 122 160 18 "RGB(0,0,0)    &r" group
  control autoradio 1131 180 122 120 18 "불투명    &f"
  control autoradio 1132 16 146 200 18 "무조건 RGB(0,0,0) &v"
  control group -1 8 182 344 64 "이벤트"
  control autoradio 1133 16 200 110 18 "벽(WALL)  &w" group
  control autoradio 1134 130 200 210 18 "사건(LBUTTONDOWN,ENTER)  &s "
  control autoradio 1135 16 222 110 18 "NO EVENT  &x"
  control defbutton 1 268 252 84 24 "닫기"
end

# The object exchange: the entry's old and new paths and the counts are shown as texts
# in the first three rows.
dialog 234 "오브젝트 교환"
  units pixels
  size 420 120
  style popup caption visible
  control static 2013 5 10 410 16 ""
  control static 2014 5 28 410 16 ""
  control static 2015 5 46 410 16 ""
  control button 2011 120 80 84 26 "교환"
  control defbutton 2012 216 80 84 26 "닫기"
end
