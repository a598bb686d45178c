# Dialogs of the editor services: the preview parts of the picture file box and the
# test-play help. Sizes in pixels.

# The preview part of the picture file box, a child of the box.
dialog 162 ""
  units pixels
  size 672 224
  style child visible
  control static 1119 10 0 444 220 ""
  control static -1 512 8 80 16 "미리보기"
end

# The preview part for items: the picture and the item's name, description and kind.
dialog 254 ""
  units pixels
  size 672 264
  style child visible
  control static 1119 10 0 444 220 ""
  control static -1 512 8 80 16 "미리보기"
  control edit 2078 460 190 200 20 "" readonly border
  control edit 2079 120 230 320 20 "" readonly border
  control edit 2080 460 230 200 20 "" readonly border
  control button 1549 10 230 100 20 "아이템도움말" flat
end

# The preview part for dialogue files: their lines instead of a picture.
dialog 295 ""
  units pixels
  size 672 224
  style child visible
  control static 1119 10 0 444 220 ""
  control edit 2303 462 0 168 216 "" readonly multiline vscroll border
end

dialog 299 "실행도움말"
  units pixels
  size 320 200
  style popup caption sysmenu visible modalframe
  control button 1549 10 10 300 20 "V : 화면의 각종 정보 박스 ON/OFF" left flat
  control button 1550 10 34 300 20 "T : 콘트롤캐릭터의 초당프레임적용" left flat
  control button 1551 10 58 300 20 "F1 : 게임도중 도움말 출력" left flat
  control button 1552 10 82 300 20 "F2 : 음악 ON/OFF" left flat
  control button 1553 10 106 300 20 "F3 : 효과음 ON/OFF" left flat
  control button 1554 10 130 300 20 "F4 : 맵하단 메뉴의 ON/OFF" left flat
  control defbutton 2313 120 164 80 24 "확인"
end
