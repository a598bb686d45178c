// The magic registry, the magic picker and the magic effect sprite dialog.
#include "registry/magicreg_dlg.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "registry/msprite_dlg.h"
#include "registry/sinreg_dlg.h"
#include "runtime/mabep.h"
#include "tests/registry/registry_fixture.h"

namespace {

constexpr const char* kCaption = "마법등록";
constexpr const char* kPickerCaption = "마법종류 선택";
constexpr const char* kSpriteCaption = "마법사용시 효과 스프라이트 등록";
constexpr const char* kAbilityPickerCaption = "캐릭터 기능 타입선택";
constexpr const char* kCode = "quenbarTOLVE";

class MagicregDlgTest : public regtest::RegistryTest {
protected:
    void SetUp() override {
        RegistryTest::SetUp();
        msprite_clear();
    }
    void TearDown() override {
        msprite_clear();
        RegistryTest::TearDown();
    }
    void with_registry(const std::function<void(pf::Hwnd)>& during) {
        with_dialog(kCaption, [] { magicreg_open(pf::kNoWindow); }, during);
    }
    void with_sprites(const std::function<void(pf::Hwnd)>& during) {
        with_dialog(kSpriteCaption, [] { msprite_open(pf::kNoWindow); }, during);
    }
    static void unlock(pf::Hwnd dlg) { type(dlg, kMagicCodeEdit, kCode); }
    static void scroll(pf::Hwnd dlg, int code, int thumb = 0) { pf::act_scroll(item(dlg, kMagicScrollBar), code, thumb); }
    static void pick_attribute(pf::Hwnd dlg, int a) { EXPECT_TRUE(pf::act_pick(item(dlg, kMagicAttrList), a)); }
    static bool checked(pf::Hwnd dlg, int r, MagicTargetBox box) {
        return pf::send_message(item(dlg, magicreg_target_id(r, box)), pf::BM_GETCHECK, 0, 0) == pf::BST_CHECKED;
    }
    static void click_box(pf::Hwnd dlg, int r, MagicTargetBox box) { click(dlg, magicreg_target_id(r, box)); }
    // Attribute a holds the spells names[0..], the rest of the file is empty.
    static void write_spells(int a, const std::vector<std::string>& names) {
        auto book = std::make_unique<MagicBook>();
        for (std::size_t j = 0; j < names.size(); ++j) {
            book->spells[a][j].name = names[j];
            book->spells[a][j].mpCost = static_cast<std::int32_t>(j) + 1;
        }
        ASSERT_TRUE(mabep_save_file(*book));
    }
    static std::unique_ptr<MagicBook> read_spells() {
        auto book = std::make_unique<MagicBook>();
        EXPECT_EQ(mabep_read_file(book.get()), RegRead::ok);
        return book;
    }
    void save(pf::Hwnd dlg) {
        testkit::answer_message(pf::IDOK);
        click(dlg, kMagicSaveButton);
    }
};

TEST_F(MagicregDlgTest, opens_locked_on_free_slots_and_the_last_letter_of_the_code_unlocks_naming) {
    with_registry([](pf::Hwnd dlg) {
        EXPECT_EQ(magicreg_get_hwnd(), dlg);
        EXPECT_EQ(entries(dlg, kMagicAttrList).size(), 6u);
        EXPECT_EQ(entries(dlg, kMagicAttrList)[4], "바람(風)");
        for (int r = 0; r < kMagicregRows; ++r) {
            EXPECT_EQ(text(dlg, magicreg_number_id(r)), std::to_string(r + 1));
            EXPECT_EQ(text(dlg, magicreg_ap_id(r)), "50");
            EXPECT_EQ(text(dlg, magicreg_target_id(r, MagicTargetBox::enemy)), "적군");
            EXPECT_TRUE(checked(dlg, r, MagicTargetBox::one));
            EXPECT_FALSE(checked(dlg, r, MagicTargetBox::whole));
            EXPECT_FALSE(enabled(dlg, magicreg_name_id(r)));
            EXPECT_FALSE(enabled(dlg, magicreg_remove_id(r)));
            EXPECT_TRUE(enabled(dlg, magicreg_mp_id(r)));  // values can change without the code
        }
        magicreg_open(pf::kNoWindow);  // a second copy is refused while it is open
        const std::string code = kCode;
        type(dlg, kMagicCodeEdit, "QUENBARtolve");  // letters compared with case
        EXPECT_FALSE(enabled(dlg, magicreg_name_id(0)));
        type(dlg, kMagicCodeEdit, code.substr(0, code.size() - 1));
        EXPECT_FALSE(enabled(dlg, magicreg_name_id(0)));
        EXPECT_TRUE(pf::act_type(item(dlg, kMagicCodeEdit), code.substr(code.size() - 1)));
        for (int r = 0; r < kMagicregRows; ++r) {
            EXPECT_TRUE(enabled(dlg, magicreg_name_id(r)));
            EXPECT_TRUE(enabled(dlg, magicreg_remove_id(r)));
        }
        type(dlg, kMagicCodeEdit, "x");  // nothing locks it again
        EXPECT_TRUE(enabled(dlg, magicreg_name_id(0)));
    });
    EXPECT_EQ(magicreg_get_hwnd(), pf::kNoWindow);
    EXPECT_EQ(get(kMagicFileName), "<missing>");  // closing saves nothing
}

TEST_F(MagicregDlgTest, the_code_is_a_setting) {
    registry_settings().skill_magic_code = "other";
    with_registry([](pf::Hwnd dlg) {
        unlock(dlg);
        EXPECT_FALSE(enabled(dlg, magicreg_name_id(0)));
        type(dlg, kMagicCodeEdit, "other");
        EXPECT_TRUE(enabled(dlg, magicreg_name_id(0)));
    });
}

TEST_F(MagicregDlgTest, a_spell_named_in_row_3_at_position_48_is_saved_as_the_50th) {
    std::vector<std::string> names;
    for (int j = 0; j < 49; ++j) names.push_back("w" + std::to_string(j));
    write_spells(2, names);
    with_registry([&](pf::Hwnd dlg) {
        unlock(dlg);
        pick_attribute(dlg, 2);
        scroll(dlg, pf::SB_BOTTOM);
        EXPECT_EQ(text(dlg, magicreg_number_id(2)), "50");
        EXPECT_EQ(text(dlg, magicreg_name_id(0)), "w47");
        type(dlg, magicreg_name_id(2), "마지막");
        type(dlg, magicreg_mp_id(2), "-7");
        type(dlg, magicreg_amount_id(2, 3), "abc");
        save(dlg);
    });
    EXPECT_EQ(shown(), std::vector<std::string>{"저장완료"});
    auto book = read_spells();
    EXPECT_EQ(book->count[2], 50);
    EXPECT_EQ(book->spells[2][49].name, "마지막");
    EXPECT_EQ(book->spells[2][49].mpCost, -7);
    EXPECT_EQ(book->spells[2][49].amount[3], 0);
    EXPECT_EQ(book->spells[2][48].name, "w48");
}

TEST_F(MagicregDlgTest, removing_the_first_of_three_saves_count_2_and_keeps_edits_of_other_rows) {
    write_spells(0, {"a", "b", "c"});
    with_registry([&](pf::Hwnd dlg) {
        unlock(dlg);
        type(dlg, magicreg_ap_id(0), "33");
        type(dlg, magicreg_mp_id(2), "90");  // typed before the removal, kept
        click(dlg, magicreg_remove_id(0));
        EXPECT_EQ(text(dlg, magicreg_name_id(0)), "");
        EXPECT_EQ(text(dlg, magicreg_mp_id(0)), "0");
        EXPECT_EQ(text(dlg, magicreg_ap_id(0)), "33");  // the AP cost stays
        EXPECT_EQ(text(dlg, magicreg_mp_id(2)), "90");
        save(dlg);
    });
    auto book = read_spells();
    EXPECT_EQ(book->count[0], 2);
    EXPECT_EQ(book->spells[0][0].name, "b");
    EXPECT_EQ(book->spells[0][1].name, "c");
    EXPECT_EQ(book->spells[0][1].mpCost, 90);
}

TEST_F(MagicregDlgTest, target_boxes_follow_each_other_and_write_at_once) {
    write_spells(1, {"m"});
    with_registry([&](pf::Hwnd dlg) {
        pick_attribute(dlg, 1);
        click_box(dlg, 0, MagicTargetBox::enemy);
        EXPECT_EQ(text(dlg, magicreg_target_id(0, MagicTargetBox::enemy)), "아군");
        click_box(dlg, 0, MagicTargetBox::whole);
        EXPECT_FALSE(checked(dlg, 0, MagicTargetBox::one));
        click_box(dlg, 0, MagicTargetBox::everyone);
        for (MagicTargetBox b : {MagicTargetBox::enemy, MagicTargetBox::one, MagicTargetBox::whole})
            EXPECT_FALSE(enabled(dlg, magicreg_target_id(0, b)));
        click_box(dlg, 0, MagicTargetBox::everyone);  // the three come back as they were
        EXPECT_TRUE(enabled(dlg, magicreg_target_id(0, MagicTargetBox::one)));
        EXPECT_TRUE(checked(dlg, 0, MagicTargetBox::whole));
        EXPECT_FALSE(checked(dlg, 0, MagicTargetBox::enemy));
        save(dlg);
    });
    mabep_load();
    EXPECT_EQ(mabep_get_target("m"), 2);  // all of the own side
}

TEST_F(MagicregDlgTest, get_status_takes_a_picked_ability_and_x_clears_the_line) {
    ASSERT_TRUE(sinreg_save({{"체력", 0}, {"무종류", -1}}));
    sinreg_load();
    write_spells(0, {"m"});
    with_registry([&](pf::Hwnd dlg) {
        for (int line : {0, 1}) {  // the second has stat type -1: nothing changes
            testkit::when_window(kAbilityPickerCaption, [line](pf::Hwnd picker) { click(picker, sinreg_pick_number_id(line)); });
            click(dlg, magicreg_stat_pick_id(0, 2));
        }
        EXPECT_EQ(text(dlg, magicreg_stat_id(0, 2)), "체력");
        type(dlg, magicreg_amount_id(0, 2), "15");
        type(dlg, magicreg_amount_id(0, 1), "4");
        testkit::when_window(kAbilityPickerCaption, [](pf::Hwnd picker) { click(picker, sinreg_pick_number_id(0)); });
        click(dlg, magicreg_stat_pick_id(0, 1));
        click(dlg, magicreg_stat_clear_id(0, 1));
        EXPECT_EQ(text(dlg, magicreg_amount_id(0, 1)), "0");
        EXPECT_EQ(text(dlg, magicreg_stat_id(0, 1)), "");
        save(dlg);
    });
    auto book = read_spells();
    EXPECT_EQ(book->spells[0][0].statName, (std::array<std::string, 4>{"", "", "체력", ""}));
    EXPECT_EQ(book->spells[0][0].amount, (std::array<std::int32_t, 4>{0, 0, 15, 0}));
}

TEST_F(MagicregDlgTest, each_attribute_keeps_its_position_and_the_edits_typed_before_a_switch) {
    std::vector<std::string> names;
    for (int j = 0; j < 20; ++j) names.push_back("s" + std::to_string(j));
    write_spells(0, names);
    struct Step {
        int code, thumb, position;
    };
    const Step steps[] = {{pf::SB_LINEDOWN, 0, 2},  {pf::SB_PAGEDOWN, 0, 7},  {pf::SB_THUMBTRACK, 30, 30},
                          {pf::SB_PAGEUP, 0, 25},   {pf::SB_BOTTOM, 0, 48},   {pf::SB_LINEDOWN, 0, 48},
                          {pf::SB_ENDSCROLL, 0, 48}, {pf::SB_TOP, 0, 1},      {pf::SB_LINEUP, 0, 1},
                          {pf::SB_THUMBPOSITION, 5, 5}};
    with_registry([&](pf::Hwnd dlg) {
        for (const Step& s : steps) {
            scroll(dlg, s.code, s.thumb);
            EXPECT_EQ(pf::get_scroll_pos(item(dlg, kMagicScrollBar), pf::SB_CTL), s.position) << s.code;
            EXPECT_EQ(text(dlg, magicreg_number_id(1)), std::to_string(s.position + 1)) << s.code;
        }
        EXPECT_EQ(text(dlg, magicreg_name_id(0)), "s4");
        type(dlg, magicreg_mp_id(0), "77");
        pick_attribute(dlg, 3);
        EXPECT_EQ(pf::get_scroll_pos(item(dlg, kMagicScrollBar), pf::SB_CTL), 1);
        EXPECT_EQ(text(dlg, magicreg_name_id(0)), "");
        pick_attribute(dlg, 0);
        EXPECT_EQ(pf::get_scroll_pos(item(dlg, kMagicScrollBar), pf::SB_CTL), 5);
        EXPECT_EQ(text(dlg, magicreg_number_id(0)), "5");
        EXPECT_EQ(text(dlg, magicreg_mp_id(0)), "77");
    });
}

TEST_F(MagicregDlgTest, says_when_the_file_cannot_be_written_and_keeps_a_file_it_could_not_read) {
    ASSERT_TRUE(pf::file_create_folder(kMagicFileName));  // nothing can be written there
    with_registry([&](pf::Hwnd dlg) { save(dlg); });
    EXPECT_EQ(shown(), std::vector<std::string>{"저장이 되지않읍니다."});
    std::filesystem::remove(project() / kMagicFileName);

    const std::string damaged = regtest::i32(6) + std::string(24, '\0') + regtest::i32(99);
    put(kMagicFileName, damaged);
    testkit::answer_message(pf::IDOK);
    with_registry([&](pf::Hwnd dlg) { save(dlg); });
    EXPECT_EQ(shown().size(), 3u);
    EXPECT_EQ(get(kMagicFileName), damaged);
}

// ---- the magic picker ------------------------------------------------------------------------

TEST_F(MagicregDlgTest, the_picker_gives_a_named_spell_of_the_attribute_shown) {
    write_spells(5, {"퀘이크", "월"});
    testkit::when_window(kPickerCaption, [](pf::Hwnd picker) {
        EXPECT_EQ(text(picker, magic_list_name_id(0)), "");
        pick_attribute(picker, 5);
        click(picker, magic_list_number_id(2));  // no spell there: stays open
        EXPECT_TRUE(pf::is_window(picker));
        pf::act_scroll(item(picker, kMagicScrollBar), pf::SB_LINEDOWN, 0);
        EXPECT_EQ(text(picker, magic_list_number_id(0)), "2");
        click(picker, magic_list_number_id(0));
    });
    EXPECT_EQ(magicreg_pick_magic(pf::kNoWindow), "월");
    testkit::when_window(kPickerCaption, [](pf::Hwnd picker) { click(picker, kMagicOkButton); });
    EXPECT_EQ(magicreg_pick_magic(pf::kNoWindow), "");
}

// ---- the magic effect sprite dialog ------------------------------------------------------------

TEST_F(MagicregDlgTest, sprites_are_chosen_for_named_spells_saved_and_kept_after_closing) {
    write_spells(3, {"파이어"});
    pf::file_create_folder("spr");
    put("spr\\fire.spr", "SPR1.00");
    put("spr\\ice.spr", "SPR1.00");
    msprite_table()[0][0] = "left by an earlier use.spr";
    with_sprites([&](pf::Hwnd dlg) {
        EXPECT_EQ(msprite_get_hwnd(), dlg);
        EXPECT_EQ(text(dlg, msprite_path_id(0)), "");  // emptied and read from a missing file
        pick_attribute(dlg, 3);
        EXPECT_EQ(text(dlg, magic_list_name_id(0)), "파이어");
        click(dlg, msprite_choose_id(1));  // no spell: no box
        testkit::answer_open((project() / "spr" / "fire.spr").string());
        click(dlg, msprite_choose_id(0));
        EXPECT_EQ(text(dlg, msprite_path_id(0)), "spr\\fire.spr");
        testkit::answer_file_cancel();
        click(dlg, msprite_choose_id(0));
        EXPECT_EQ(text(dlg, msprite_path_id(0)), "spr\\fire.spr");
        save(dlg);
        testkit::answer_open((project() / "spr" / "ice.spr").string());
        click(dlg, msprite_choose_id(0));
        pf::act_scroll(item(dlg, kMagicScrollBar), pf::SB_BOTTOM, 0);
        EXPECT_EQ(text(dlg, magic_list_number_id(9)), "50");
    });
    EXPECT_EQ(shown(), std::vector<std::string>{"저장완료"});
    MagicSpriteTable saved{};
    saved[3][0] = "spr\\fire.spr";
    EXPECT_EQ(get(kMagicSpriteFileName), msprite_file_bytes(saved));
    EXPECT_EQ(msprite_table()[3][0], "spr\\ice.spr");  // the table keeps what was chosen
    with_sprites([&](pf::Hwnd dlg) {
        pick_attribute(dlg, 3);
        EXPECT_EQ(text(dlg, msprite_path_id(0)), "spr\\fire.spr");
        click(dlg, msprite_clear_id(0));
        EXPECT_EQ(text(dlg, msprite_path_id(0)), "");
    });
}

TEST_F(MagicregDlgTest, a_sprite_save_that_fails_says_so) {
    ASSERT_TRUE(pf::file_create_folder(kMagicSpriteFileName));
    with_sprites([&](pf::Hwnd dlg) { save(dlg); });
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_NE(shown()[0], "저장완료");
}

}  // namespace
