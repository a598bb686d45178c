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

# The paint dialog draws its tile view, palette, strip and swatches itself at fixed places
# from its window rectangle's corner: the client point (15, 25) is the tile view's corner.
dialog 146 "맵소스 페인트"
  units pixels
  size 484 372
  style popup caption sysmenu visible
  control group -1 6 8 148 156 ""
  control group -1 156 8 320 330 ""
  control static -1 162 305 16 16 "L:"
  control static -1 252 305 16 16 "R:"
  control button 1024 15 200 128 26 "칼라추출"
  control defbutton 1023 15 300 128 26 "저장/끝마침"
end

menu 131
  popup "화일(&F)"
    item "맵조합 새로" 40028
    item "맵조합 로드" 40029
    item "맵조합 저장" 40030
    item "맵조합 새로저장" 40037
    item "끝내기" 40031
  end
  popup "보기(&V)"
    item "다시그리기" 40033
    item "표준 확대" 40041
    item "2배 확대" 40038
    item "4배 확대" 40039
    item "8 배확대" 40040
  end
end

dialog 132 "맵 조합 도구"
  units pixels
  size 180 210
  style popup caption sysmenu visible
  control button 1023 20 12 140 24 "복사"
  control button 1021 20 42 140 24 "삭제"
  control button 1022 20 72 140 24 "영역선택"
  control button 1025 20 108 140 24 "박스표시"
  control button 1026 20 138 140 24 "박스삭제"
  control defbutton 1024 20 172 140 24 "취소"
end
