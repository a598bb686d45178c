# The skill dialogs: the skill registry, the skill picker and the skill effect sprite
# dialog. Sizes in pixels.

# The skill registry: three rows of skills, each with its name, Ki and AP costs, four
# effect lines, its weapon kind, its target boxes and its remove button; the names and
# the remove buttons wait for the developer code typed into "Password".
dialog 261 "기술등록"
  units pixels
  size 800 520
  style popup caption sysmenu visible
  font 9 "굴림"
  control group -1 6 6 756 150 ""
  control button 1001 14 26 30 24 "1"
  control static -1 50 12 150 14 "기술이름"
  control edit 1011 50 26 150 24 "" border autohscroll disabled limit=99
  control static -1 208 12 60 14 "기 감소"
  control edit 1018 208 26 60 24 "" border autohscroll number
  control static -1 276 12 60 14 "AP 감소"
  control edit 1122 276 26 60 24 "" border autohscroll
  control check 1290 350 28 58 20 "적군"
  control check 1291 412 28 50 20 "1인"
  control check 1292 466 28 54 20 "전부"
  control check 1293 524 28 90 20 "전부 적용"
  control button 1084 724 26 30 24 "X" disabled
  control static -1 50 62 30 18 "감량"
  control edit 1200 82 58 56 24 "" border autohscroll number
  control edit 1220 142 58 140 24 "" border readonly
  control button 1240 286 58 80 24 "Get Status"
  control button 1260 370 58 24 24 "X"
  control static -1 406 62 30 18 "감량"
  control edit 1201 438 58 56 24 "" border autohscroll number
  control edit 1221 498 58 140 24 "" border readonly
  control button 1241 642 58 80 24 "Get Status"
  control button 1261 726 58 24 24 "X"
  control static -1 50 92 30 18 "감량"
  control edit 1202 82 88 56 24 "" border autohscroll number
  control edit 1222 142 88 140 24 "" border readonly
  control button 1242 286 88 80 24 "Get Status"
  control button 1262 370 88 24 24 "X"
  control static -1 406 92 30 18 "감량"
  control edit 1203 438 88 56 24 "" border autohscroll number
  control edit 1223 498 88 140 24 "" border readonly
  control button 1243 642 88 80 24 "Get Status"
  control button 1263 726 88 24 24 "X"
  control static -1 50 124 90 18 "사용무기이름"
  control edit 1280 142 120 150 24 "" border readonly
  control button 1284 298 120 80 24 "무기지정"
  control group -1 6 162 756 150 ""
  control button 1002 14 182 30 24 "2"
  control static -1 50 168 150 14 "기술이름"
  control edit 1012 50 182 150 24 "" border autohscroll disabled limit=99
  control static -1 208 168 60 14 "기 감소"
  control edit 1020 208 182 60 24 "" border autohscroll number
  control static -1 276 168 60 14 "AP 감소"
  control edit 1123 276 182 60 24 "" border autohscroll
  control check 1294 350 184 58 20 "적군"
  control check 1295 412 184 50 20 "1인"
  control check 1296 466 184 54 20 "전부"
  control check 1297 524 184 90 20 "전부 적용"
  control button 1085 724 182 30 24 "X" disabled
  control static -1 50 218 30 18 "감량"
  control edit 1204 82 214 56 24 "" border autohscroll number
  control edit 1224 142 214 140 24 "" border readonly
  control button 1244 286 214 80 24 "Get Status"
  control button 1264 370 214 24 24 "X"
  control static -1 406 218 30 18 "감량"
  control edit 1205 438 214 56 24 "" border autohscroll number
  control edit 1225 498 214 140 24 "" border readonly
  control button 1245 642 214 80 24 "Get Status"
  control button 1265 726 214 24 24 "X"
  control static -1 50 248 30 18 "감량"
  control edit 1206 82 244 56 24 "" border autohscroll number
  control edit 1226 142 244 140 24 "" border readonly
  control button 1246 286 244 80 24 "Get Status"
  control button 1266 370 244 24 24 "X"
  control static -1 406 248 30 18 "감량"
  control edit 1207 438 244 56 24 "" border autohscroll number
  control edit 1227 498 244 140 24 "" border readonly
  control button 1247 642 244 80 24 "Get Status"
  control button 1267 726 244 24 24 "X"
  control static -1 50 280 90 18 "사용무기이름"
  control edit 1281 142 276 150 24 "" border readonly
  control button 1285 298 276 80 24 "무기지정"
  control group -1 6 318 756 150 ""
  control button 1003 14 338 30 24 "3"
  control static -1 50 324 150 14 "기술이름"
  control edit 1013 50 338 150 24 "" border autohscroll disabled limit=99
  control static -1 208 324 60 14 "기 감소"
  control edit 1019 208 338 60 24 "" border autohscroll number
  control static -1 276 324 60 14 "AP 감소"
  control edit 1124 276 338 60 24 "" border autohscroll
  control check 1298 350 340 58 20 "적군"
  control check 1299 412 340 50 20 "1인"
  control check 1300 466 340 54 20 "전부"
  control check 1301 524 340 90 20 "전부 적용"
  control button 1086 724 338 30 24 "X" disabled
  control static -1 50 374 30 18 "감량"
  control edit 1208 82 370 56 24 "" border autohscroll number
  control edit 1228 142 370 140 24 "" border readonly
  control button 1248 286 370 80 24 "Get Status"
  control button 1268 370 370 24 24 "X"
  control static -1 406 374 30 18 "감량"
  control edit 1209 438 370 56 24 "" border autohscroll number
  control edit 1229 498 370 140 24 "" border readonly
  control button 1249 642 370 80 24 "Get Status"
  control button 1269 726 370 24 24 "X"
  control static -1 50 404 30 18 "감량"
  control edit 1210 82 400 56 24 "" border autohscroll number
  control edit 1230 142 400 140 24 "" border readonly
  control button 1250 286 400 80 24 "Get Status"
  control button 1270 370 400 24 24 "X"
  control static -1 406 404 30 18 "감량"
  control edit 1211 438 400 56 24 "" border autohscroll number
  control edit 1231 498 400 140 24 "" border readonly
  control button 1251 642 400 80 24 "Get Status"
  control button 1271 726 400 24 24 "X"
  control static -1 50 436 90 18 "사용무기이름"
  control edit 1282 142 432 150 24 "" border readonly
  control button 1286 298 432 80 24 "무기지정"
  control scrollbar 1014 770 6 20 462 "" vert
  control static 1089 10 486 230 18 ""
  control static -1 250 486 70 18 "Password"
  control edit 1016 322 482 200 24 "" border password autohscroll limit=99
  control button 1088 600 480 80 28 "Save"
  control defbutton 1087 690 480 80 28 "확인"
