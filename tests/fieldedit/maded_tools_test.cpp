// Dialog 143 "마당 도구들": which control ends it and with what, the disabled and hidden
// controls, the map tool it leaves, the options and the toolbar buttons that follow them,
// and the whole-field preview's refusals.
#include <gtest/gtest.h>

#include <functional>

#include "platform/msgbox.h"
#include "shell/toolbar.h"
#include "tests/fieldedit/fe_fixture.h"

namespace {

using fetest::FieldEditTest;

class MapToolDialogTest : public FieldEditTest {
protected:
    void SetUp() override {
        FieldEditTest::SetUp();
        open();
    }
    // Runs the dialog; during gets it once it is up. A dialog still open afterwards is
    // closed. The dialog's result.
    std::intptr_t run(const std::function<void(pf::Hwnd)>& during) {
        bool seen = false;
        testkit::when_window(kMapToolDialogTitle, [&](pf::Hwnd dlg) {
            seen = true;
            during(dlg);
            still_open_ = pf::dialog_is_modal(dlg);
            if (still_open_) pf::send_message(dlg, pf::WM_CLOSE, 0, 0);
        });
        const std::intptr_t r = maded_show_tools();
        EXPECT_TRUE(seen);
        return r;
    }
    static int checked(pf::Hwnd dlg, int id) { return edu_is_dlg_checked(dlg, id); }
    bool still_open_ = false;
};

TEST_F(MapToolDialogTest, each_control_ends_it_or_keeps_it_open) {
    static int hidden = 0, shown = 0;
    maded_hooks().fobj_hide_all = [] { ++hidden; };
    maded_hooks().fobj_show_all = [] { ++shown; };
    struct Case {
        int id;
        bool ends;
        int tool_after;  // the map tool afterwards
    };
    const Case cases[] = {
        {kToolErase, true, kToolErase},
        {kToolObjectPlace, true, kToolObjectPlace},
        {kToolObjectHideAll, true, kToolObjectHideAll},
        {kToolObjectShowAll, true, kToolObjectShowAll},
        {kToolObjectEdit, true, kToolObjectEdit},
        {kToolWholeSelect, true, kToolWholeSelect},
        {kMapToolOk, true, kToolWholeSelect},
        {kCmdObjectPanel, false, kToolWholeSelect},
        {kOptionGrid, true, kToolWholeSelect},
    };
    for (const Case& c : cases) {
        const std::intptr_t r = run([&](pf::Hwnd dlg) { EXPECT_TRUE(pf::act_click_id(dlg, c.id)) << c.id; });
        EXPECT_EQ(!still_open_, c.ends) << c.id;
        EXPECT_EQ(r, c.ends ? c.id : 0) << c.id;
        EXPECT_EQ(maded.map_tool, c.tool_after) << c.id;
    }
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(shown, 1);
}

TEST_F(MapToolDialogTest, shows_only_the_chosen_tool_checked_and_its_disabled_controls) {
    maded.map_tool = kToolObjectMove;
    run([](pf::Hwnd dlg) {
        for (const MapToolEntry& e : kMapTools) {
            if (e.kind != MapToolKind::tool) continue;
            EXPECT_EQ(checked(dlg, e.id), e.id == kToolObjectMove ? 1 : 0) << e.id;
        }
        EXPECT_EQ(checked(dlg, kOptionGrid), 1);
        EXPECT_EQ(checked(dlg, kOptionGameView), 0);
        EXPECT_FALSE(pf::is_window_enabled(pf::get_dlg_item(dlg, kToolOneColour)));
        EXPECT_FALSE(pf::is_window_enabled(pf::get_dlg_item(dlg, kOptionMapMovable)));
        const pf::Hwnd preview = pf::get_dlg_item(dlg, kCmdWholePreview);
        EXPECT_FALSE(pf::is_window_enabled(preview));
        EXPECT_FALSE(pf::is_window_visible(preview));
        EXPECT_TRUE(pf::is_window_enabled(pf::get_dlg_item(dlg, kToolErase)));
    });
}

TEST_F(MapToolDialogTest, options_apply_at_once_and_the_toolbar_follows) {
    run([](pf::Hwnd dlg) { pf::act_click_id(dlg, kOptionGrid); });
    EXPECT_EQ(maded.grid, 0);
    EXPECT_FALSE(toolbar_is_grid());
    run([](pf::Hwnd dlg) { pf::act_click_id(dlg, kOptionGameView); });
    EXPECT_EQ(maded.game_view, 1);
    EXPECT_TRUE(toolbar_is_gameview());
    EXPECT_EQ(maded_get_view_mode(), 1);
    // The toolbar's own buttons set the same flags.
    ASSERT_TRUE(pf::act_toolbar_click(toolbar_get_field(), kMadBtnGrid));
    testkit::pump();
    EXPECT_EQ(maded.grid, 1);
    // After closing and opening again the toolbar shows the kept flags.
    maded_close();
    open();
    EXPECT_TRUE(toolbar_is_grid());
    EXPECT_TRUE(toolbar_is_gameview());
    run([](pf::Hwnd dlg) {
        EXPECT_EQ(checked(dlg, kOptionGrid), 1);
        EXPECT_EQ(checked(dlg, kOptionGameView), 1);
    });
}

TEST_F(MapToolDialogTest, map_movable_is_toggled_and_ends_the_dialog) {
    run([](pf::Hwnd dlg) { pf::send_message(dlg, pf::WM_COMMAND, kOptionMapMovable, 0); });
    EXPECT_FALSE(still_open_);
    EXPECT_EQ(field_model.map_movement.enabled, 1);
    run([](pf::Hwnd dlg) {
        EXPECT_EQ(checked(dlg, kOptionMapMovable), 1);
        pf::send_message(dlg, pf::WM_COMMAND, kOptionMapMovable, 0);
    });
    EXPECT_EQ(field_model.map_movement.enabled, 0);
}

TEST_F(MapToolDialogTest, the_right_button_of_map_mode_opens_it) {
    bool seen = false;
    testkit::when_window(kMapToolDialogTitle, [&](pf::Hwnd dlg) {
        seen = true;
        pf::act_click_id(dlg, kToolEraseArea);
    });
    pf::send_message(maded.window, pf::WM_RBUTTONDOWN, 0, 0);
    EXPECT_TRUE(seen);
    EXPECT_EQ(maded.map_tool, kToolEraseArea);
    // Not while the left button is held.
    pf::send_message(maded.window, pf::WM_RBUTTONDOWN, pf::MK_LBUTTON, 0);
    EXPECT_EQ(maded.map_tool, kToolEraseArea);
}

TEST_F(MapToolDialogTest, whole_preview_refuses_an_empty_field_and_one_that_fits) {
    maded_cells_clear();
    field_repaint();
    testkit::answer_message(pf::IDOK);
    run([](pf::Hwnd dlg) { pf::send_message(dlg, pf::WM_COMMAND, kCmdWholePreview, 0); });
    EXPECT_TRUE(still_open_);
    EXPECT_TRUE(said("전체맵이 없읍니다"));
    paint_cell(2, 2, fetest::kRed);
    field_repaint();
    testkit::answer_message(pf::IDOK);
    run([](pf::Hwnd dlg) { pf::send_message(dlg, pf::WM_COMMAND, kCmdWholePreview, 0); });
    EXPECT_TRUE(said("현화면으로도 전체맵을 볼수 있읍니다."));
    EXPECT_EQ(maded_whole_preview_exists(), 0);
    // A field larger than the window gets a scaled preview while the dialog runs.
    ASSERT_EQ(fsize_set(120, 120), 1);
    paint_cell(119, 119, fetest::kBlue);
    field_repaint();
    run([](pf::Hwnd dlg) {
        pf::send_message(dlg, pf::WM_COMMAND, kCmdWholePreview, 0);
        EXPECT_EQ(maded_whole_preview_exists(), 1);
        EXPECT_EQ(maded_get_view_mode(), 2);
        std::int32_t w = 0, h = 0;
        ASSERT_EQ(dd_surface_size(maded_whole_preview(), w, h), 1);
        const pf::Rect cr = pf::get_client_rect(maded.window);
        EXPECT_EQ(h, cr.height()) << "the square map fills the client's height";
        EXPECT_EQ(w, cr.height());
    });
    EXPECT_EQ(maded_whole_preview_exists(), 0);
}

}  // namespace
