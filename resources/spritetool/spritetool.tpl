# The sprite tool's own dialogs.

dialog 128 "Frame Delete"
  size 186 40
  style popup caption sysmenu modalframe visible
  control button 1001 8 12 52 16 "윗그림삭제"
  control button 1002 66 12 52 16 "FRAME삭제"
  control defbutton 2 124 12 52 16 "취소"
end

# The picture box's and the sprite box's parts below the open box.
dialog 104 ""
  style child visible
  size 232 87
  control group 1001 4 2 150 50 "보기가능 화일"
  control static 1002 12 14 60 10 ". PCX 화일"
  control static 1004 12 26 60 10 ". BMP 화일"
  control static 1005 12 38 60 10 ". 16i 화일"
  control button 1000 170 12 50 14 "미리보기"
  control static -1 160 34 24 10 "Width"
  control edit 1014 186 32 36 12 "" readonly
  control static -1 160 50 24 10 "Height"
  control edit 1003 186 48 36 12 "" readonly
end

dialog 126 ""
  style child visible
  size 232 87
  control group 1001 4 2 150 30 "보기가능 화일"
  control static 1002 12 14 60 10 ". SPR 화일"
  control button 1000 170 12 50 14 "미리보기"
end
