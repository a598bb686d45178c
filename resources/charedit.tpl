# The character editor's dialogs. Sizes in pixels.

# The character editor's main dialog: the name field, the command buttons of the pages,
# the menu face field and six buttons made hidden and disabled.
dialog 168 "캐릭터 에디터"
  units pixels
  size 420 372
  style popup caption sysmenu minimizebox visible
  control static -1 12 14 60 18 "이름"
  control edit 1208 70 12 190 22 "" border autohscroll limit=299
  control button 1201 270 12 66 24 "NEW"
  control button 1202 12 44 120 26 "캐릭터선택"
  control button 1203 140 44 120 26 "캐릭터저장"
  control button 1209 270 44 120 26 "캐..Save As..." hidden disabled
  control group -1 8 78 404 122 "캐릭터"
  control button 1211 16 98 124 26 "인적사항"
  control button 1204 146 98 124 26 "능력치입력"
  control button 1205 276 98 124 26 "캐릭터키워드"
  control button 1207 16 130 124 26 "동작에디터"
  control button 1215 146 130 124 26 "대화얼굴등록"
  control button 1216 276 130 124 26 "메뉴얼굴등록"
  control edit 2077 16 164 350 22 "" border readonly autohscroll
  control button 2076 370 164 30 22 "X"
  control group -1 8 206 404 122 "마법 / 기술 / 장비"
  control button 1221 16 226 124 26 "마법  동작등록"
  control button 1222 146 226 124 26 "기술  동작등록"
  control button 1224 276 226 124 26 "기본기술  sprite등록"
  control button 1206 16 258 124 26 "장비아이템 기본장착"
  control button 1219 146 258 124 26 "마법기본장착"
  control button 1220 276 258 124 26 "기술기본장착"
  control button 1218 16 290 124 26 "레벨력"
  control button 1210 146 290 60 26 "공통키워드" hidden disabled
  control button 1212 210 290 60 26 "동작일치"
  control button 1213 276 290 60 26 "대화키워드" hidden disabled
  control button 1214 340 290 60 26 "대화그림"
  control button 1217 16 336 80 26 "RESET" hidden disabled
  control defbutton 1223 320 336 90 26 "확인"
end

# The personal data page.
dialog 183 "인적사항"
  units pixels
  size 420 330
  style popup caption sysmenu visible modalframe
  control static -1 12 14 60 18 "이름"
  control edit 1409 80 12 200 22 "" border autohscroll limit=299
  control static -1 12 42 60 18 "나이"
  control edit 1410 80 40 80 22 "0" border
  control static -1 12 70 60 18 "종족"
  control edit 1411 80 68 200 22 "" border autohscroll limit=299
  control static -1 12 98 60 18 "직업"
  control edit 1412 80 96 200 22 "" border readonly autohscroll
  control button 1556 284 96 30 22 "X"
  control button 2158 318 96 30 22 "..."
  control group -1 8 126 160 48 "성별"
  control autoradio 2034 16 146 60 18 "남"
  control autoradio 2035 90 146 60 18 "여"
  control group -1 8 180 404 100 "캐릭터종류"
  control static -1 16 198 80 16 "NON 전투"
  control autoradio 2259 16 216 120 18 "PLAYER"
  control autoradio 2260 140 216 120 18 "NON-PLAYER"
  control autoradio 2261 264 216 120 18 "새(Bird)"
  control static -1 16 238 80 16 "전투실행"
  control autoradio 2262 16 256 120 18 "MONSTER"
  control autoradio 2263 140 256 120 18 "새(Bird)"
  control autoradio 2264 264 256 120 18 "언데드(undead)"
  control static -1 180 130 60 18 "속성"
  control combo 2140 240 128 170 200 "" dropdownlist vscroll
  control defbutton 2139 320 292 90 26 "확인"
end

