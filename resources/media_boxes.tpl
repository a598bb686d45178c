# The parts the media library adds to the open box: the sprite box's preview panel and
# the WAV boxes' listen check box. Child dialogs of the box, in dialog units.

dialog 245 ""
  style child visible
  size 232 87
  control group 1001 4 2 224 30 "보기가능화일"
  control static 1002 12 14 120 10 ".SPR 16bit color"
  control button 1000 170 12 50 14 "미리보기"
end

dialog 127 ""
  style child visible
  size 242 20
  control autocheck 1049 60 4 80 12 "미리듣기"
end

dialog 240 ""
  style child visible
  size 242 20
  control autocheck 1049 60 4 80 12 "미리듣기"
end
