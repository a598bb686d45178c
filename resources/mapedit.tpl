# The map source and map combination editors: their menus and dialogs. Sizes in pixels.

menu 123
  popup "화일(&F)"
    item "새로하기" 40027
    item "이미지 화일 로드(OPT)" 40022
    item "화일 로드(NO-OPT)-640*480" 40085
    item "맵소스 화일 로드" 40023
    item "맵소스 화일 저장" 40024
    item "맵소스 새화일로 저장" 40026
    item "끝마침" 40025
  end
  popup "보기(&V)"
    item "다시그리기" 40032
    item "표준 확대" 40042
    item "2배  확대" 40043
    item "4배  확대" 40044
    item "8배  확대" 40045
  end
end

dialog 141 "맵 소스 편집"
  units pixels
  size 180 150
  style popup caption sysmenu visible
  control button 1024 20 12 140 24 "맵 소스 수정"
  control button 1022 20 42 140 24 "박스 표시"
  control button 1021 20 72 140 24 "박스 삭제"
  control defbutton 1023 20 108 140 24 "취       소"
end