# The stat input page: a grid of 10 levels x 6 abilities with its two scroll bars.
dialog 181 "캐릭터 능력치입력"
  units pixels
  size 560 400
  style popup caption sysmenu visible modalframe
  control static -1 12 14 60 18 "시작레벨"
  control edit 1405 80 12 60 22 "1" border
  control edit 1384 70 44 72 20 "" readonly border
  control edit 1454 146 44 72 20 "" readonly border
  control edit 1465 222 44 72 20 "" readonly border
  control edit 1476 298 44 72 20 "" readonly border
  control edit 1487 374 44 72 20 "" readonly border
  control edit 1498 450 44 72 20 "" readonly border
  control button 1383 12 68 52 22 "1"
  control edit 3000 70 68 72 22 "0" border
  control edit 3001 146 68 72 22 "0" border
  control edit 3002 222 68 72 22 "0" border
  control edit 3003 298 68 72 22 "0" border
  control edit 3004 374 68 72 22 "0" border
  control edit 3005 450 68 72 22 "0" border
  control button 1394 12 94 52 22 "2"
  control edit 3006 70 94 72 22 "0" border
  control edit 3007 146 94 72 22 "0" border
  control edit 3008 222 94 72 22 "0" border
  control edit 3009 298 94 72 22 "0" border
  control edit 3010 374 94 72 22 "0" border
  control edit 3011 450 94 72 22 "0" border
  control button 1400 12 120 52 22 "3"
  control edit 3012 70 120 72 22 "0" border
  control edit 3013 146 120 72 22 "0" border
  control edit 3014 222 120 72 22 "0" border
  control edit 3015 298 120 72 22 "0" border
  control edit 3016 374 120 72 22 "0" border
  control edit 3017 450 120 72 22 "0" border
  control button 1406 12 146 52 22 "4"
  control edit 3018 70 146 72 22 "0" border
  control edit 3019 146 146 72 22 "0" border
  control edit 3020 222 146 72 22 "0" border
  control edit 3021 298 146 72 22 "0" border
  control edit 3022 374 146 72 22 "0" border
  control edit 3023 450 146 72 22 "0" border
  control button 1412 12 172 52 22 "5"
  control edit 3024 70 172 72 22 "0" border
  control edit 3025 146 172 72 22 "0" border
  control edit 3026 222 172 72 22 "0" border
  control edit 3027 298 172 72 22 "0" border
  control edit 3028 374 172 72 22 "0" border
  control edit 3029 450 172 72 22 "0" border
  control button 1418 12 198 52 22 "6"
  control edit 3030 70 198 72 22 "0" border
  control edit 3031 146 198 72 22 "0" border
  control edit 3032 222 198 72 22 "0" border
  control edit 3033 298 198 72 22 "0" border
  control edit 3034 374 198 72 22 "0" border
  control edit 3035 450 198 72 22 "0" border
  control button 1424 12 224 52 22 "7"
  control edit 3036 70 224 72 22 "0" border
  control edit 3037 146 224 72 22 "0" border
  control edit 3038 222 224 72 22 "0" border
  control edit 3039 298 224 72 22 "0" border
  control edit 3040 374 224 72 22 "0" border
  control edit 3041 450 224 72 22 "0" border
  control button 1430 12 250 52 22 "8"
  control edit 3042 70 250 72 22 "0" border
  control edit 3043 146 250 72 22 "0" border
  control edit 3044 222 250 72 22 "0" border
  control edit 3045 298 250 72 22 "0" border
  control edit 3046 374 250 72 22 "0" border
  control edit 3047 450 250 72 22 "0" border
  control button 1436 12 276 52 22 "9"
  control edit 3048 70 276 72 22 "0" border
  control edit 3049 146 276 72 22 "0" border
  control edit 3050 222 276 72 22 "0" border
  control edit 3051 298 276 72 22 "0" border
  control edit 3052 374 276 72 22 "0" border
  control edit 3053 450 276 72 22 "0" border
  control button 1442 12 302 52 22 "10"
  control edit 3054 70 302 72 22 "0" border
  control edit 3055 146 302 72 22 "0" border
  control edit 3056 222 302 72 22 "0" border
  control edit 3057 298 302 72 22 "0" border
  control edit 3058 374 302 72 22 "0" border
  control edit 3059 450 302 72 22 "0" border
  control scrollbar 1382 530 68 18 258 "" vert
  control scrollbar 1385 70 334 454 18 ""
  control defbutton 2254 456 362 90 26 "확인"
end