end

# The skill picker: ten skills that the weapon filter lets through, chosen by number.
dialog 262 "기술선택"
  units pixels
  size 280 370
  style popup caption sysmenu visible
  font 9 "굴림"
  control button 1090 10 12 34 24 "1"
  control edit 1102 50 12 180 24 "" border readonly
  control button 1091 10 42 34 24 "2"
  control edit 1103 50 42 180 24 "" border readonly
  control button 1092 10 72 34 24 "3"
  control edit 1104 50 72 180 24 "" border readonly
  control button 1094 10 102 34 24 "4"
  control edit 1105 50 102 180 24 "" border readonly
  control button 1095 10 132 34 24 "5"
  control edit 1106 50 132 180 24 "" border readonly
  control button 1096 10 162 34 24 "6"
  control edit 1107 50 162 180 24 "" border readonly
  control button 1097 10 192 34 24 "7"
  control edit 1108 50 192 180 24 "" border readonly
  control button 1098 10 222 34 24 "8"
  control edit 1109 50 222 180 24 "" border readonly
  control button 1099 10 252 34 24 "9"
  control edit 1110 50 252 180 24 "" border readonly
  control button 1100 10 282 34 24 "10"
  control edit 1111 50 282 180 24 "" border readonly
  control scrollbar 1014 240 10 20 296 "" vert
  control defbutton 1101 150 326 80 28 "확인"
end

# The skill effect sprite dialog: ten skills of artdata with their sprites, and the
# sprite of the basic attack.
dialog 268 "기술 사용시 효과 스프라이트 등록"
  units pixels
  size 600 420
  style popup caption sysmenu visible
  font 9 "굴림"
  control button 1090 10 12 34 24 "1"
  control edit 1104 50 12 150 24 "" border readonly
  control edit 1105 206 12 250 24 "" border readonly autohscroll
  control button 1106 462 12 34 24 "..."
  control button 1021 500 12 34 24 "X"
  control button 1091 10 42 34 24 "2"
  control edit 1111 50 42 150 24 "" border readonly
  control edit 1112 206 42 250 24 "" border readonly autohscroll
  control button 1113 462 42 34 24 "..."
  control button 1022 500 42 34 24 "X"
  control button 1092 10 72 34 24 "3"
  control edit 1115 50 72 150 24 "" border readonly
  control edit 1116 206 72 250 24 "" border readonly autohscroll
  control button 1117 462 72 34 24 "..."
  control button 1023 500 72 34 24 "X"
  control button 1094 10 102 34 24 "4"
  control edit 1119 50 102 150 24 "" border readonly
  control edit 1120 206 102 250 24 "" border readonly autohscroll
  control button 1121 462 102 34 24 "..."
  control button 1024 500 102 34 24 "X"
  control button 1095 10 132 34 24 "5"
  control edit 1123 50 132 150 24 "" border readonly
  control edit 1124 206 132 250 24 "" border readonly autohscroll
  control button 1125 462 132 34 24 "..."
  control button 1025 500 132 34 24 "X"
  control button 1096 10 162 34 24 "6"
  control edit 1127 50 162 150 24 "" border readonly
  control edit 1128 206 162 250 24 "" border readonly autohscroll
  control button 1129 462 162 34 24 "..."
  control button 1026 500 162 34 24 "X"
  control button 1097 10 192 34 24 "7"
  control edit 1131 50 192 150 24 "" border readonly
  control edit 1132 206 192 250 24 "" border readonly autohscroll
  control button 1133 462 192 34 24 "..."
  control button 1027 500 192 34 24 "X"
  control button 1098 10 222 34 24 "8"
  control edit 1135 50 222 150 24 "" border readonly
  control edit 1136 206 222 250 24 "" border readonly autohscroll
  control button 1137 462 222 34 24 "..."
  control button 1028 500 222 34 24 "X"
  control button 1099 10 252 34 24 "9"
  control edit 1139 50 252 150 24 "" border readonly
  control edit 1140 206 252 250 24 "" border readonly autohscroll
  control button 1141 462 252 34 24 "..."
  control button 1029 500 252 34 24 "X"
  control button 1100 10 282 34 24 "10"
  control edit 1143 50 282 150 24 "" border readonly
  control edit 1144 206 282 250 24 "" border readonly autohscroll
  control button 1145 462 282 34 24 "..."
  control button 1030 500 282 34 24 "X"
  control static -1 50 320 150 18 "기본공격"
  control edit 1146 206 316 250 24 "" border readonly autohscroll
  control button 1147 462 316 34 24 "..."
  control button 1031 500 316 34 24 "X"
  control scrollbar 1014 548 10 20 296 "" vert
  control button 1118 390 376 80 28 "저장"
  control defbutton 1101 480 376 80 28 "확인"
end
