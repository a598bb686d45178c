# The field editor: its menu and the map tool dialog. Sizes in pixels.

menu 142
  popup "화일"
    item "새로하기" 40046
    item "새로하기(OBJ보존)" 40087
    item "마당화일 로드" 40047
    item "마당화일 저장" 40048
    item "새이름으로 저장" 40049
    separator
    item "끝마침" 40051
  end
  popup "보기"
    item "다시그리기" 40052
    separator
    item "표준 확대" 40053
    item "2배  확대" 40054
    item "4배  확대" 40055
    item "8배  확대" 40056
    separator
    item "도구박스" 40126
  end
  popup "도구"
    item "맵" 40153
    item "캐릭터" 40154
    item "필드이동" 40071
    item "계단" 40074
    item "스크립터 영역" 40095
    item "스프라이트 위치정보얻기" 40202
    item "캐릭터애니 위치정보얻기" 40204
    separator
    item "그림자" 40073
  end
  popup "필드"
    item "연결맵" 40078
    item "전투종류입력" 40096
    item "Field기본환경" 40086
    item "필드크기설정" 40104
    item "필드 최적화" 40099
    item "필드 검사" 40105
  end
  item "&Undo" 40127
  item "실행(&Run)" 40067
  item "실행도움말" 40158
end

dialog 143 "마당 도구들"
  units pixels
  size 500 320
  style popup caption sysmenu visible modalframe
  control group -1 8 8 150 202 "맵"
  control autocheck 1178 16 28 140 18 "맵소스복사"
  control autocheck 1179 16 50 140 18 "맵조합복사"
  control autocheck 1192 16 72 140 18 "소스영역복사"
  control autocheck 1193 16 94 140 18 "조합영역복사"
  control autocheck 1180 16 116 140 18 "맵삭제"
  control autocheck 1183 16 138 140 18 "맵 영역삭제"
  control autocheck 1201 16 160 140 18 "맵 1색으로" disabled
  control autocheck 1203 16 182 140 18 "맵이동가능" disabled
  control group -1 166 8 160 304 "오브젝트"
  control autocheck 1184 174 28 140 18 "오브젝트 복사"
  control autocheck 1185 174 50 140 18 "오브젝트 삭제"
  control autocheck 1186 174 72 140 18 "오브젝트 이동"
  control autocheck 1187 174 94 140 18 "오브... 전체숨김"
  control autocheck 1188 174 116 140 18 "오브.. 전체표시"
  control autocheck 1189 174 138 140 18 "오브젝트 숨김"
  control autocheck 1190 174 160 140 18 "오브젝트 표시"
  control autocheck 1200 174 182 140 18 "오브선택(마당)"
  control autocheck 1202 174 204 140 18 "이동값"
  control autocheck 1204 174 226 140 18 "편집"
  control autocheck 1205 174 248 140 18 "이벤트 적용"
  control button 1182 174 276 140 24 "오브젝트선택"
  control group -1 334 8 158 74 "게임마당"
  control autocheck 1196 342 28 140 18 "맵 영역선택"
  control autocheck 1195 342 50 140 18 "맵 영역복사"
  control group -1 334 90 158 118 "전체"
  control autocheck 1197 342 110 140 18 "영역선택"
  control autocheck 1199 342 132 140 18 "영역복사"
  control autocheck 1191 342 154 140 18 "영역삭제"
  control button 1194 342 178 140 22 "전체보기" hidden disabled
  control group -1 8 218 150 74 "옵션"
  control autocheck 1181 16 238 140 18 "격자표시"
  control autocheck 1198 16 260 140 18 "레벨출력"
  control defbutton 1023 390 282 90 26 "확인"
end