# The character keyword page: ten rows over the 50 keywords.
dialog 175 "캐릭터 키워드"
  units pixels
  size 860 360
  style popup caption sysmenu visible modalframe
  control static -1 60 8 150 16 "키워드"
  control static -1 216 8 110 16 "제어키1"
  control static -1 330 8 110 16 "제어키2"
  control static -1 446 8 60 16 "공용키워드"
  control static -1 510 8 200 16 "동작일치"
  control button 1282 8 28 46 24 "1"
  control edit 1316 60 28 150 24 "" border readonly autohscroll
  control combo 1326 216 28 110 300 "" dropdown vscroll
  control combo 1338 330 28 110 300 "" dropdown vscroll
  control button 1292 446 28 60 24 "선택"
  control edit 1083 510 28 200 24 "" border readonly autohscroll
  control button 1293 714 28 30 24 "..."
  control button 1313 748 28 30 24 "X"
  control button 1355 782 28 50 24 "줄삭제"
  control button 1283 8 56 46 24 "2"
  control edit 1317 60 56 150 24 "" border readonly autohscroll
  control combo 1327 216 56 110 300 "" dropdown vscroll
  control combo 1339 330 56 110 300 "" dropdown vscroll
  control button 1295 446 56 60 24 "선택"
  control edit 1084 510 56 200 24 "" border readonly autohscroll
  control button 1304 714 56 30 24 "..."
  control button 1314 748 56 30 24 "X"
  control button 1356 782 56 50 24 "줄삭제"
  control button 1284 8 84 46 24 "3"
  control edit 1318 60 84 150 24 "" border readonly autohscroll
  control combo 1328 216 84 110 300 "" dropdown vscroll
  control combo 1340 330 84 110 300 "" dropdown vscroll
  control button 1296 446 84 60 24 "선택"
  control edit 1241 510 84 200 24 "" border readonly autohscroll
  control button 1305 714 84 30 24 "..."
  control button 1315 748 84 30 24 "X"
  control button 1357 782 84 50 24 "줄삭제"
  control button 1285 8 112 46 24 "4"
  control edit 1319 60 112 150 24 "" border readonly autohscroll
  control combo 1329 216 112 110 300 "" dropdown vscroll
  control combo 1341 330 112 110 300 "" dropdown vscroll
  control button 1297 446 112 60 24 "선택"
  control edit 1238 510 112 200 24 "" border readonly autohscroll
  control button 1306 714 112 30 24 "..."
  control button 1348 748 112 30 24 "X"
  control button 1358 782 112 50 24 "줄삭제"
  control button 1286 8 140 46 24 "5"
  control edit 1320 60 140 150 24 "" border readonly autohscroll
  control combo 1330 216 140 110 300 "" dropdown vscroll
  control combo 1342 330 140 110 300 "" dropdown vscroll
  control button 1298 446 140 60 24 "선택"
  control edit 1239 510 140 200 24 "" border readonly autohscroll
  control button 1307 714 140 30 24 "..."
  control button 1349 748 140 30 24 "X"
  control button 1359 782 140 50 24 "줄삭제"
  control button 1287 8 168 46 24 "6"
  control edit 1321 60 168 150 24 "" border readonly autohscroll
  control combo 1331 216 168 110 300 "" dropdown vscroll
  control combo 1343 330 168 110 300 "" dropdown vscroll
  control button 1299 446 168 60 24 "선택"
  control edit 1240 510 168 200 24 "" border readonly autohscroll
  control button 1308 714 168 30 24 "..."
  control button 1350 748 168 30 24 "X"
  control button 1360 782 168 50 24 "줄삭제"
  control button 1288 8 196 46 24 "7"
  control edit 1322 60 196 150 24 "" border readonly autohscroll
  control combo 1332 216 196 110 300 "" dropdown vscroll
  control combo 1344 330 196 110 300 "" dropdown vscroll
  control button 1300 446 196 60 24 "선택"
  control edit 1235 510 196 200 24 "" border readonly autohscroll
  control button 1309 714 196 30 24 "..."
  control button 1351 748 196 30 24 "X"
  control button 1361 782 196 50 24 "줄삭제"
  control button 1289 8 224 46 24 "8"
  control edit 1323 60 224 150 24 "" border readonly autohscroll
  control combo 1333 216 224 110 300 "" dropdown vscroll
  control combo 1345 330 224 110 300 "" dropdown vscroll
  control button 1301 446 224 60 24 "선택"
  control edit 1236 510 224 200 24 "" border readonly autohscroll
  control button 1310 714 224 30 24 "..."
  control button 1352 748 224 30 24 "X"
  control button 1362 782 224 50 24 "줄삭제"
  control button 1290 8 252 46 24 "9"
  control edit 1324 60 252 150 24 "" border readonly autohscroll
  control combo 1334 216 252 110 300 "" dropdown vscroll
  control combo 1346 330 252 110 300 "" dropdown vscroll
  control button 1302 446 252 60 24 "선택"
  control edit 1237 510 252 200 24 "" border readonly autohscroll
  control button 1311 714 252 30 24 "..."
  control button 1353 748 252 30 24 "X"
  control button 1363 782 252 50 24 "줄삭제"
  control button 1291 8 280 46 24 "10"
  control edit 1325 60 280 150 24 "" border readonly autohscroll
  control combo 1335 216 280 110 300 "" dropdown vscroll
  control combo 1347 330 280 110 300 "" dropdown vscroll
  control button 1303 446 280 60 24 "선택"
  control edit 1242 510 280 200 24 "" border readonly autohscroll
  control button 1312 714 280 30 24 "..."
  control button 1354 748 280 30 24 "X"
  control button 1364 782 280 50 24 "줄삭제"
  control scrollbar 1294 836 28 18 276 "" vert
  control button 1337 600 320 120 28 "오류검사(&t)"
  control defbutton 1336 730 320 110 28 "확인"
end

# The motion matching page: ten rows over the 20 forms.
dialog 184 "동작일치"
  units pixels
  size 520 340
  style popup caption sysmenu visible modalframe
  control static -1 8 8 140 16 "동작명"
  control static -1 156 8 260 16 "동작화일"
  control button 1423 8 28 140 24 ""
  control edit 1425 156 28 260 24 "" border readonly autohscroll
  control button 1424 420 28 30 24 "..."
  control button 1453 454 28 30 24 "X"
  control button 1427 8 56 140 24 ""
  control edit 1426 156 56 260 24 "" border readonly autohscroll
  control button 1428 420 56 30 24 "..."
  control button 1454 454 56 30 24 "X"
  control button 1430 8 84 140 24 ""
  control edit 1429 156 84 260 24 "" border readonly autohscroll
  control button 1431 420 84 30 24 "..."
  control button 1455 454 84 30 24 "X"
  control button 1433 8 112 140 24 ""
  control edit 1432 156 112 260 24 "" border readonly autohscroll
  control button 1434 420 112 30 24 "..."
  control button 1456 454 112 30 24 "X"
  control button 1436 8 140 140 24 ""
  control edit 1435 156 140 260 24 "" border readonly autohscroll
  control button 1437 420 140 30 24 "..."
  control button 1457 454 140 30 24 "X"
  control button 1439 8 168 140 24 ""
  control edit 1438 156 168 260 24 "" border readonly autohscroll
  control button 1440 420 168 30 24 "..."
  control button 1458 454 168 30 24 "X"
  control button 1442 8 196 140 24 ""
  control edit 1441 156 196 260 24 "" border readonly autohscroll
  control button 1443 420 196 30 24 "..."
  control button 1459 454 196 30 24 "X"
  control button 1445 8 224 140 24 ""
  control edit 1444 156 224 260 24 "" border readonly autohscroll
  control button 1446 420 224 30 24 "..."
  control button 1460 454 224 30 24 "X"
  control button 1448 8 252 140 24 ""
  control edit 1447 156 252 260 24 "" border readonly autohscroll
  control button 1449 420 252 30 24 "..."
  control button 1461 454 252 30 24 "X"
  control button 1451 8 280 140 24 ""
  control edit 1450 156 280 260 24 "" border readonly autohscroll
  control button 1452 420 280 30 24 "..."
  control button 1462 454 280 30 24 "X"
  control scrollbar 1421 492 28 18 276 "" vert
