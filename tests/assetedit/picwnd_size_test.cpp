// Each editor's picture window and its dialog are minimised and restored together, whichever
// of the two the person minimised or restored, and when the main strip passes on its own
// minimise or restore (a WM_SIZE sent to the picture window); the black sprite editor takes
// the composer it opened along.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "assetedit/bsped.h"
#include "assetedit/itemimg.h"
#include "assetedit/motion.h"
#include "assetedit/osced.h"
#include "assetedit/sprmk.h"
#include "assetedit/ssp.h"
#include "platform/ctl.h"
#include "platform/msg.h"
#include "platform/wnd.h"
#include "registry/itemmk.h"
#include "tests/assetedit/editor_fixture.h"
#include "tests/testkit/ui.h"

namespace {

// What minimises and restores one of the pair.
struct Way {
    const char* name;
    std::function<void(pf::Hwnd dialog, pf::Hwnd picture)> minimise, restore;
};

const Way kWays[] = {
    {"the dialog, by the person", [](pf::Hwnd d, pf::Hwnd) { pf::show_window(d, pf::SW_MINIMIZE); },
     [](pf::Hwnd d, pf::Hwnd) { pf::show_window(d, pf::SW_RESTORE); }},
    {"the picture window, by the person", [](pf::Hwnd, pf::Hwnd p) { pf::show_window(p, pf::SW_MINIMIZE); },
     [](pf::Hwnd, pf::Hwnd p) { pf::show_window(p, pf::SW_RESTORE); }},
    {"the main strip's message", [](pf::Hwnd, pf::Hwnd p) { pf::send_message(p, pf::WM_SIZE, pf::SIZE_MINIMIZED, 0); },
     [](pf::Hwnd, pf::Hwnd p) { pf::send_message(p, pf::WM_SIZE, pf::SIZE_RESTORED, 0); }},
};

class PictureWindowSize : public assettest::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        motion_ed = MotionEditor{};
        motion_pic = MotionPicture{};
        osced = OscedState{};
        osced_hooks() = OscedHooks{};
    }
    void TearDown() override {
        motion_ed = MotionEditor{};
        motion_pic = MotionPicture{};
        osced = OscedState{};
        uninstall();
        EditorTest::TearDown();
    }
    // Every way on the pair: both minimised, then both back.
    static void expect_together(pf::Hwnd dialog, pf::Hwnd picture) {
        ASSERT_TRUE(pf::is_window(dialog));
        ASSERT_TRUE(pf::is_window(picture));
        for (const Way& w : kWays) {
            SCOPED_TRACE(w.name);
            w.minimise(dialog, picture);
            EXPECT_TRUE(pf::is_iconic(dialog));
            EXPECT_TRUE(pf::is_iconic(picture));
            w.restore(dialog, picture);
            EXPECT_FALSE(pf::is_iconic(dialog));
            EXPECT_FALSE(pf::is_iconic(picture));
        }
    }
};

// The editors whose dialog runs modally beside its picture window.
struct ModalEditor {
    const char* name;
    const char* caption;
    std::function<void()> open;
    pf::Hwnd (*picture)();
    std::function<void(pf::Hwnd)> close;
};

TEST_F(PictureWindowSize, each_picture_window_and_its_dialog_minimise_and_restore_together) {
    const ModalEditor editors[] = {
        {"item", "아이템 만들기", [] { itemimg_open(pf::kNoWindow); }, itemimg_get_hwnd,
         [](pf::Hwnd d) { pf::act_click_id(d, kItemmkOk); }},
        {"motion", kMotionDialogCaption, [] { motion_open(0); }, motion_get_hwnd,
         [](pf::Hwnd d) {
             motion_ed.changed = 0;
             pf::act_click_id(d, kMotionOk);
         }},
        {"selected sprite", kSspDialogCaption, [] { ssp_open(0); }, ssp_get_hwnd,
         [](pf::Hwnd d) { pf::act_click_id(d, kSspOk); }},
    };
    for (const ModalEditor& e : editors) {
        SCOPED_TRACE(e.name);
        run_editor(e.caption, [&] { e.open(); return 0; },
                   [&](pf::Hwnd d) { expect_together(d, e.picture()); },
                   [&](pf::Hwnd d) {
                       if (pf::is_window(d)) e.close(d);
                   });
        EXPECT_EQ(e.picture(), pf::kNoWindow);
    }
}

TEST_F(PictureWindowSize, the_object_editors_image_window_and_dialog_minimise_and_restore_together) {
    osced_open();
    testkit::pump();
    expect_together(osced.dialog, osced.picture_wnd);
    osced.changed = 0;
    if (osced.picture_wnd) pf::send_message(osced.picture_wnd, pf::WM_CLOSE, 0, 0);
}

// The composer opened from the black sprite editor: its pair goes together, and with the
// black sprite editor minimised or restored (by the person or the main strip).
TEST_F(PictureWindowSize, the_composer_goes_with_its_pair_and_with_the_black_sprite_editor_that_opened_it) {
    bool ran = false;
    testkit::when_window(kBspedDialogCaption, [&](pf::Hwnd b) {
        testkit::when_window(kSprmkDialogCaption, [&](pf::Hwnd c) {
            ran = true;
            expect_together(c, sprmk_get_hwnd());
            for (const bool by_strip : {false, true}) {
                SCOPED_TRACE(by_strip ? "the main strip's message" : "by the person");
                if (by_strip) pf::send_message(b, pf::WM_SIZE, pf::SIZE_MINIMIZED, 0);
                else pf::show_window(b, pf::SW_MINIMIZE);
                EXPECT_TRUE(pf::is_iconic(b));
                EXPECT_TRUE(pf::is_iconic(c));
                EXPECT_TRUE(pf::is_iconic(sprmk_get_hwnd()));
                if (by_strip) pf::send_message(b, pf::WM_SIZE, pf::SIZE_RESTORED, 0);
                else pf::show_window(b, pf::SW_RESTORE);
                EXPECT_FALSE(pf::is_iconic(b));
                EXPECT_FALSE(pf::is_iconic(c));
                EXPECT_FALSE(pf::is_iconic(sprmk_get_hwnd()));
            }
            if (sprmk_get_dialog()) pf::act_click_id(c, kSprmkOk);
        });
        pf::act_click_id(b, kBspedCompose);
        if (bsped_get_hwnd()) pf::act_click_id(b, kBspedCancel);
    });
    bsped_open(0);
    EXPECT_TRUE(ran);
}

}  // namespace
