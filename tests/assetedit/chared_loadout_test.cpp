// The starting equipment page: its places, the two-handed rule, the further items and
// the .cja it saves.
#include <gtest/gtest.h>

#include "assetedit/cja.h"
#include "runtime/chp.h"
#include "runtime/item.h"
#include "runtime/jobreg.h"
#include "runtime/mugi.h"
#include "tests/assetedit/chared_fixture.h"
#include "tests/runtime/regfile_fixture.h"

namespace {

using regtest::i32;
using regtest::str;

class LoadoutTest : public chartest::CharPageTest {
protected:
    void SetUp() override {
        CharPageTest::SetUp();
        ASSERT_TRUE(jobreg_save_file({JobDef{"전사", kArmourNone, {"칼"}}}));
        ASSERT_TRUE(mugi_save({"칼"}));
        pf::file_create_folder("item");
        item("item\\sword.itm", kWearHand, 2, kClassWeapon);
        item("item\\shield.itm", kWearHand, 1, kClassWeapon);
        item("item\\cap.itm", kWearHead, 1, kClassWeapon);
        item("item\\herb.itm", kWearNone, 0, kClassGeneral);
    }
    static void item(const char* path, std::uint8_t wear, int hands, std::uint8_t item_class, const char* name = nullptr) {
        ItemRecord r;
        item_record_init(r);
        r.name = name ? name : path;
        r.wear = wear;
        r.hands = hands;
        r.item_class = item_class;
        r.weapon_kind = "칼";
        ASSERT_TRUE(item_save(path, r, {}));
    }
    // Chooses the item with the button; answer (when not 0) answers the box that follows.
    static void choose(pf::Hwnd p, int id, const char* item, int answer = 0) {
        testkit::answer_open(std::string(start_folder) + "/" + item);
        if (answer) testkit::answer_message(answer);
        click(p, id);
    }
    static int choose_id(int place) { return kCjaPlaceControls[static_cast<std::size_t>(place)].choose; }
    static int field_id(int place) { return kCjaPlaceControls[static_cast<std::size_t>(place)].field; }
};

TEST_F(LoadoutTest, two_handed_weapons_ask_before_they_clear_the_hands) {
    with_hero(6, [&](pf::Hwnd d) {
        with_window("게임 시작시 캐릭터에 부여하는 장비들", [&] { click(d, kCharedEquipment); }, [&](pf::Hwnd p) {
            choose(p, choose_id(0), "item\\sword.itm", pf::IDOK);  // a hand weapon on the head
            EXPECT_EQ(last_box_text(), "이아이템은 머리에 부착할수 없읍니다.");
            choose(p, choose_id(2), "item\\shield.itm");
            EXPECT_EQ(text(p, field_id(2)), "item\\shield.itm");
            choose(p, choose_id(4), "item\\sword.itm", pf::IDNO);
            EXPECT_EQ(last_box_text(), "양손을 사용하는 무기입니다.\n양손에 등록된 아이템이 있다면 이를 취소하고, 등록할까요?");
            EXPECT_EQ(text(p, field_id(4)), "");
            choose(p, choose_id(4), "item\\sword.itm", pf::IDYES);
            EXPECT_EQ(text(p, field_id(2)), "");
            EXPECT_EQ(text(p, field_id(4)), "item\\sword.itm");
            choose(p, choose_id(2), "item\\shield.itm", pf::IDNO);
            EXPECT_EQ(last_box_text(), "양손을 사용하는 무기가 오른손에 이미 등록되어 있읍니다.\n이를 취소하고, 등록할까요?");
            for (int k = 0; k < 10; ++k) choose(p, kCjaListAdd, "item\\herb.itm");
            choose(p, kCjaListAdd, "item\\herb.itm", pf::IDOK);
            EXPECT_EQ(last_box_text(), "아이템을 10개이상 등록할수 없읍니다.");
            testkit::answer_message(pf::IDOK);
            click(p, kCjaSave);
            EXPECT_EQ(last_box_text(), "저장하였습니다.");
        });
    }, "전사");
    CharEquipment expected;
    expected[4] = "item\\sword.itm";
    for (int k = 0; k < kCjaExtras; ++k) expected[static_cast<std::size_t>(kCjaPlaces + k)] = "item\\herb.itm";
    const std::string bytes = get("CETEM00\\hero.cja");
    EXPECT_EQ(bytes, cja_file_bytes(expected));
    CharEquipment back;
    ASSERT_EQ(cja_parse(bytes, &back), 1);
    EXPECT_EQ(back, expected);
    for (const std::string& bad : {str("a"), i32(-1) + std::string(17 * 4, '\0'), i32(300) + std::string(300, 'x')})
        EXPECT_EQ(cja_parse(bad, &back), 0);
}

TEST_F(LoadoutTest, an_item_path_the_package_cannot_hold_is_refused_and_the_place_kept) {
    const std::string fits = path_of_length(199, "itm"), too_long = path_of_length(200, "itm");
    for (const std::string& f : {fits, too_long}) item(f.c_str(), kWearHead, 1, kClassWeapon, "cap");
    with_hero(6, [&](pf::Hwnd d) {
        with_window("게임 시작시 캐릭터에 부여하는 장비들", [&] { click(d, kCharedEquipment); }, [&](pf::Hwnd p) {
            choose(p, choose_id(0), fits.c_str());
            EXPECT_EQ(text(p, field_id(0)), fits);
            const std::size_t beeps = pf::beep_log().size();
            choose(p, choose_id(0), too_long.c_str());
            EXPECT_EQ(pf::beep_log().size(), beeps + 1);
            EXPECT_EQ(text(p, field_id(0)), fits);
            testkit::answer_message(pf::IDOK);
            click(p, kCjaSave);
        });
    }, "전사");
    EXPECT_EQ(chp_write(pf::kNoWindow, "hero", "hero.chp", 0), ChpWrite::written);
}

TEST_F(LoadoutTest, a_jobless_character_opens_with_empty_places_and_keeps_its_file_until_saved) {
    CharEquipment old;
    old[0] = "item\\cap.itm";
    old[8] = "item\\herb.itm";
    pf::file_write_replace("CETEM00\\hero.cja", cja_file_bytes(old));
    with_hero(6, [&](pf::Hwnd d) {
        testkit::answer_message(pf::IDYES);  // "캐릭터 직업이 없읍니다..."
        with_window("게임 시작시 캐릭터에 부여하는 장비들", [&] { click(d, kCharedEquipment); }, [&](pf::Hwnd p) {
            EXPECT_EQ(text(p, field_id(0)), "");
            EXPECT_EQ(pf::send_dlg_item_message(p, kCjaList, pf::LB_GETCOUNT, 0, 0), 1);
            testkit::answer_message(pf::IDOK);
            click(p, choose_id(0));  // no job: refused before any box
            EXPECT_EQ(last_box_text(), "캐릭터 직업이 없어 장비를 착용 할수 없읍니다.");
        });
    });
    EXPECT_EQ(get("CETEM00\\hero.cja"), cja_file_bytes(old));
}

}  // namespace