end

# The common action keywords: ten rows over the 50 entries (the first ten fixed).
dialog 170 "공통 동작 키워드"
  units pixels
  size 470 360
  style popup caption sysmenu visible modalframe
  control static -1 60 8 150 16 "키워드"
  control static -1 216 8 110 16 "제어키1"
  control static -1 330 8 110 16 "제어키2"
  control button 2256 8 28 46 24 "1"
  control edit 1081 60 28 150 24 "" border autohscroll limit=39
  control combo 1034 216 28 110 300 "" dropdown vscroll
  control combo 1035 330 28 110 300 "" dropdown vscroll
  control button 2257 8 56 46 24 "2"
  control edit 1082 60 56 150 24 "" border autohscroll limit=39
  control combo 1044 216 56 110 300 "" dropdown vscroll
  control combo 1053 330 56 110 300 "" dropdown vscroll
  control button 2258 8 84 46 24 "3"
  control edit 1227 60 84 150 24 "" border autohscroll limit=39
  control combo 1045 216 84 110 300 "" dropdown vscroll
  control combo 1054 330 84 110 300 "" dropdown vscroll
  control button 2259 8 112 46 24 "4"
  control edit 1228 60 112 150 24 "" border autohscroll limit=39
  control combo 1046 216 112 110 300 "" dropdown vscroll
  control combo 1055 330 112 110 300 "" dropdown vscroll
  control button 2260 8 140 46 24 "5"
  control edit 1229 60 140 150 24 "" border autohscroll limit=39
  control combo 1047 216 140 110 300 "" dropdown vscroll
  control combo 1056 330 140 110 300 "" dropdown vscroll
  control button 2261 8 168 46 24 "6"
  control edit 1230 60 168 150 24 "" border autohscroll limit=39
  control combo 1048 216 168 110 300 "" dropdown vscroll
  control combo 1057 330 168 110 300 "" dropdown vscroll
  control button 2262 8 196 46 24 "7"
  control edit 1231 60 196 150 24 "" border autohscroll limit=39
  control combo 1049 216 196 110 300 "" dropdown vscroll
  control combo 1058 330 196 110 300 "" dropdown vscroll
  control button 2263 8 224 46 24 "8"
  control edit 1232 60 224 150 24 "" border autohscroll limit=39
  control combo 1050 216 224 110 300 "" dropdown vscroll
  control combo 1059 330 224 110 300 "" dropdown vscroll
  control button 2264 8 252 46 24 "9"
  control edit 1233 60 252 150 24 "" border autohscroll limit=39
  control combo 1051 216 252 110 300 "" dropdown vscroll
  control combo 1060 330 252 110 300 "" dropdown vscroll
  control button 2265 8 280 46 24 "10"
  control edit 1234 60 280 150 24 "" border autohscroll limit=39
  control combo 1052 216 280 110 300 "" dropdown vscroll
  control combo 1061 330 280 110 300 "" dropdown vscroll
  control scrollbar 1244 446 28 18 276 "" vert
  control defbutton 2255 350 320 100 28 "확인"
end

# The common keyword picker: a number button picks its entry.
dialog 176 "공용키워드 선택"
  units pixels
  size 470 330
  style popup caption sysmenu visible modalframe
  control static -1 8 8 46 16 "선택"
  control static -1 60 8 150 16 "키워드"
  control static -1 216 8 110 16 "제어키1"
  control static -1 330 8 110 16 "제어키2"
  control button 1270 8 28 46 24 "1"
  control edit 1296 60 28 150 24 "" border readonly
  control edit 1306 216 28 110 24 "" border readonly
  control edit 1322 330 28 110 24 "" border readonly
  control button 1271 8 56 46 24 "2"
  control edit 1297 60 56 150 24 "" border readonly
  control edit 1307 216 56 110 24 "" border readonly
  control edit 1323 330 56 110 24 "" border readonly
  control button 1272 8 84 46 24 "3"
  control edit 1298 60 84 150 24 "" border readonly
  control edit 1308 216 84 110 24 "" border readonly
  control edit 1324 330 84 110 24 "" border readonly
  control button 1273 8 112 46 24 "4"
  control edit 1299 60 112 150 24 "" border readonly
  control edit 1309 216 112 110 24 "" border readonly
  control edit 1319 330 112 110 24 "" border readonly
  control button 1274 8 140 46 24 "5"
  control edit 1300 60 140 150 24 "" border readonly
  control edit 1310 216 140 110 24 "" border readonly
  control edit 1320 330 140 110 24 "" border readonly
  control button 1275 8 168 46 24 "6"
  control edit 1301 60 168 150 24 "" border readonly
  control edit 1311 216 168 110 24 "" border readonly
  control edit 1321 330 168 110 24 "" border readonly
  control button 1276 8 196 46 24 "7"
  control edit 1302 60 196 150 24 "" border readonly
  control edit 1312 216 196 110 24 "" border readonly
  control edit 1316 330 196 110 24 "" border readonly
  control button 1277 8 224 46 24 "8"
  control edit 1303 60 224 150 24 "" border readonly
  control edit 1313 216 224 110 24 "" border readonly
  control edit 1317 330 224 110 24 "" border readonly
  control button 1278 8 252 46 24 "9"
  control edit 1304 60 252 150 24 "" border readonly
  control edit 1314 216 252 110 24 "" border readonly
  control edit 1318 330 252 110 24 "" border readonly
  control button 1279 8 280 46 24 "10"
  control edit 1305 60 280 150 24 "" border readonly
  control edit 1315 216 280 110 24 "" border readonly
  control edit 1325 330 280 110 24 "" border readonly
  control scrollbar 1295 446 28 18 276 "" vert
