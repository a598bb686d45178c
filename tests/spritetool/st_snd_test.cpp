// The tool's sound start at the exclusive level with its own stream timer, the volume, and
// the WAV box's listen preview.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "media/music.h"
#include "media/snd.h"
#include "platform/commdlg.h"
#include "platform/dlg.h"
#include "platform/dsound.h"
#include "platform/headless/headless_host.h"
#include "platform/mmtimer.h"
#include "platform/restpl.h"
#include "platform/wnd.h"
#include "spritetool/st_snd.h"
#include "tests/platform/snd_fixtures.h"
#include "tests/testkit/testkit.h"
#include "tests/testkit/ui.h"

namespace {

class StSndTest : public testkit::HostTest {
protected:
    void TearDown() override {
        st_snd_stop();
        HostTest::TearDown();
    }
};

TEST_F(StSndTest, starts_exclusive_with_its_own_stream_timer_and_stops_it) {
    ASSERT_EQ(st_snd_start(pf::kNoWindow, 0, 0, 640, 480), 1);
    ASSERT_NE(snd_device(), nullptr);
    EXPECT_EQ(snd_device()->cooperative_level(), pf::SNDSCL_EXCLUSIVE);
    EXPECT_EQ(st_music_timer_running(), 1);
    EXPECT_EQ(music_timer_running(), 0);
    EXPECT_EQ(pf::mmtimer_period_count(ST_STREAM_RESOLUTION_MS), 1);
    advance(350);  // ticks over an empty stream table
    for (int v : {150, -5, 40}) {
        st_snd_set_volume(v);
        EXPECT_EQ(snd_get_volume(), std::clamp(v, 0, 100));
    }
    st_snd_stop();
    EXPECT_EQ(st_music_timer_running(), 0);
    EXPECT_EQ(pf::mmtimer_period_count(ST_STREAM_RESOLUTION_MS), 0);
    EXPECT_EQ(snd_has_device(), 0);
}

class PersonHost : public pf::HeadlessHost {
public:
    bool is_headless() const override { return false; }
};
std::function<pf::FileBoxResult(pf::Hwnd box)> person;
pf::FileBoxResult run_person(const pf::FileBoxRequest&, bool, pf::Hwnd box) { return person(box); }

pf::Hwnd hook_of(pf::Hwnd box) {
    for (pf::Hwnd c : pf::get_children(box))
        if (pf::get_class_name(c) == pf::kClassDialog) return c;
    return pf::kNoWindow;
}

TEST_F(StSndTest, wav_box_listens_while_ticked) {
    std::string err;
    ASSERT_TRUE(pf::res_load_file((std::filesystem::path(QV_RESOURCE_DIR) / "media_boxes.tpl").string(), &err)) << err;
    std::ofstream(project() / "a.wav", std::ios::binary)
        << sndfix::wav_file(22050, 1, 16, sndfix::samples16(sndfix::sine(440, 22050, 11025, 3000)));
    std::ofstream(project() / "b.txt") << "not sound";
    ASSERT_EQ(st_snd_start(pf::kNoWindow, 0, 0, 640, 480), 1);
    testkit::answer_message(pf::IDOK);
    EXPECT_EQ(st_wavbox_open(pf::kNoWindow, nullptr, nullptr, 0, ST_WAVBOX_TEMPLATE), 0);
    EXPECT_EQ(testkit::boxes().back().text, "filename==NULL");
    pf::host_install(std::make_unique<PersonHost>());
    pf::box_hooks().file_box = &run_person;
    person = [&](pf::Hwnd box) {
        const pf::Hwnd hook = hook_of(box);
        EXPECT_EQ(pf::is_dlg_button_checked(hook, ST_WAVBOX_LISTEN), pf::BST_CHECKED);
        pf::file_box_select(box, "b.txt");
        EXPECT_EQ(snd_chan_buffer(0), nullptr);
        pf::file_box_select(box, "a.wav");
        EXPECT_NE(snd_chan_buffer(0), nullptr);
        pf::act_click_id(hook, ST_WAVBOX_LISTEN);  // untick: the preview stops
        EXPECT_EQ(snd_chan_buffer(0), nullptr);
        return pf::FileBoxResult{true, "a.wav", 1};
    };
    char path[500] = {};
    EXPECT_EQ(st_wavbox_open(pf::kNoWindow, path, nullptr, 0, ST_WAVBOX_TEMPLATE), 1);
    EXPECT_STREQ(path, "a.wav");
    EXPECT_EQ(snd_chan_buffer(0), nullptr);
    EXPECT_EQ(testkit::boxes().back().caption, "WAV화일 선택 - 미리듣기");
}

}  // namespace
