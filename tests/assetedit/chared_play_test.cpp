// A designer's whole path through the character editor on the sample project: a new
// player named, its profile, stats, a walk keyword with its clip and its base form filled
// in, the package saved over the sample hero's, and a test play walking it on its key.
#include <gtest/gtest.h>

#include "assetedit/chared.h"
#include "assetedit/ckey.h"
#include "assetedit/ckw.h"
#include "assetedit/inj.h"
#include "assetedit/mat.h"
#include "assetedit/sif.h"
#include "media/surf.h"
#include "platform/dinput.h"
#include "runtime/chartype.h"
#include "runtime/chp.h"
#include "runtime/clip.h"
#include "runtime/depth.h"
#include "runtime/fchar.h"
#include "runtime/field.h"
#include "runtime/fmotion.h"
#include "runtime/fmove.h"
#include "runtime/fobj.h"
#include "runtime/game.h"
#include "runtime/game_motion.h"
#include "runtime/jobreg.h"
#include "runtime/mad.h"
#include "runtime/maded_grid.h"
#include "runtime/objpanel.h"
#include "runtime/sinreg.h"
#include "tests/assetedit/chared_fixture.h"
#include "tests/runtime/sample_fixture.h"

#ifdef QV_MAKE_SAMPLE_PROGRAM

namespace {

pf::Lresult field_window_proc(pf::Hwnd w, std::uint32_t m, pf::Wparam wp, pf::Lparam lp) {
    return pf::def_window_proc(w, m, wp, lp);
}

std::vector<std::int32_t> walk_x;

void hold_right(int frame) {
    if (frame == 1) pf::input_key(pf::SC_RIGHT, true);
    std::int32_t x = 0, y = 0;
    fchar_get_pos(field_get_player(), x, y);
    walk_x.push_back(x);
    if (frame == 40) {
        pf::input_key(pf::SC_RIGHT, false);
        game_request_quit();
    }
}

class CharedPlayTest : public chartest::CharPageTest {
protected:
    void SetUp() override {
        CharPageTest::SetUp();
        rttest::make_sample_project(project());
        field_hooks_reset();
        field_set_ddraw(surf_create_dd(pf::kNoWindow));
        maded_grid_init();
        field_model = FieldModel{};
        fobj_reset_all();
        game_hooks_reset();
        game_set_speed(100);
        chartype_table_init();
        clip_table_init();
        fchar_table_init();
    }
    void TearDown() override {
        game_hooks_reset();
        move_hooks_reset();
        fmotion_hooks_reset();
        jobreg_hooks() = JobregHooks{};
        fchar_release_all();
        chartype_clear_all();
        clip_free_all();
        objpanel_clear();
        fobj_reset_all();
        field_model = FieldModel{};
        maded_grid_free();
        field_set_ddraw(nullptr);
        field_hooks_reset();
        sinreg_clear();
        CharPageTest::TearDown();
    }
};

TEST_F(CharedPlayTest, a_new_player_made_in_the_editor_walks_in_the_sample) {
    // The eight walks a player needs, as the sample's clips and keys have them.
    struct Walk {
        const char* keyword;
        const char* clip;
        std::int32_t key, control_key;
    };
    const Walk walks[] = {{"UP-WALK", "up", pf::SC_UP, 0},           {"DOWN-WALK", "down", pf::SC_DOWN, 0},
                          {"LEFT-WALK", "left", pf::SC_LEFT, 0},     {"RIGHT-WALK", "right", pf::SC_RIGHT, 0},
                          {"UL-WALK", "ul", pf::SC_UP, pf::SC_LEFT}, {"UR-WALK", "ur", pf::SC_UP, pf::SC_RIGHT},
                          {"DL-WALK", "dl", pf::SC_DOWN, pf::SC_LEFT}, {"DR-WALK", "dr", pf::SC_DOWN, pf::SC_RIGHT}};
    CommonKeywordTable common;
    for (int i = 0; i < 8; ++i) common[static_cast<std::size_t>(i)] = {walks[i].keyword, walks[i].key, walks[i].control_key};
    ASSERT_TRUE(pf::file_write_replace(kCkeyFileName, comkey_file_bytes(common)));
    run_editor("캐릭터 에디터", [] { chared_open(); return 0; },
               [&](pf::Hwnd d) {
                   EXPECT_TRUE(pf::act_type(pf::get_dlg_item(d, kCharedNameField), "runner"));
                   with_window("인적사항", [&] { click(d, kCharedProfile); }, [&](pf::Hwnd p) {
                       EXPECT_TRUE(pf::act_type(pf::get_dlg_item(p, kInjName), "달리기"));
                   });
                   with_window("캐릭터 능력치입력", [&] { click(d, kCharedStats); }, [&](pf::Hwnd p) {
                       pf::set_window_text(pf::get_dlg_item(p, sif_cell_id(0, 0)), "");
                       EXPECT_TRUE(pf::act_type(pf::get_dlg_item(p, sif_cell_id(0, 0)), "150"));
                   });
                   with_window("캐릭터 키워드", [&] { click(d, kCharedKeywords); }, [&](pf::Hwnd p) {
                       for (int i = 0; i < 8; ++i) {
                           with_window("공용키워드 선택", [&] { click(p, ckw_take_id(i)); },
                                       [&](pf::Hwnd picker) { click(picker, ckey_pick_number_id(i)); });
                           testkit::answer_open(full(std::string("hero/") + walks[i].clip + ".chr"));
                           click(p, ckw_choose_id(i));
                       }
                       EXPECT_EQ(text(p, ckw_clip_id(3)), "hero\\right.chr");
                   });
                   with_window("동작일치", [&] { click(d, kCharedMotionMatch); }, [&](pf::Hwnd p) {
                       testkit::answer_open(full("hero/stand.chr"));
                       click(p, mat_choose_id(0));
                   });
                   pf::file_delete("hero\\hero.chp");
                   testkit::answer_save(full("hero/hero.chp"));
                   click(d, kCharedSave);
               },
               [](pf::Hwnd d) {
                   if (pf::is_window(d)) pf::send_message(d, pf::WM_CLOSE, 0, 0);
               });
    CharType type;
    ASSERT_EQ(chp_read("hero\\hero.chp", type), ChpError::none);
    EXPECT_EQ(type.person_name, "달리기");
    EXPECT_EQ(type.abilities[0][0], 150);
    ASSERT_EQ(type.keywords.size(), 8u);
    EXPECT_EQ(type.keywords[3].key, pf::SC_RIGHT);
    EXPECT_GE(type.base_clip, 0);
    chartype_release(type);

    pf::register_class(pf::WndClass{"qv-chared-play", field_window_proc});
    const pf::Hwnd window = pf::create_window(0, "qv-chared-play", "게임 마당", pf::WS_OVERLAPPEDWINDOW | pf::WS_VISIBLE,
                                              pf::Rect{10, 20, 710, 520}, 0);
    ASSERT_EQ(mad_load("field1.mad"), 1);
    ASSERT_EQ(game_place_env_player(), 1);
    game_motion_install();
    depth_install_game_hooks();
    walk_x.clear();
    game_hooks().after_frame = hold_right;
    ASSERT_EQ(game_run_test_play(window), 1);
    ASSERT_GE(walk_x.size(), 40u);
    EXPECT_GT(walk_x.back(), walk_x.front() + 20) << "the player walked right on its key";
}

}  // namespace

#endif