end

# 레벨별 마법기술 획득
dialog 226 "레벨별 마법기술 획득"
  units pixels
  size 700 380
  style popup caption sysmenu visible modalframe
  control static -1 8 8 46 16 "레벨"
  control static -1 66 8 310 16 "마법 이름"
  control static -1 382 8 300 16 "기술 이름"
  control button 1552 8 28 46 24 "1"
  control edit 1865 60 28 200 24 "" border readonly autohscroll
  control button 1866 264 28 50 24 "선택"
  control button 1867 318 28 50 24 "Clear"
  control edit 1897 372 28 200 24 "" border readonly autohscroll
  control button 1898 576 28 50 24 "선택"
  control button 1899 630 28 50 24 "Clear"
  control button 1553 8 56 46 24 "2"
  control edit 1868 60 56 200 24 "" border readonly autohscroll
  control button 1869 264 56 50 24 "선택"
  control button 1870 318 56 50 24 "Clear"
  control edit 1900 372 56 200 24 "" border readonly autohscroll
  control button 1901 576 56 50 24 "선택"
  control button 1902 630 56 50 24 "Clear"
  control button 1554 8 84 46 24 "3"
  control edit 1871 60 84 200 24 "" border readonly autohscroll
  control button 1872 264 84 50 24 "선택"
  control button 1873 318 84 50 24 "Clear"
  control edit 1903 372 84 200 24 "" border readonly autohscroll
  control button 1904 576 84 50 24 "선택"
  control button 1905 630 84 50 24 "Clear"
  control button 1555 8 112 46 24 "4"
  control edit 1874 60 112 200 24 "" border readonly autohscroll
  control button 1875 264 112 50 24 "선택"
  control button 1876 318 112 50 24 "Clear"
  control edit 1906 372 112 200 24 "" border readonly autohscroll
  control button 1907 576 112 50 24 "선택"
  control button 1908 630 112 50 24 "Clear"
  control button 1556 8 140 46 24 "5"
  control edit 1877 60 140 200 24 "" border readonly autohscroll
  control button 1878 264 140 50 24 "선택"
  control button 1879 318 140 50 24 "Clear"
  control edit 1909 372 140 200 24 "" border readonly autohscroll
  control button 1910 576 140 50 24 "선택"
  control button 1911 630 140 50 24 "Clear"
  control button 1557 8 168 46 24 "6"
  control edit 1880 60 168 200 24 "" border readonly autohscroll
  control button 1881 264 168 50 24 "선택"
  control button 1882 318 168 50 24 "Clear"
  control edit 1912 372 168 200 24 "" border readonly autohscroll
  control button 1913 576 168 50 24 "선택"
  control button 1914 630 168 50 24 "Clear"
  control button 1558 8 196 46 24 "7"
  control edit 1883 60 196 200 24 "" border readonly autohscroll
  control button 1884 264 196 50 24 "선택"
  control button 1885 318 196 50 24 "Clear"
  control edit 1915 372 196 200 24 "" border readonly autohscroll
  control button 1916 576 196 50 24 "선택"
  control button 1917 630 196 50 24 "Clear"
  control button 1559 8 224 46 24 "8"
  control edit 1886 60 224 200 24 "" border readonly autohscroll
  control button 1887 264 224 50 24 "선택"
  control button 1888 318 224 50 24 "Clear"
  control edit 1918 372 224 200 24 "" border readonly autohscroll
  control button 1919 576 224 50 24 "선택"
  control button 1920 630 224 50 24 "Clear"
  control button 1560 8 252 46 24 "9"
  control edit 1889 60 252 200 24 "" border readonly autohscroll
  control button 1890 264 252 50 24 "선택"
  control button 1891 318 252 50 24 "Clear"
  control edit 1921 372 252 200 24 "" border readonly autohscroll
  control button 1922 576 252 50 24 "선택"
  control button 1923 630 252 50 24 "Clear"
  control button 1561 8 280 46 24 "10"
  control edit 1892 60 280 200 24 "" border readonly autohscroll
  control button 1893 264 280 50 24 "선택"
  control button 1894 318 280 50 24 "Clear"
  control edit 1924 372 280 200 24 "" border readonly autohscroll
  control button 1925 576 280 50 24 "선택"
  control button 1926 630 280 50 24 "Clear"
  control scrollbar 1896 684 28 14 276 "" vert
  control defbutton 1895 590 316 90 26 "확인"
end

