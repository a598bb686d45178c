# The authoring program's main menu, accelerator, splash, about and editor-environment dialogs.

menu 103
  item "게임마당" 40021
  popup "에디터"
    item "맵에디터" 40018
    item "오브젝트 에디터" 65535
    item "캐릭터 에디터" 40017
    item "캐릭터동작에디터" 40128
    popup "스크립터"
      item "스크립터작성" 40093
      item "스크립터실행" 40107
      item "오브젝트 이벤트를 위한 스크립터 발생 에디터" 40160
    end
    popup "대화에디터"
      item "대화박스 등록" 40069
      item "대화 내용 입력기" 40157
      item "대화에디터" 40092
    end
    popup "메뉴에디터"
      item "메인메뉴" 40081 grayed
      item "게임메뉴" 40083
    end
  end
  popup "기본등록"
    item "효과음등록" 40109
    item "캐릭터능력" 40110
    item "스프라이트 등록" 40115
    item "마법등록" 40111
    item "마법 효과스프라이트 등록" 40124
    item "기술등록" 40112
    item "기술 효과스프라이트 등록" 40125
    popup "전투등록"
      item "전투등록" 40113
      item "전투배경만들기" 40205
    end
    item "대화얼굴종류" 40116
    item "행동키워드" 40117
    item "폰트등록" 40119
    item "기본아이템" 40118
    item "능력치 최대값" 40121
    item "무기종류" 40122
    item "직업종류" 40123
    item "도움말 화일등록" 40108
  end
  popup "스프라이트"
    item "Sprite 만들기" 40089
    item "선택 Sprite" 1
    item "Item 만들기" 40004
    item "메뉴판 Sprite" 40084 grayed
    item "Black Sprite" 40091 grayed
  end
  popup "기본설정"
    item "기본설정" 40061
  end
  popup "도구들"
    item "BMP를16i로변환" 40079
    item "16i 화일보기" 40080
    item "그룹아이템만들기" 40090
  end
  item "도움말" 40020
  item "에디터환경" 40114
  item "E&xit" 40007
  item "실행화일만들기" 40207
  item "   " 0
  item "   " 0
  item "   " 0
  item "   " 0
  item "   " 0
  popup "툴바 종류 선택"
    item "툴바1" 40173
    item "툴바2" 40174
    item "툴바3" 40191
  end
end

accel 109
  key F1 40020
end

# The splash: the whole area is the picture; its button is there but never seen.
dialog 126 ""
  units pixels
  size 400 260
  style popup visible sysmodal
  control picture -1 0 0 400 260 "" bitmap=304
  control button 2030 170 226 60 24 "확인" hidden disabled
end

dialog 108 "Quorvane  Ver1.1"
  units pixels
  size 360 250
  style popup caption sysmenu modalframe visible
  font 9 "굴림"
  control static -1 16 14 328 18 "Quorvane Ver 1.2에 대하여..."
  control static -1 16 38 328 18 "롤플레잉 게임을 만드는 저작 도구입니다."
  control static -1 16 58 328 18 "만든 곳: 쿼베인 게임 공방"
  control defbutton 1000 270 96 74 26 "확인"
  control picture -1 0 130 360 120 "" bitmap=242
end

dialog 243 "에디터환경"
  units pixels
  size 230 150
  style popup caption sysmenu visible
  font 9 "굴림"
  control static -1 14 16 90 18 "X - 해상도"
  control edit 2052 110 14 100 22 "" readonly
  control static -1 14 46 90 18 "Y - 해상도"
  control edit 2053 110 44 100 22 "" readonly
  control static -1 14 76 90 18 "칼라 16BIT "
  control edit 2054 110 74 60 22 "" readonly
  control static -1 176 76 40 18 "MODE"
  control defbutton 2051 78 110 74 26 "확인"
end
