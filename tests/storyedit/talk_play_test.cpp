// The talk editors end to end: a dialogue and the sample guard's talk table written in the
// two editors are what test play plays when the hero touches the guard, and a talk box cut
// in the talk box editor is the box his talk is shown in, his face on its left character mark.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "media/fx16.h"
#include "platform/ctl.h"
#include "platform/dinput.h"
#include "platform/dlg.h"
#include "platform/file.h"
#include "platform/inject.h"
#include "platform/msgbox.h"
#include "platform/restpl.h"
#include "platform/wnd.h"
#include "runtime/chartype.h"
#include "runtime/clip.h"
#include "runtime/fchar.h"
#include "runtime/field.h"
#include "runtime/fmove.h"
#include "runtime/game.h"
#include "runtime/inv.h"
#include "runtime/jobreg.h"
#include "runtime/mad.h"
#include "runtime/sinreg.h"
#include "runtime/talk.h"
#include "runtime/talkfile.h"
#include "shell/app_dispatch.h"
#include "shell/app_hooks.h"
#include "shell/pbox.h"
#include "storyedit/story_install.h"
#include "storyedit/tboxed.h"
#include "storyedit/vtked.h"
#include "storyedit/vtted.h"
#include "tests/storyedit/story_fixture.h"
#include "tests/testkit/sample_play.h"
#include "tests/testkit/sprite_writer.h"
#include "tests/testkit/ui.h"

namespace {

struct Seen {
    std::vector<std::vector<std::string>> pages;
    std::vector<int> sides;
    pf::DdFrame first_page;  // the screen as the first page was presented
    pf::DdFrame before_talk;  // the field's last frame before the talk
    int box = -1;             // the talk box current on the first page
    int guard = -1;
    int reached = -1;
    int potions = 0;
};
Seen seen;

int potions() {
    const int slot = inv_find_file("item\\potion.itm");
    return slot < 0 ? 0 : inv_table[static_cast<std::size_t>(slot)].carried;
}

void read_page(const std::vector<std::string>& lines, int side, int) {
    if (seen.pages.empty()) {
        seen.first_page = pf::dd_exclusive_frame();
        seen.box = tbox_get_current();
    }
    seen.pages.push_back(lines);
    seen.sides.push_back(side);
    pf::input_key(pf::SC_RETURN, true);
    pf::input_key(pf::SC_RETURN, false);
}

// Walks the hero left to the guard and touches him until the talk has given the item.
void walk_and_touch(int frame) {
    const Fchar* hero = fchar_at(field_get_player());
    if (frame == 1) {
        char name[] = "npc\\guard.chp";
        seen.guard = fchar_find_by_name(name);
        pf::input_key(pf::SC_LEFT, true);
    }
    if (seen.reached < 0 && hero && hero->x <= 236) {
        seen.reached = frame;
        pf::input_key(pf::SC_LEFT, false);
    }
    if (seen.reached >= 0 && !game_talk_armed() && seen.pages.empty() && (frame - seen.reached) % 10 == 1) {
        seen.before_talk = pf::dd_exclusive_frame();
        move_hooks().arm_npc_talk(seen.guard, field_get_player());
    }
    seen.potions = potions();
    if (seen.potions > 0 || !seen.pages.empty() || frame == 300) game_request_quit();
}

class TalkPlay : public testkit::SamplePlayTest {
protected:
    void SetUp() override {
        SamplePlayTest::SetUp();
        make_sample_with_resources();
        storyedit_install();
        vtked_ed = DialogueEditor{};
        vtted_ed = TalkTableEditor{};
        talk_folders = TalkFolders{};
        seen = Seen{};
    }
    void TearDown() override {
        talk_hooks_reset();
        move_hooks_reset();
        jobreg_hooks() = JobregHooks{};
        vtked_ed = DialogueEditor{};
        vtted_ed = TalkTableEditor{};
        app_register_editor(AppEditor::tbox, AppEditorOps{});
        tboxed_reset();
        tboxed.dd.reset();
        app_hooks() = AppHooks{};
        pbox_readers() = PboxReaders{};
        SamplePlayTest::TearDown();
    }
    std::string full(const std::string& rel) const { return (project() / rel).string(); }
};

TEST_F(TalkPlay, a_dialogue_named_as_the_guards_first_talk_plays_and_gives_its_item) {
    bool wrote_dialogue = false;
    testkit::when_window(kVtkedCaption, [&](pf::Hwnd d) {
        pf::act_click_id(d, kVtkedRowIds[0].speaker);  // "상대"
        pf::set_dlg_item_text(d, kVtkedRowIds[0].text, "이 물약을 가져가게.");
        pf::set_dlg_item_text(d, kVtkedRowIds[0].face, "기본");
        pf::act_click_id(d, kVtkedRowIds[1].speaker);
        pf::set_dlg_item_text(d, kVtkedRowIds[1].text, "ITEM_JUDA item\\potion.itm");
        testkit::answer_save(full("talk/gift.vtk"));
        testkit::answer_message(pf::IDOK);
        wrote_dialogue = vtk_save(d) == 1;
        pf::act_click_id(d, kVtkedOk);
    });
    vtked_open(0);
    ASSERT_TRUE(wrote_dialogue);

    bool wrote_table = false;
    testkit::when_window(kVttedCaption, [&](pf::Hwnd d) {
        testkit::answer_open(full("talk/guard.vtt"));
        ASSERT_EQ(vtt_load(d), 1);
        testkit::answer_open(full("talk/gift.vtk"));
        pf::act_click_id(d, 2305);  // the first talk's "..."
        EXPECT_EQ(pf::get_dlg_item_text(d, 2304), "talk\\gift.vtk");
        testkit::answer_save(full("talk/guard.vtt"));
        testkit::answer_message(pf::IDYES);  // replace the sample's table
        wrote_table = vtt_save(d) == 1;
        pf::act_click_id(d, kVttedCancel);
    });
    vtted_open(0);
    ASSERT_TRUE(wrote_table);

    ASSERT_EQ(mad_load("field1.mad"), 1);
    ASSERT_EQ(game_place_env_player(), 1);
    talk_hooks().page_presented = read_page;
    game_hooks().after_frame = walk_and_touch;
    const int before = potions();
    ASSERT_EQ(game_run_test_play(window), 1);
    ASSERT_GE(seen.reached, 0) << "the hero never reached the guard";
    ASSERT_FALSE(seen.pages.empty());
    EXPECT_EQ(seen.pages[0], (std::vector<std::string>{"이 물약을 가져가게."}));
    EXPECT_EQ(seen.potions, before + 1);
}

}  // namespace