# 캐릭터 마법화일 등록
dialog 227 "캐릭터 마법화일 등록"
  units pixels
  size 700 380
  style popup caption sysmenu visible modalframe
  control static -1 60 8 306 16 "마법 이름"
  control static -1 372 8 300 16 "스프라이트 이름"
  control button 1552 8 28 46 24 "1"
  control edit 1865 60 28 200 24 "" border readonly autohscroll
  control edit 1897 372 28 200 24 "" border readonly autohscroll
  control button 1898 576 28 50 24 "선택"
  control button 1899 630 28 50 24 "Clear"
  control button 1553 8 56 46 24 "2"
  control edit 1868 60 56 200 24 "" border readonly autohscroll
  control edit 1900 372 56 200 24 "" border readonly autohscroll
  control button 1901 576 56 50 24 "선택"
  control button 1902 630 56 50 24 "Clear"
  control button 1554 8 84 46 24 "3"
  control edit 1871 60 84 200 24 "" border readonly autohscroll
  control edit 1903 372 84 200 24 "" border readonly autohscroll
  control button 1904 576 84 50 24 "선택"
  control button 1905 630 84 50 24 "Clear"
  control button 1555 8 112 46 24 "4"
  control edit 1874 60 112 200 24 "" border readonly autohscroll
  control edit 1906 372 112 200 24 "" border readonly autohscroll
  control button 1907 576 112 50 24 "선택"
  control button 1908 630 112 50 24 "Clear"
  control button 1556 8 140 46 24 "5"
  control edit 1877 60 140 200 24 "" border readonly autohscroll
  control edit 1909 372 140 200 24 "" border readonly autohscroll
  control button 1910 576 140 50 24 "선택"
  control button 1911 630 140 50 24 "Clear"
  control button 1557 8 168 46 24 "6"
  control edit 1880 60 168 200 24 "" border readonly autohscroll
  control edit 1912 372 168 200 24 "" border readonly autohscroll
  control button 1913 576 168 50 24 "선택"
  control button 1914 630 168 50 24 "Clear"
  control button 1558 8 196 46 24 "7"
  control edit 1883 60 196 200 24 "" border readonly autohscroll
  control edit 1915 372 196 200 24 "" border readonly autohscroll
  control button 1916 576 196 50 24 "선택"
  control button 1917 630 196 50 24 "Clear"
  control button 1559 8 224 46 24 "8"
  control edit 1886 60 224 200 24 "" border readonly autohscroll
  control edit 1918 372 224 200 24 "" border readonly autohscroll
  control button 1919 576 224 50 24 "선택"
  control button 1920 630 224 50 24 "Clear"
  control button 1560 8 252 46 24 "9"
  control edit 1889 60 252 200 24 "" border readonly autohscroll
  control edit 1921 372 252 200 24 "" border readonly autohscroll
  control button 1922 576 252 50 24 "선택"
  control button 1923 630 252 50 24 "Clear"
  control button 1561 8 280 46 24 "10"
  control edit 1892 60 280 200 24 "" border readonly autohscroll
  control edit 1924 372 280 200 24 "" border readonly autohscroll
  control button 1925 576 280 50 24 "선택"
  control button 1926 630 280 50 24 "Clear"
  control scrollbar 1896 684 28 14 276 "" vert
  control defbutton 1895 590 316 90 26 "확인"
end

# 캐릭터 기술 스프라이트화일 등록
dialog 228 "캐릭터 기술 스프라이트화일 등록"
  units pixels
  size 700 380
  style popup caption sysmenu visible modalframe
  control static -1 60 8 306 16 "기술 이름"
  control static -1 372 8 300 16 "스프라이트 이름"
  control button 1552 8 28 46 24 "1"
  control edit 1865 60 28 200 24 "" border readonly autohscroll
  control edit 1897 372 28 200 24 "" border readonly autohscroll
  control button 1898 576 28 50 24 "선택"
  control button 1899 630 28 50 24 "Clear"
  control button 1553 8 56 46 24 "2"
  control edit 1868 60 56 200 24 "" border readonly autohscroll
  control edit 1900 372 56 200 24 "" border readonly autohscroll
  control button 1901 576 56 50 24 "선택"
  control button 1902 630 56 50 24 "Clear"
  control button 1554 8 84 46 24 "3"
  control edit 1871 60 84 200 24 "" border readonly autohscroll
  control edit 1903 372 84 200 24 "" border readonly autohscroll
  control button 1904 576 84 50 24 "선택"
  control button 1905 630 84 50 24 "Clear"
  control button 1555 8 112 46 24 "4"
  control edit 1874 60 112 200 24 "" border readonly autohscroll
  control edit 1906 372 112 200 24 "" border readonly autohscroll
  control button 1907 576 112 50 24 "선택"
  control button 1908 630 112 50 24 "Clear"
  control button 1556 8 140 46 24 "5"
  control edit 1877 60 140 200 24 "" border readonly autohscroll
  control edit 1909 372 140 200 24 "" border readonly autohscroll
  control button 1910 576 140 50 24 "선택"
  control button 1911 630 140 50 24 "Clear"
  control button 1557 8 168 46 24 "6"
  control edit 1880 60 168 200 24 "" border readonly autohscroll
  control edit 1912 372 168 200 24 "" border readonly autohscroll
  control button 1913 576 168 50 24 "선택"
  control button 1914 630 168 50 24 "Clear"
  control button 1558 8 196 46 24 "7"
  control edit 1883 60 196 200 24 "" border readonly autohscroll
  control edit 1915 372 196 200 24 "" border readonly autohscroll
  control button 1916 576 196 50 24 "선택"
  control button 1917 630 196 50 24 "Clear"
  control button 1559 8 224 46 24 "8"
  control edit 1886 60 224 200 24 "" border readonly autohscroll
  control edit 1918 372 224 200 24 "" border readonly autohscroll
  control button 1919 576 224 50 24 "선택"
  control button 1920 630 224 50 24 "Clear"
  control button 1560 8 252 46 24 "9"
  control edit 1889 60 252 200 24 "" border readonly autohscroll
  control edit 1921 372 252 200 24 "" border readonly autohscroll
  control button 1922 576 252 50 24 "선택"
  control button 1923 630 252 50 24 "Clear"
  control button 1561 8 280 46 24 "10"
  control edit 1892 60 280 200 24 "" border readonly autohscroll
  control edit 1924 372 280 200 24 "" border readonly autohscroll
  control button 1925 576 280 50 24 "선택"
  control button 1926 630 280 50 24 "Clear"
  control scrollbar 1896 684 28 14 276 "" vert
  control defbutton 1895 590 316 90 26 "확인"
