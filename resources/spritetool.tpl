# The sprite tool's own dialogs.

dialog 128 "Frame Delete"
  size 186 40
  style popup caption sysmenu modalframe visible
  control button 1001 8 12 52 16 "윗그림삭제"
  control button 1002 66 12 52 16 "FRAME삭제"
  control defbutton 2 124 12 52 16 "취소"
end
