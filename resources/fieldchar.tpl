# The field editor's character mode: the character tool dialog and the field's character
# shadow dialog. Sizes in pixels.

dialog 185 "캐릭터 도구"
  units pixels
  size 330 330
  style popup caption sysmenu visible modalframe
  control button 1435 12 12 100 24 "캐릭터 선택"
  control edit 1436 120 14 190 20 "" readonly
  control autoradio 1437 12 48 90 18 "복사" group
  control autoradio 1438 106 48 90 18 "삭제"
  control autoradio 1439 200 48 90 18 "이동"
  control autoradio 1441 12 72 140 18 "진행캐릭터 선택"
  control autoradio 1443 160 72 140 18 "시작동작 변경"
  control autoradio 1444 12 96 140 18 "이동경로"
  control autoradio 1445 160 96 140 18 "캐릭터 이벤트"
  control group -1 8 122 306 48 "스크립터"
  control autoradio 1446 16 142 140 18 "캐릭터 이동경로"
  control button 1804 170 140 130 22 "경로화일로드"
  control group -1 8 176 306 48 "Option"
  control autocheck 1442 16 196 140 18 "충돌박스 보기"
  control autocheck 1447 160 196 150 18 "캐릭터 현위치 보기"
  control group -1 8 230 306 48 "스크립터 보기"
  control autocheck 1448 16 250 140 18 "이동경로 보기"
  control defbutton 1440 220 290 90 26 "확인"
end

# The field's character shadow.
dialog 191 "캐릭터 그림자"
  units pixels
  size 300 200
  style popup caption sysmenu visible modalframe
  control autoradio 1488 12 12 120 18 "좌상 그림자" group
  control autoradio 1489 12 36 120 18 "좌하 그림자"
  control autoradio 1491 150 36 120 18 "우하 그림자"
  control autoradio 1490 150 12 120 18 "우상 그림자"
  control autoradio 1493 12 60 120 18 "그림자 없음"
  control autoradio 1492 150 60 120 18 "중앙 그림자"
  control static -1 12 96 70 16 " 그림자값"
  control edit 1495 86 94 60 20 ""
  control static -1 152 96 60 16 "0 - 31"
  control defbutton 1494 190 150 90 26 "확인"
end