end

# 캐릭터 기본기술 스프라이트화일 등록
dialog 289 "캐릭터 기본기술 스프라이트화일 등록"
  units pixels
  size 700 380
  style popup caption sysmenu visible modalframe
  control static -1 60 8 306 16 "기술 이름"
  control static -1 372 8 300 16 "스프라이트 이름"
  control edit 1865 60 28 200 24 "" border readonly autohscroll
  control edit 1897 372 28 200 24 "" border readonly autohscroll
  control button 1898 576 28 50 24 "선택"
  control button 1899 630 28 50 24 "Clear"
  control edit 1868 60 56 200 24 "" border readonly autohscroll
  control edit 1900 372 56 200 24 "" border readonly autohscroll
  control button 1901 576 56 50 24 "선택"
  control button 1902 630 56 50 24 "Clear"
  control edit 1871 60 84 200 24 "" border readonly autohscroll
  control edit 1903 372 84 200 24 "" border readonly autohscroll
  control button 1904 576 84 50 24 "선택"
  control button 1905 630 84 50 24 "Clear"
  control edit 1874 60 112 200 24 "" border readonly autohscroll
  control edit 1906 372 112 200 24 "" border readonly autohscroll
  control button 1907 576 112 50 24 "선택"
  control button 1908 630 112 50 24 "Clear"
  control edit 1877 60 140 200 24 "" border readonly autohscroll
  control edit 1909 372 140 200 24 "" border readonly autohscroll
  control button 1910 576 140 50 24 "선택"
  control button 1911 630 140 50 24 "Clear"
  control edit 1880 60 168 200 24 "" border readonly autohscroll
  control edit 1912 372 168 200 24 "" border readonly autohscroll
  control button 1913 576 168 50 24 "선택"
  control button 1914 630 168 50 24 "Clear"
  control edit 1883 60 196 200 24 "" border readonly autohscroll
  control edit 1915 372 196 200 24 "" border readonly autohscroll
  control button 1916 576 196 50 24 "선택"
  control button 1917 630 196 50 24 "Clear"
  control edit 1886 60 224 200 24 "" border readonly autohscroll
  control edit 1918 372 224 200 24 "" border readonly autohscroll
  control button 1919 576 224 50 24 "선택"
  control button 1920 630 224 50 24 "Clear"
  control edit 1889 60 252 200 24 "" border readonly autohscroll
  control edit 1921 372 252 200 24 "" border readonly autohscroll
  control button 1922 576 252 50 24 "선택"
  control button 1923 630 252 50 24 "Clear"
  control edit 1892 60 280 200 24 "" border readonly autohscroll
  control edit 1924 372 280 200 24 "" border readonly autohscroll
  control button 1925 576 280 50 24 "선택"
  control button 1926 630 280 50 24 "Clear"
  control button 2265 480 320 90 26 "저장"
  control button 2266 590 320 90 26 "취소"
end

# The base magic page: ten slots.
dialog 224 "캐릭터 마법기본장착"
  units pixels
  size 400 360
  style popup caption sysmenu visible modalframe
  control static -1 60 8 200 16 "마법 이름"
  control button 1552 8 28 46 24 "1"
  control edit 1865 60 28 200 24 "" border readonly autohscroll
  control button 1866 264 28 50 24 "선택"
  control button 1867 318 28 50 24 "Clear"
  control button 1553 8 56 46 24 "2"
  control edit 1868 60 56 200 24 "" border readonly autohscroll
  control button 1869 264 56 50 24 "선택"
  control button 1870 318 56 50 24 "Clear"
  control button 1554 8 84 46 24 "3"
  control edit 1871 60 84 200 24 "" border readonly autohscroll
  control button 1872 264 84 50 24 "선택"
  control button 1873 318 84 50 24 "Clear"
  control button 1555 8 112 46 24 "4"
  control edit 1874 60 112 200 24 "" border readonly autohscroll
  control button 1875 264 112 50 24 "선택"
  control button 1876 318 112 50 24 "Clear"
  control button 1556 8 140 46 24 "5"
  control edit 1877 60 140 200 24 "" border readonly autohscroll
  control button 1878 264 140 50 24 "선택"
  control button 1879 318 140 50 24 "Clear"
  control button 1557 8 168 46 24 "6"
  control edit 1880 60 168 200 24 "" border readonly autohscroll
  control button 1881 264 168 50 24 "선택"
  control button 1882 318 168 50 24 "Clear"
  control button 1558 8 196 46 24 "7"
  control edit 1883 60 196 200 24 "" border readonly autohscroll
  control button 1884 264 196 50 24 "선택"
  control button 1885 318 196 50 24 "Clear"
  control button 1559 8 224 46 24 "8"
  control edit 1886 60 224 200 24 "" border readonly autohscroll
  control button 1887 264 224 50 24 "선택"
  control button 1888 318 224 50 24 "Clear"
  control button 1560 8 252 46 24 "9"
  control edit 1889 60 252 200 24 "" border readonly autohscroll
  control button 1890 264 252 50 24 "선택"
  control button 1891 318 252 50 24 "Clear"
  control button 1561 8 280 46 24 "10"
  control edit 1892 60 280 200 24 "" border readonly autohscroll
  control button 1893 264 280 50 24 "선택"
  control button 1894 318 280 50 24 "Clear"
  control defbutton 1895 290 320 90 26 "확인"
