// The battle background composer: the place boxes and their standing points, dragging
// them, the BMP background, the .JBP it writes and reads, its place sprites and preview.
#include <gtest/gtest.h>

#include "battle/jbp.h"
#include "media/spr.h"
#include "platform/ctl.h"
#include "platform/dlg.h"
#include "platform/file.h"
#include "platform/inject.h"
#include "platform/msgbox.h"
#include "platform/wnd.h"
#include "shell/app_dispatch.h"
#include "storyedit/jbped.h"
#include "storyedit/story_install.h"
#include "tests/media/surface_pixels.h"
#include "tests/storyedit/story_fixture.h"

namespace {

std::array<std::uint8_t, 3> sky(int x, int y) { return {static_cast<std::uint8_t>(x & 0xF8), 40, static_cast<std::uint8_t>(y & 0xF8)}; }

class Jbped : public storytest::StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        jbped_ed = BattleBackComposer{};
        jbp_layout = JbpLayout{};
        jbp_layout_compute(jbp_layout);
        spr_init();
        storyedit_install();
        write_bmp("back.bmp", 640, 480, sky);
    }
    void TearDown() override {
        app_register_editor(AppEditor::jbped, AppEditorOps{});
        pbox_readers().picture[kPreviewJbp] = nullptr;
        jbped_ed = BattleBackComposer{};
        jbp_layout = JbpLayout{};
        spr_free_all();
        StoryTest::TearDown();
    }
    static void with_composer(const std::function<void(pf::Hwnd)>& body) {
        bool ran = false;
        testkit::when_window(kJbpedDialogCaption, [&](pf::Hwnd d) {
            ran = true;
            body(d);
            if (jbped_is_open()) pf::act_click_id(d, kJbpedOk);
        });
        app_dispatch_command(pf::kNoWindow, kCmdBattleBack, 0);
        EXPECT_TRUE(ran);
        EXPECT_EQ(jbped_is_open(), pf::kNoWindow);
    }
    static void drag(pf::Hwnd d, pf::Point from, pf::Point to) { drag_picture(d, kJbpedPictureDx, kJbpedPictureDy, from, to); }
    static void save(pf::Hwnd d, const std::string& name) {
        testkit::answer_save(full(name));
        ASSERT_TRUE(pf::act_click_id(d, kJbpedSave));
    }
    static void load_bmp(pf::Hwnd d, const std::string& name) {
        testkit::answer_open(full(name));
        ASSERT_TRUE(pf::act_click_id(d, kJbpedLoadBmp));
    }
    static std::int32_t i32_at(const std::string& b, std::size_t off) {
        std::uint32_t v = 0;
        for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<std::uint8_t>(b[off + static_cast<std::size_t>(i)]);
        return static_cast<std::int32_t>(v);
    }
};

