# Dialogs of the game runtime's field tools: the stairs tool, its value dialog and the
# NPC event dialog of the character tool. Sizes in dialog units.

dialog 193 "계단"
  style popup caption sysmenu visible modalframe
  size 150 104
  control autoradio 2011 10 8 80 12 "계단선택" group
  control autoradio 2012 10 22 80 12 "계단삭제"
  control autoradio 2013 10 36 80 12 "계단수정"
  control check 2014 10 54 80 12 "계단 보기"
  control button 2015 10 74 70 16 "계단전부삭제"
  control defbutton 1 96 74 44 16 "확인"
end

dialog 194 "계단 변이값 입력"
  style popup caption sysmenu visible modalframe
  size 160 70
  control static -1 8 10 50 10 "계단수"
  control edit 2021 64 8 80 12 "" border
  control static -1 8 28 50 10 "레벨변이값"
  control edit 2022 64 26 80 12 "" border
  control defbutton 1 30 48 44 16 "확인"
  control button 2 86 48 44 16 "취소"
end

dialog 209 "NPC캐릭터 이벤트"
  style popup caption sysmenu visible modalframe
  size 260 104
  control button 2092 8 8 70 14 "필드변환 동작"
  control edit 2091 84 8 140 14 "" readonly border
  control button 2093 230 8 20 14 "X"
  control button 2095 8 28 70 14 "Item"
  control edit 2094 84 28 140 14 "" readonly border
  control button 2096 230 28 20 14 "X"
  control button 2097 8 48 70 14 "대화화일명"
  control edit 2098 84 48 140 14 "" border limit=299
  control button 2099 230 48 20 14 "X"
  control defbutton 1 100 78 60 16 "확        인"
end
