# The field editor's object panel and the two dialogs of a placement. Sizes in pixels.

# The object panel. The preview (132 x 120) is drawn 425 pixels right of and 60 below the
# window's top-left corner, the 17 x 9 grid of 32 x 32 thumbnails from (20, 210) in
# 33-pixel cells (the client point is the window point less 3, 22).
dialog 166 "오브젝트 판넬"
  units pixels
  size 606 530
  style popup caption sysmenu visible modalframe
  control button 1170 14 12 150 24 "오브젝트 등록(&l)"
  control button 1172 14 40 150 24 "다시그리기(&r)"
  control button 1175 14 68 150 24 "삭제(&d)"
  control button 2029 14 96 190 24 "사용하지않는 오브젝트 삭제"
  control button 1173 14 136 150 24 "종료(&x)"
  control autocheck 1174 214 16 150 18 "Animation" disabled
  control static -1 214 44 60 16 "화일 :"
  control edit 1176 270 42 130 20 "" readonly
  control static 1433 214 74 90 16 "투  명  도 :"
  control edit 1177 310 72 60 20 "" readonly
  control static -1 422 12 140 16 "현재 오브젝트"
  control group -1 412 26 150 144 ""
  control group -1 8 168 584 326 "선택가능한 오브젝트"
end

# The move values of a movable placement.
dialog 200 "오브젝트 이동값 수정"
  units pixels
  size 300 210
  style popup caption sysmenu visible modalframe
  control button 1549 12 12 110 22 "오브젝트 번호"
  control edit 1548 132 12 80 22 "" readonly
  control group 1550 12 44 270 50 "시작위치"
  control edit 1552 24 64 100 20 "" border
  control edit 1553 150 64 100 20 "" border
  control group 1551 12 102 270 50 "이 동 값"
  control edit 1554 24 122 100 20 "" border
  control edit 1555 150 122 100 20 "" border
  control defbutton 1556 190 160 90 26 "확인"
end

# The event of an event placement and the conditions under which it happens.
dialog 207 "오브젝트 이벤트 종류"
  units pixels
  size 520 470
  style popup caption sysmenu visible modalframe
  control autoradio 1616 12 12 90 18 "없음" group
  control autoradio 1604 106 12 110 18 "문(DOOR)"
  control autoradio 1605 220 12 110 18 "아이템 획득"
  control autoradio 1606 334 12 110 18 "능력치 증가" hidden
  control edit 1609 12 40 360 20 "" readonly
  control button 1608 378 40 40 20 "..."
  control button 1610 422 40 40 20 "X"
  control static 1611 12 66 60 16 "능력치" hidden
  control edit 1612 76 64 100 20 "" hidden
  control edit 1613 180 64 60 20 "" hidden disabled
  control button 1553 244 64 60 20 "Clear" hidden
  control autocheck 2034 12 92 300 18 "아이템 획득후에 오브젝트 사라짐"
  control static 1549 12 120 200 16 "아이템획득후 스크립터 발생"
  control edit 1624 12 138 360 20 ""
  control button 1620 378 138 40 20 "..."
  control button 1631 422 138 40 20 "X"
  control static 1615 12 166 200 16 "발생캐릭터 동작"
  control edit 1614 12 184 360 20 "" readonly
  control button 1617 378 184 40 20 "..."
  control button 1554 422 184 40 20 "X"
  control static 1618 12 212 200 16 "오브젝트 키워드"
  control edit 1619 12 230 360 20 ""
  control button 1555 422 230 40 20 "X"
  control autocheck 2035 12 258 300 18 "게임 실행중 보이지 않음."
  control static 1621 12 286 400 16 "이벤트가 발생할 조건들(먼저진행된사항들)"
  control static 1622 12 308 200 16 "오브젝트의 선실행"
  control edit 1623 12 326 360 20 ""
  control button 1556 422 326 40 20 "X"
  control static 1625 12 352 200 16 "대화화일의 선실행"
  control edit 1626 12 370 360 20 "" readonly
  control button 1627 378 370 40 20 "..."
  control button 1557 422 370 40 20 "X"
  control static 1628 12 396 200 16 "아이템의 소지여부"
  control edit 1629 12 414 360 20 "" readonly
  control button 1630 378 414 40 20 "..."
  control button 1558 422 414 40 20 "X"
  control defbutton 1607 420 440 90 24 "확인"
end
