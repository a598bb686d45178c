# The field editor's tool box: the docked panel with the field's minimap (267) and the tall
# tool dialog inside it (265) with the character tools and the map tools. Sizes in pixels.

dialog 267 "도구박스"
  units pixels
  size 210 600
  style child visible border
  control button 2245 10 4 150 22 "전 체 맵" flat
  control button 2241 164 4 36 22 "X"
  control static 2244 44 30 122 122 "" border
  control static 2239 4 158 202 430 ""
end

dialog 265 ""
  units pixels
  size 196 1100
  style child visible
  control group -1 4 4 188 300 "캐릭터"
  control button 1435 10 22 40 20 "..."
  control button 1436 54 22 30 20 "X"
  control combo 2248 10 46 176 120 ""
  control button 2247 10 72 176 22 "사용하지않는 등록캐릭터삭제"
  control autoradio 1437 10 100 56 18 "복사" group
  control autoradio 1438 70 100 56 18 "삭제"
  control autoradio 1439 130 100 56 18 "이동"
  control autoradio 1441 10 122 176 18 "진행캐릭터 선택"
  control autoradio 1443 10 144 176 18 "시작동작 변경"
  control autoradio 1444 10 166 176 18 "이동경로"
  control autoradio 1445 10 188 176 18 "캐릭터 이벤트"
  control autoradio 1446 10 210 176 18 "캐릭터 이동경로"
  control button 1804 10 232 176 20 "경로화일로드"
  control autocheck 1442 10 256 176 18 "충돌박스 보기"
  control autocheck 1447 10 278 176 18 "캐릭터 현위치 보기"
  control autocheck 1448 10 300 176 18 "이동경로 보기"
  control group -1 4 330 188 200 "맵"
  control autocheck 1178 10 350 176 18 "맵소스복사"
  control autocheck 1179 10 372 176 18 "맵조합복사"
  control autocheck 1192 10 394 176 18 "소스영역복사"
  control autocheck 1193 10 416 176 18 "조합영역복사"
  control autocheck 1180 10 438 176 18 "맵삭제"
  control autocheck 1183 10 460 176 18 "맵 영역삭제"
  control autocheck 1201 10 482 176 18 "맵 1색으로"
  control autocheck 1203 10 504 176 18 "맵이동가능"
  control group -1 4 536 188 288 "오브젝트"
  control autocheck 1184 10 556 176 18 "오브젝트 복사"
  control autocheck 1185 10 578 176 18 "오브젝트 삭제"
  control autocheck 1186 10 600 176 18 "오브젝트 이동"
  control autocheck 1187 10 622 176 18 "오브... 전체숨김"
  control autocheck 1188 10 644 176 18 "오브.. 전체표시"
  control autocheck 1189 10 666 176 18 "오브젝트 숨김"
  control autocheck 1190 10 688 176 18 "오브젝트 표시"
  control autocheck 1200 10 710 176 18 "오브선택(마당)"
  control autocheck 1202 10 732 176 18 "이동값"
  control autocheck 1204 10 754 176 18 "편집"
  control autocheck 1205 10 776 176 18 "이벤트 적용"
  control button 1182 10 798 176 20 "오브젝트선택"
  control group -1 4 830 188 68 "게임마당"
  control autocheck 1196 10 850 176 18 "맵 영역선택"
  control autocheck 1195 10 872 176 18 "맵 영역복사"
  control group -1 4 904 188 112 "전체"
  control autocheck 1197 10 924 176 18 "영역선택"
  control autocheck 1199 10 946 176 18 "영역복사"
  control autocheck 1191 10 968 176 18 "영역삭제"
  control button 1194 10 990 176 20 "전체보기" hidden disabled
  control group -1 4 1022 188 68 "옵션"
  control autocheck 1181 10 1042 176 18 "격자표시"
  control autocheck 1198 10 1064 176 18 "레벨출력"
end
