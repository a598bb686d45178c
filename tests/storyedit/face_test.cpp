// Talk faces: the kind list (ctk.key) with its editor and picker, and a character's faces
// (.ctd) with the registration dialog.
#include "storyedit/face.h"

#include <gtest/gtest.h>

#include "platform/ctl.h"
#include "platform/dlg.h"
#include "shell/app_dispatch.h"
#include "shell/app_hooks.h"
#include "tests/runtime/regfile_fixture.h"
#include "tests/storyedit/story_fixture.h"

namespace {

using regtest::i32;
using regtest::str;

class FaceTest : public storytest::StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        pf::file_create_folder("CETEM00");
    }
    static void with_window(const char* caption, const std::function<void()>& open,
                            const std::function<void(pf::Hwnd)>& body) {
        bool ran = false;
        testkit::when_window(caption, [&](pf::Hwnd w) {
            ran = true;
            body(w);
            if (pf::is_window(w)) pf::send_message(w, pf::WM_CLOSE, 0, 0);
        });
        open();
        EXPECT_TRUE(ran) << testkit::utf8(caption);
    }
    static std::string text(pf::Hwnd d, int id) { return pf::get_dlg_item_text(d, id); }
    static void sprite(const std::string& name, int w, int h) {
        pf::file_write_replace(name, testkit::sprite_file_bytes(testkit::simple_sprite(1, w, h)));
    }
};

TEST_F(FaceTest, kinds_in_slots_1_3_and_7_come_back_as_1_to_3_in_the_picker_too) {
    with_window("대화얼굴종류", [] { face_open(); }, [&](pf::Hwnd d) {
        EXPECT_EQ(face_get_hwnd(), d);
        for (int r : {0, 2, 6}) EXPECT_TRUE(pf::act_type(pf::get_dlg_item(d, face_kind_field_id(r)), "k" + std::to_string(r)));
    });
    EXPECT_EQ(pf::file_read_all(kFaceKindFile).value_or(""), i32(3) + str("k0") + str("k2") + str("k6"));
    with_window("대화얼굴종류", [] { face_pick_kind(pf::kNoWindow); }, [&](pf::Hwnd d) {
        EXPECT_EQ(text(d, face_kind_field_id(1)), "k2");
        EXPECT_FALSE(pf::is_window_enabled(pf::get_dlg_item(d, face_kind_field_id(1))));
        EXPECT_TRUE(pf::act_click_id(d, face_number_id(2)));
    });
    EXPECT_STREQ(face_picked_kind(), "k6");
    pf::file_write_replace(kFaceKindFile, i32(101));
    face_kind_table()[0] = "kept?";
    EXPECT_EQ(ctkkey_read(), 0);
    EXPECT_EQ(face_kind_table()[0], "");
}

// A picker over the open kind editor (as the character editor's faces open one) shows
// the kinds typed there and leaves the editor in place: held for the toolbar's toggle,
// which then closes it and writes what was typed.
TEST_F(FaceTest, a_picker_over_the_kind_editor_keeps_the_editor_and_its_typed_kinds) {
    app_register_editor(AppEditor::face, {[](pf::Hwnd) { face_open(); }, face_get_hwnd, face_close});
    bool ran = false;
    testkit::when_window("대화얼굴종류", [&](pf::Hwnd editor) {
        ran = true;
        ASSERT_TRUE(pf::act_type(pf::get_dlg_item(editor, face_kind_field_id(0)), "typed"));
        with_window("대화얼굴종류", [&] { face_pick_kind(editor); }, [&](pf::Hwnd picker) {
            EXPECT_NE(picker, editor);
            EXPECT_EQ(face_get_hwnd(), editor);
            EXPECT_EQ(text(picker, face_kind_field_id(0)), "typed");
            EXPECT_TRUE(pf::act_click_id(picker, face_number_id(0)));
        });
        EXPECT_STREQ(face_picked_kind(), "typed");
        EXPECT_EQ(face_get_hwnd(), editor);
        EXPECT_EQ(face_kind_table()[0], "typed");
        EXPECT_EQ(text(editor, face_kind_field_id(0)), "typed");
        ASSERT_TRUE(pf::act_type(pf::get_dlg_item(editor, face_kind_field_id(1)), "more"));
        // The toggle posts the close (a second editor would be left unanswered here).
        app_dispatch_command(pf::kNoWindow, kFaceToolbarButton, 0);
    });
    face_open();
    EXPECT_TRUE(ran);
    EXPECT_EQ(face_get_hwnd(), pf::kNoWindow);
    EXPECT_EQ(pf::file_read_all(kFaceKindFile).value_or(""), i32(2) + str("typed") + str("more"));
    app_register_editor(AppEditor::face, AppEditorOps{});
}

TEST_F(FaceTest, faces_must_be_140_by_140_and_are_stored_relative) {
    pf::file_create_folder("face");
    sprite("face\\ok.spr", 140, 140);
    sprite("face\\tall.spr", 140, 141);
    pf::file_write_replace(kFaceKindFile, i32(1) + str("기본"));
    with_window("대화 등록", [] { face_char_open(pf::kNoWindow, "hero"); }, [&](pf::Hwnd d) {
        testkit::answer_open(full("face/tall.spr"));
        testkit::answer_message(pf::IDOK);
        EXPECT_TRUE(pf::act_click_id(d, face_picture_choose_id(0)));
        EXPECT_EQ(last_box_text(), "대화얼굴의 크기는 140*140의 크기를 가져야만 합니다.");
        EXPECT_EQ(text(d, face_picture_field_id(0)), "");
        testkit::answer_open(full("face/ok.spr"));
        EXPECT_TRUE(pf::act_click_id(d, face_picture_choose_id(2)));
        EXPECT_EQ(text(d, face_picture_field_id(2)), "face\\ok.spr");
        with_window("대화얼굴종류", [&] { pf::act_click_id(d, face_number_id(0)); },
                    [](pf::Hwnd picker) { pf::act_click_id(picker, face_number_id(0)); });
        EXPECT_EQ(text(d, face_kind_field_id(0)), "기본");
    });
    const std::string bytes = pf::file_read_all("CETEM00\\hero.ctd").value_or("");
    EXPECT_EQ(bytes, "CTK1.0" + i32(2) + str("기본") + str("") + str("") + str("face\\ok.spr"));
    TalkFaceTable back;
    ASSERT_EQ(ctd_parse(bytes, &back), 1);
    EXPECT_EQ(ctd_file_bytes(back), bytes);
    for (const std::string& bad : {std::string("CTK1.1") + i32(0), "CTK1.0" + i32(51), "CTK1.0" + i32(1) + str("a")})
        EXPECT_EQ(ctd_parse(bad, &back), 0);
}

}  // namespace