TEST_F(Jbped, a_new_composition_saves_the_default_standing_points_and_its_picture) {
    with_composer([&](pf::Hwnd d) {
        ASSERT_TRUE(pf::act_click_id(d, kJbpedSave));  // no background: no box, nothing saved
        load_bmp(d, "back.bmp");
        save(d, "meadow.jbp");
    });
    const std::string b = pf::file_read_all("meadow.jbp").value_or("");
    ASSERT_EQ(b.size(), 614592u);
    EXPECT_EQ(b.substr(0, 8), "전배1.00");
    EXPECT_EQ(i32_at(b, 8), 192);
    EXPECT_EQ((std::array<std::int32_t, 8>{i32_at(b, 12), i32_at(b, 16), i32_at(b, 20), i32_at(b, 24), i32_at(b, 28),
                                           i32_at(b, 32), i32_at(b, 36), i32_at(b, 40)}),
              (std::array<std::int32_t, 8>{640, 480, 10, 15, 480, 120, 520, 0}));
    JbpFile jbp;
    ASSERT_EQ(jbp_read("meadow.jbp", &jbp), RegRead::ok);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(jbp.enemy_points[static_cast<std::size_t>(i)].x, 145 + 10 * i);
        EXPECT_EQ(jbp.enemy_points[static_cast<std::size_t>(i)].y, 465 - 15 * i);
        EXPECT_EQ(jbp.ally_points[static_cast<std::size_t>(i)].x, 495 - 10 * i);
        EXPECT_EQ(jbp.ally_points[static_cast<std::size_t>(i)].y, 465 - 15 * i);
    }
    EXPECT_EQ(jbp.pixels[static_cast<std::size_t>(10 * 640 + 100)], ((96 >> 3) << 11) | ((40 >> 2) << 5) | (8 >> 3));
    // Saved and read back, the same bytes.
    ASSERT_TRUE(jbp_write("again.jbp", jbp));
    EXPECT_EQ(pf::file_read_all("again.jbp").value_or(""), b);
    // The battle's reader takes the composer's points.
    pf::DisplayRef dd = surf_create_dd(pf::kNoWindow);
    std::array<pf::Point, 8> left{}, right{};
    ASSERT_TRUE(jbped_load_for_battle(dd.get(), "meadow.jbp", &left, &right));
    EXPECT_EQ(left[7].x, 215);
    EXPECT_EQ(left[7].y, 360);
    EXPECT_EQ(right[7].x, 425);
}

TEST_F(Jbped, dragging_a_box_moves_the_two_sides_mirrored) {
    with_composer([&](pf::Hwnd d) {
        load_bmp(d, "back.bmp");
        drag(d, {140, 460}, {170, 480});  // left box 1 spans 120..170 x 457..465
        EXPECT_EQ(pf::get_dlg_item_text(d, kJbpedLeft), "150");
        EXPECT_EQ(pf::get_dlg_item_text(d, kJbpedRight), "490");
        EXPECT_EQ(pf::get_dlg_item_text(d, kJbpedBase), "500");
        drag(d, {300, 100}, {400, 200});  // off every box: nothing
        save(d, "moved.jbp");
    });
    JbpFile jbp;
    ASSERT_EQ(jbp_read("moved.jbp", &jbp), RegRead::ok);
    EXPECT_EQ(jbp.composer[kJbpValLeftStart], 150);
    EXPECT_EQ(jbp.composer[kJbpValRightStart], 490);
    EXPECT_EQ(jbp.composer[kJbpValBaseLine], 500);
    EXPECT_EQ(jbp.enemy_points[0].x, 175);
    EXPECT_EQ(jbp.enemy_points[0].y, 485);
    EXPECT_EQ(jbp.ally_points[0].x, 465);
}

TEST_F(Jbped, a_loaded_background_takes_its_boxes_from_its_five_values) {
    JbpFile jbp;
    jbp.pixels.assign(640 * 480, 0x07E0);
    jbp.composer = {640, 480, 20, 10, 400, 100, 540, 1};
    jbp.enemy_points[0] = {1, 1};  // disagrees with the values: not used
    ASSERT_TRUE(jbp_write("stored.jbp", jbp));
    std::string short_file = jbp_bytes(jbp);
    short_file.resize(short_file.size() - 2);
    pf::file_write_replace("short.jbp", short_file);
    with_composer([&](pf::Hwnd d) {
        testkit::answer_open(full("stored.jbp"));
        ASSERT_TRUE(pf::act_click_id(d, kJbpedLoad));
        EXPECT_EQ(pf::get_dlg_item_text(d, kJbpedXStep), "20");
        EXPECT_EQ(pf::get_dlg_item_text(d, kJbpedYType), "10");
        EXPECT_EQ(pf::is_dlg_button_checked(d, kJbpedShowChars), pf::BST_CHECKED);
        const std::size_t beeps = pf::beep_log().size();
        testkit::answer_open(full("short.jbp"));
        ASSERT_TRUE(pf::act_click_id(d, kJbpedLoad));  // too short for its picture: refused first
        EXPECT_EQ(pf::beep_log().size(), beeps + 1);
        EXPECT_EQ(jbp_layout.x_step, 20);
        save(d, "resaved.jbp");
        // Steps 0 and 0 stack a side's boxes on place 1's.
        pf::set_dlg_item_text(d, kJbpedXType, "0");
        pf::set_dlg_item_text(d, kJbpedYType, "0");
        ASSERT_TRUE(pf::act_click_id(d, kJbpedApply));
        for (const pf::Rect& r : jbp_layout.left) EXPECT_EQ(r.left, jbp_layout.left[0].left);
        testkit::answer_message(pf::IDYES);
        ASSERT_TRUE(pf::act_click_id(d, kJbpedReset));
        EXPECT_EQ(last_box_text(), "초기값으로 바꿀까요?");
        EXPECT_EQ(jbp_layout.left[7].left, 190);
    });
    JbpFile back;
    ASSERT_EQ(jbp_read("resaved.jbp", &back), RegRead::ok);
    EXPECT_EQ(back.enemy_points[0].x, 125);  // left 100..150
    EXPECT_EQ(back.enemy_points[0].y, 390);
    EXPECT_EQ(back.enemy_points[1].x, 145);
    EXPECT_EQ(back.ally_points[1].x, 495);
    EXPECT_EQ(back.pixels[5], 0x07E0);
    EXPECT_EQ(back.composer[kJbpValShowChars], 1);
}