end

# The base skills page: ten slots.
dialog 225 "캐릭터 기술기본장착"
  units pixels
  size 400 360
  style popup caption sysmenu visible modalframe
  control static -1 60 8 200 16 "기술 이름"
  control button 1552 8 28 46 24 "1"
  control edit 1865 60 28 200 24 "" border readonly autohscroll
  control button 1866 264 28 50 24 "선택"
  control button 1867 318 28 50 24 "Clear"
  control button 1553 8 56 46 24 "2"
  control edit 1868 60 56 200 24 "" border readonly autohscroll
  control button 1869 264 56 50 24 "선택"
  control button 1870 318 56 50 24 "Clear"
  control button 1554 8 84 46 24 "3"
  control edit 1871 60 84 200 24 "" border readonly autohscroll
  control button 1872 264 84 50 24 "선택"
  control button 1873 318 84 50 24 "Clear"
  control button 1555 8 112 46 24 "4"
  control edit 1874 60 112 200 24 "" border readonly autohscroll
  control button 1875 264 112 50 24 "선택"
  control button 1876 318 112 50 24 "Clear"
  control button 1556 8 140 46 24 "5"
  control edit 1877 60 140 200 24 "" border readonly autohscroll
  control button 1878 264 140 50 24 "선택"
  control button 1879 318 140 50 24 "Clear"
  control button 1557 8 168 46 24 "6"
  control edit 1880 60 168 200 24 "" border readonly autohscroll
  control button 1881 264 168 50 24 "선택"
  control button 1882 318 168 50 24 "Clear"
  control button 1558 8 196 46 24 "7"
  control edit 1883 60 196 200 24 "" border readonly autohscroll
  control button 1884 264 196 50 24 "선택"
  control button 1885 318 196 50 24 "Clear"
  control button 1559 8 224 46 24 "8"
  control edit 1886 60 224 200 24 "" border readonly autohscroll
  control button 1887 264 224 50 24 "선택"
  control button 1888 318 224 50 24 "Clear"
  control button 1560 8 252 46 24 "9"
  control edit 1889 60 252 200 24 "" border readonly autohscroll
  control button 1890 264 252 50 24 "선택"
  control button 1891 318 252 50 24 "Clear"
  control button 1561 8 280 46 24 "10"
  control edit 1892 60 280 200 24 "" border readonly autohscroll
  control button 1893 264 280 50 24 "선택"
  control button 1894 318 280 50 24 "Clear"
  control defbutton 1895 290 320 90 26 "확인"
end

# The starting equipment page: the eight body places and ten further items.
dialog 222 "게임 시작시 캐릭터에 부여하는 장비들"
  units pixels
  size 520 440
  style popup caption sysmenu visible modalframe
  control static -1 8 16 80 16 "머리"
  control edit 2098 90 12 340 24 "" border readonly autohscroll
  control button 2104 434 12 30 24 "..."
  control button 2106 468 12 30 24 "X"
  control static -1 8 44 80 16 "머리주위"
  control edit 2099 90 40 340 24 "" border readonly autohscroll
  control button 2105 434 40 30 24 "..."
  control button 2107 468 40 30 24 "X"
  control static -1 8 72 80 16 "왼손"
  control edit 2100 90 68 340 24 "" border readonly autohscroll
  control button 1554 434 68 30 24 "..."
  control button 2108 468 68 30 24 "X"
  control static -1 8 100 80 16 "왼손주위"
  control edit 2101 90 96 340 24 "" border readonly autohscroll
  control button 1556 434 96 30 24 "..."
  control button 1557 468 96 30 24 "X"
  control static -1 8 128 80 16 "오른손"
  control edit 2109 90 124 340 24 "" border readonly autohscroll
  control button 1555 434 124 30 24 "..."
  control button 2111 468 124 30 24 "X"
  control static -1 8 156 80 16 "오른손주위"
  control edit 2110 90 152 340 24 "" border readonly autohscroll
  control button 1569 434 152 30 24 "..."
  control button 1570 468 152 30 24 "X"
  control static -1 8 184 80 16 "몸"
  control edit 2102 90 180 340 24 "" border readonly autohscroll
  control button 1563 434 180 30 24 "..."
  control button 1564 468 180 30 24 "X"
  control static -1 8 212 80 16 "발"
  control edit 2103 90 208 340 24 "" border readonly autohscroll
  control button 1565 434 208 30 24 "..."
  control button 1566 468 208 30 24 "X"
  control group -1 8 238 504 150 "기타아이템 10개추가"
  control listbox 2112 16 258 410 120 "" notify vscroll border
  control button 1571 434 258 30 24 "..."
  control button 1572 468 258 30 24 "X"
  control button 2097 300 400 100 26 "저장"
  control defbutton 2096 410 400 100 26 "확인"
end
