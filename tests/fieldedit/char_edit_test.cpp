// Character mode: the hit tests of the tools, the path point rule, the start motion
// cycle, a move by the mouse with its path, and a shadow out of range in a field file.
#include "fieldedit/char_edit.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "runtime/chartype.h"
#include "runtime/clip.h"
#include "runtime/mad.h"
#include "fieldedit/maded_undo.h"
#include "tests/fieldedit/fe_fixture.h"

namespace {

using fetest::FieldEditTest;

class CharEditTest : public FieldEditTest {
protected:
    void SetUp() override {
        FieldEditTest::SetUp();
        char_edit_install();
        open();
        clip_table_init();
        char_edit_state() = CharEditState{};
        chartype_table[0].used = 1;
        chartype_table[0].run_kind = kCharKindNpc;
        chartype_table[1].used = 1;
        chartype_table[1].run_kind = kCharKindPlayer;
    }
    void TearDown() override {
        for (AnimClip& c : clip_table) c = AnimClip{};
        FieldEditTest::TearDown();
    }
    // A clip of one 16 x 32 frame standing on the position.
    static int clip() {
        const int k = clip_find_free();
        AnimClip& c = clip_table[static_cast<std::size_t>(k)];
        c.used = 1;
        c.frame_count = 1;
        c.frames[0] = std::make_unique<ClipFrame>();
        c.frames[0]->y = -32;
        c.frames[0]->w = 16;
        c.frames[0]->h = 32;
        return k;
    }
    static Fchar& stand(int instance, int type, int x, int y) {
        Fchar& c = fchar_table[static_cast<std::size_t>(instance)];
        c.used = 1;
        c.type = type;
        c.clip = clip();
        c.placed_x = c.x = x;
        c.placed_y = c.y = y;
        return c;
    }
};

TEST_F(CharEditTest, the_lower_index_wins_and_each_tool_takes_its_kind_of_character) {
    stand(2, 0, 100, 100);  // an NPC, box 100..116 x 68..100
    stand(5, 1, 108, 100);  // a player kind over it
    stand(7, 1, 200, 100);
    pf::Rect box;
    EXPECT_EQ(fchar_hit_any(110, 90, &box), 2);
    EXPECT_EQ(box, (pf::Rect{100, 68, 116, 100}));
    EXPECT_EQ(fchar_hit_any(116, 100, nullptr), 2);  // edges included
    EXPECT_EQ(fchar_hit_npc(205, 90, nullptr), -1);
    EXPECT_EQ(fchar_hit_player_kind(110, 90, nullptr), 5);
    EXPECT_EQ(fchar_hit_player_kind(102, 90, nullptr), -1);
    fchar_table[2].x = 400;  // hit tests go by the placed position
    EXPECT_EQ(fchar_hit_any(110, 90, nullptr), 2);
}

TEST_F(CharEditTest, a_new_path_point_shares_a_row_or_column_with_the_nearest) {
    Fchar& c = stand(0, 0, 100, 100);
    c.path_count = 2;
    c.path[0] = {100, 100};
    c.path[1] = {300, 300};
    struct Case {
        int x, y;
        pf::Point want;
    };
    for (const Case& k : {Case{105, 130, {100, 130}}, Case{130, 105, {130, 100}}, Case{110, 110, {110, 100}},
                          Case{290, 260, {300, 260}}}) {
        const pf::Point p = char_path_point(0, k.x, k.y);
        EXPECT_EQ(p.x, k.want.x) << k.x << "," << k.y;
        EXPECT_EQ(p.y, k.want.y) << k.x << "," << k.y;
    }
}

TEST_F(CharEditTest, the_start_motion_cycles_base_keyword_clips_and_base_again) {
    Fchar& c = stand(0, 0, 100, 100);
    CharType& t = chartype_table[0];
    t.base_clip = c.clip;
    const int k1 = clip(), k2 = clip(), other = clip();
    t.keywords = {CharKeyword{"UP-WALK", 0, 0, k1}, CharKeyword{"DOWN-WALK", 0, 0, k2}};
    const int base = c.clip;
    for (const int want : {k1, k2, base, k1}) {
        EXPECT_EQ(fchar_next_start_clip(0), want);
        EXPECT_EQ(c.start_clip, want);
    }
    c.clip = other;
    EXPECT_EQ(fchar_next_start_clip(0), -1);
    EXPECT_EQ(c.clip, other);
}

TEST_F(CharEditTest, the_move_tool_drags_a_character_with_its_path) {
    Fchar& c = stand(0, 0, 64, 96);
    c.path_count = 2;
    c.path[0] = {64, 96};
    c.path[1] = {64, 160};
    pf::send_message(maded.window, pf::WM_COMMAND, kMadCmdModeChar, 0);
    testkit::when_window(kCharToolTitle, [](pf::Hwnd d) { pf::act_click_id(d, kCharMove); });
    pf::inject_mouse_button(cell_point(20, 20), 1, true);
    testkit::pump();
    ASSERT_EQ(char_edit_state().tool, kCharMove);
    stroke({{4, 5}, {6, 6}, {7, 6}});  // from the cell of its body three cells right, one down
    EXPECT_EQ(c.placed_x, 64 + 48);
    EXPECT_EQ(c.placed_y, 96 + 16);
    EXPECT_EQ(c.path[1].x, 64 + 48);
    EXPECT_EQ(c.path[1].y, 160 + 16);
}

TEST_F(CharEditTest, a_placing_click_that_places_no_character_takes_no_undo_step) {
    undo_reset();
    chartype_selected = -1;  // no type chosen: nothing can be placed
    pf::send_message(maded.window, pf::WM_COMMAND, kMadCmdModeChar, 0);
    ASSERT_EQ(char_edit_state().tool, kCharPlace);
    testkit::answer_message(pf::IDOK);
    stroke({{5, 5}});
    EXPECT_EQ(fchar_count_used(), 0);
    EXPECT_EQ(undo_depth(), 0);
    EXPECT_EQ(maded_is_dirty(), 0);
}

TEST_F(CharEditTest, the_shadow_dialog_keeps_the_size_within_0_to_31_and_stores_a_direction_at_once) {
    struct Case {
        const char* typed;
        int shown;
    };
    testkit::run_modal(kShadowDialogId, maded_shadow_proc, [](pf::Hwnd d) {
        for (const Case& c : {Case{"40", 31}, Case{"-5", 0}, Case{"12", 12}}) {
            pf::set_window_text(pf::get_dlg_item(d, kShadowSize), c.typed);
            EXPECT_EQ(pf::get_dlg_item_int(d, kShadowSize), c.shown) << c.typed;
            EXPECT_EQ(field_model.shadow.size, c.shown) << c.typed;
        }
        pf::act_click_id(d, kShadowNone);
        EXPECT_EQ(field_model.shadow.direction, -1);
        pf::act_click_id(d, 1490);
        EXPECT_EQ(field_model.shadow.direction, 3);
        EXPECT_EQ(pf::is_dlg_button_checked(d, kShadowNone), 0);
        pf::act_click_id(d, kShadowOk);
    }, maded.window);
    EXPECT_TRUE(std::filesystem::exists(project() / "cshadow.ret"));
}

TEST_F(CharEditTest, a_shadow_outside_its_range_in_a_field_file_reads_as_the_default) {
    paint_cell(0, 0, fetest::kRed);
    field_model.shadow = ShadowSetting{-1, 31};
    ASSERT_EQ(mad_write("shadow.mad"), 1);
    maded_set_dirty(0);
    ASSERT_EQ(maded_load_path("shadow.mad"), 1);
    EXPECT_EQ(field_model.shadow.direction, -1);
    EXPECT_EQ(field_model.shadow.size, 31);
    std::ifstream in("shadow.mad", std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    bytes[52] = 40;  // the size, after magic, environment, size, points and pixel size
    std::ofstream("bad.mad", std::ios::binary) << bytes;
    ASSERT_EQ(maded_load_path("bad.mad"), 1);
    EXPECT_EQ(field_model.shadow.direction, 2);
    EXPECT_EQ(field_model.shadow.size, 8);
}

}  // namespace