TEST_F(Jbped, a_picture_of_another_size_is_refused) {
    write_bmp("tall.bmp", 640, 479, sky);
    with_composer([&](pf::Hwnd d) {
        testkit::answer_open(full("tall.bmp"));
        testkit::answer_message(pf::IDOK);
        ASSERT_TRUE(pf::act_click_id(d, kJbpedLoadBmp));
        EXPECT_EQ(last_box_text(), "배경그림은 640X480의 해상도를 가져야 합니다.");
        EXPECT_FALSE(jbped_ed.background);
    });
}

TEST_F(Jbped, its_place_sprites_are_its_own_and_closing_frees_only_them) {
    pf::file_write_replace("mkb.spr", testkit::sprite_file_bytes(testkit::simple_sprite(16, 20, 30)));
    pf::file_write_replace("other.spr", testkit::sprite_file_bytes(testkit::simple_sprite(2, 8, 8)));
    pf::DisplayRef dd = surf_create_dd(pf::kNoWindow);
    const std::int32_t other = spr_load(dd.get(), "other.spr", surf_create_sysmem);
    ASSERT_GE(other, 0);
    with_composer([&](pf::Hwnd d) {
        EXPECT_GE(jbped_ed.place_sprite, 0);
        EXPECT_NE(jbped_ed.place_sprite, other);
        load_bmp(d, "back.bmp");
        ASSERT_TRUE(pf::act_click_id(d, kJbpedShowChars));  // drawn beside the boxes
    });
    EXPECT_TRUE(spr_obj_used(other));  // the other editors' sprite is still there
    EXPECT_EQ(spr_find_by_name("mkb.spr"), -1);
}

TEST_F(Jbped, the_file_box_previews_a_background_and_refuses_a_foreign_file) {
    JbpFile jbp;
    jbp.pixels.assign(640 * 480, 0x001F);
    ASSERT_TRUE(jbp_write("blue.jbp", jbp));
    pf::file_write_replace("foreign.jbp", std::string(700000, 'x'));
    pf::DisplayRef dd = surf_create_dd(pf::kNoWindow);
    ASSERT_NE(pbox_readers().picture[kPreviewJbp], nullptr);
    pf::SurfaceRef s = pbox_readers().picture[kPreviewJbp](dd.get(), "blue.jbp");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->width(), 640);
    EXPECT_EQ(mediatest::surface_pixels(s.get())[1000], 0x001F);
    EXPECT_FALSE(jbped_load_preview(dd.get(), "foreign.jbp"));
    EXPECT_FALSE(jbped_load_preview(dd.get(), "missing.jbp"));
}

}  // namespace