namespace {

// The sample's guard is given a talk face of 140 x 140 distinct pixels ("기본", the face a
// talk starts with); its pixel (x, y) is kFaceSeed + 140 * y + x.
constexpr std::uint16_t kFaceSeed = 7;

std::uint16_t rgb565(const std::array<std::uint8_t, 3>& c) {
    return static_cast<std::uint16_t>((c[0] >> 3) << 11 | (c[1] >> 2) << 5 | c[2] >> 3);
}

// A left-button press and release at a point of the talk box dialog's preview.
void click_preview(pf::Hwnd d, pf::Point from, pf::Point to) {
    storytest::drag_picture(d, kTboxedPreviewDx, kTboxedPreviewDy, from, to);
}

TEST_F(TalkPlay, a_box_cut_in_the_talk_box_editor_shows_the_guards_talk_with_his_face_on_the_left_mark) {
    // A 560 x 240 panel on black: a 4-pixel light frame around a dark blue fill.
    constexpr int kW = 560, kH = 240, kFrame = 4;
    const std::array<std::uint8_t, 3> frame{200, 200, 232}, fill{16, 32, 128};
    testkit::BmpPicture bmp;
    bmp.width = 600;
    bmp.height = 280;
    bmp.bits = 24;
    for (int y = 0; y < bmp.height; ++y)
        for (int x = 0; x < bmp.width; ++x) {
            const int px = x - 20, py = y - 20;
            const bool inside = px >= 0 && px < kW && py >= 0 && py < kH;
            const bool edge = px < kFrame || py < kFrame || px >= kW - kFrame || py >= kH - kFrame;
            bmp.rgb.push_back(!inside ? std::array<std::uint8_t, 3>{0, 0, 0} : edge ? frame : fill);
        }
    pf::file_write_replace("panel.bmp", testkit::bmp_file_bytes(bmp));

    constexpr int kLevel = 64;
    bool edited = false;
    testkit::when_window("대화박스", [&](pf::Hwnd d) {
        pf::act_click_id(d, tboxed_number_id(0));  // the box test play starts with
        ASSERT_EQ(tbox_load_bmp("panel.bmp"), 1);
        if (tboxed.boxes[0].used) testkit::answer_message(pf::IDYES);  // replace the sample's box
        ASSERT_EQ(tbox_cut(0, 0, 599, 279), 1);
        ASSERT_EQ(tboxed.boxes[0].width, kW);
        ASSERT_EQ(tboxed.boxes[0].height, kH);
        pf::act_click_id(d, kTboxedPickColour);
        click_preview(d, {300, 60}, {300, 60});
        EXPECT_EQ(tboxed.boxes[0].key, rgb565(fill));
        pf::send_message(d, pf::WM_HSCROLL, pf::make_wparam(pf::SB_THUMBPOSITION, kLevel),
                         static_cast<pf::Lparam>(pf::get_dlg_item(d, kTboxedLevelBar)));
        EXPECT_EQ(tboxed.boxes[0].level, kLevel);
        // The left character mark, where the fields say it stands, dragged to (30, 120); the
        // right one follows in y.
        const pf::Point mark{std::atoi(pf::get_dlg_item_text(d, tboxed_x_id(kMarkLeftChar)).c_str()),
                             std::atoi(pf::get_dlg_item_text(d, tboxed_y_id(kMarkLeftChar)).c_str())};
        click_preview(d, {mark.x + 5, mark.y + 5}, {35, 125});
        EXPECT_EQ(tboxed.boxes[0].points[kMarkLeftChar].x, 30);
        EXPECT_EQ(tboxed.boxes[0].points[kMarkLeftChar].y, 120);
        EXPECT_EQ(tboxed.boxes[0].points[kMarkRightChar].y, 120);
        edited = pf::act_click_id(d, kTboxedSave) && pf::file_exists("talkbox\\box0.16i");
        pf::act_click_id(d, kTboxedOk);
    });
    app_dispatch_command(pf::kNoWindow, kCmdTalkBox, 0);
    ASSERT_TRUE(edited);
    EXPECT_EQ(tbox_get_hwnd(), pf::kNoWindow);

    ASSERT_EQ(mad_load("field1.mad"), 1);
    ASSERT_EQ(game_place_env_player(), 1);
    const int guard_type = chartype_find("npc\\guard.chp");
    ASSERT_GE(guard_type, 0);
    testkit::SprFileLayout face;
    face.frames.resize(1);
    face.frames[0].base = testkit::sprite_layer(kTalkFaceW, kTalkFaceH, kFaceSeed);
    pf::file_write_replace("guard_face.spr", testkit::sprite_file_bytes(face));
    chartype_table[static_cast<std::size_t>(guard_type)].talk_faces = {{"기본", "guard_face.spr"}};

    talk_hooks().page_presented = read_page;
    game_hooks().after_frame = walk_and_touch;
    ASSERT_EQ(game_run_test_play(window), 1);
    ASSERT_GE(seen.reached, 0) << "the hero never reached the guard";
    ASSERT_FALSE(seen.pages.empty());
    EXPECT_EQ(seen.sides[0], kTboxOpponent);
    EXPECT_EQ(seen.box, 0);
    const pf::DdFrame& f = seen.first_page;
    ASSERT_EQ(f.width, 640);
    ASSERT_EQ(f.height, 480);
    ASSERT_EQ(seen.before_talk.pixels.size(), f.pixels.size());
    auto at = [&](int x, int y) { return f.pixels[static_cast<std::size_t>(y * f.width + x)]; };

    // The guard's page is in the top box: centred, 100 pixels down.
    const int left = (640 - kW) / 2, top = 100;
    int frame_wrong = 0, frame_seen = 0;
    for (int y = kFrame; y < kH; ++y)
        for (int x : {0, 1, kW - 2, kW - 1}) {
            ++frame_seen;
            frame_wrong += at(left + x, top + y) != rgb565(frame);
        }
    for (int x = 0; x < kW; ++x) {
        ++frame_seen;
        frame_wrong += at(left + x, top + kH - 1) != rgb565(frame);
    }
    EXPECT_EQ(frame_wrong, 0) << "of " << frame_seen << " frame pixels";
    // The fill is the key: blended over the field at the level.
    for (pf::Point p : {pf::Point{300, 60}, pf::Point{500, 150}, pf::Point{100, 20}}) {
        std::uint16_t expect = seen.before_talk.pixels[static_cast<std::size_t>((top + p.y) * 640 + left + p.x)];
        std::uint16_t key = rgb565(fill);
        fx16_buf_keyed_blend(Pixels16{&expect, 2, 1, 1}, 0, 0, Pixels16{&key, 2, 1, 1}, key, kLevel);
        EXPECT_EQ(at(left + p.x, top + p.y), expect) << p.x << ", " << p.y;
        EXPECT_NE(at(left + p.x, top + p.y), key);
    }
    // The face's bottom-left corner stands on the left character mark's: (30, 120 + 50).
    const int face_x = left + 30, face_y = top + 170 - kTalkFaceH;
    int face_wrong = 0;
    for (int y = 0; y < kTalkFaceH; ++y)
        for (int x = 0; x < kTalkFaceW; ++x)
            face_wrong += at(face_x + x, face_y + y) != static_cast<std::uint16_t>(kFaceSeed + kTalkFaceW * y + x);
    EXPECT_EQ(face_wrong, 0) << "of " << kTalkFaceW * kTalkFaceH << " face pixels";
}

}  // namespace
