#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "media/dd.h"
#include "media/sprbox.h"
#include "media/surf.h"
#include "media/wavbox.h"
#include "platform/clock.h"
#include "platform/commdlg.h"
#include "platform/ddraw.h"
#include "platform/dlg.h"
#include "platform/file.h"
#include "platform/headless/headless_host.h"
#include "platform/restpl.h"
#include "platform/wavplay.h"
#include "platform/wnd.h"
#include "tests/platform/snd_fixtures.h"
#include "tests/testkit/sprite_writer.h"
#include "tests/testkit/testkit.h"
#include "tests/testkit/ui.h"

namespace {

// A host that runs the boxes the way a person at a real screen does: the box stays open
// while the person's script selects files, looks at the screen and lets time pass.
class PersonHost : public pf::HeadlessHost {
public:
    bool is_headless() const override { return false; }
};

std::function<pf::FileBoxResult(pf::Hwnd box)> person;
pf::FileBoxResult run_person(const pf::FileBoxRequest&, bool, pf::Hwnd box) { return person(box); }

// A sprite whose first frame has its left half in one colour and its right half in another.
std::string halves_sprite(int w, int h, std::uint16_t left, std::uint16_t right) {
    testkit::SprFileLayout layout = testkit::simple_sprite(2, w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) layout.frames[0].base.pixels[y * w + x] = x < w / 2 ? left : right;
    return testkit::sprite_file_bytes(layout);
}

constexpr std::uint16_t to555(std::uint16_t p) { return static_cast<std::uint16_t>(((p >> 1) & 0x7FE0) | (p & 0x1F)); }

class FileBoxTest : public testkit::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        const auto tpl = std::filesystem::path(QV_RESOURCE_DIR) / "media_boxes.tpl";
        std::string err;
        ASSERT_TRUE(pf::res_load_file(tpl.string(), &err)) << err;
    }
    void become_person() {
        pf::host_install(std::make_unique<PersonHost>());
        pf::box_hooks().file_box = &run_person;
    }
    void write(const std::string& name, const std::string& bytes) {
        const auto p = project() / name;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
    }

    // The hook dialog the box made from our template.
    static pf::Hwnd hook_of(pf::Hwnd box) {
        for (pf::Hwnd c : pf::get_children(box))
            if (pf::get_class_name(c) == pf::kClassDialog) return c;
        return pf::kNoWindow;
    }
    // The screen pixel at (x, y) of the preview.
    static std::uint16_t preview_at(pf::Hwnd box, int x, int y) {
        const pf::Rect hook = pf::get_window_rect(hook_of(box));
        const auto screen = pf::read_screen();
        const int sx = hook.left + kSprBoxPreviewAt.x + x, sy = hook.top + kSprBoxPreviewAt.y + y;
        return screen[static_cast<std::size_t>(sy) * pf::screen_size().x + sx];
    }
};

TEST_F(FileBoxTest, shared_preview_paints_at_its_place_below_a_window_and_frees_all_its_objects) {
    const pf::Hwnd w = pf::create_window(0, pf::kClassStatic, "box", pf::WS_POPUP | pf::WS_VISIBLE,
                                         pf::Rect{30, 10, 330, 450}, pf::kNoWindow);
    EXPECT_EQ(sprbox_preview_rect(w), (pf::Rect{50, 290, 210, 410}));
    sprbox_preview_paint(w);  // nothing to paint yet: no harm
    SprBoxPreview& p = sprbox_preview();
    p.dd = surf_create_dd_last(w);
    ASSERT_TRUE(p.dd);
    p.primary = surf_create_primary(p.dd.get());
    p.picture = surf_create_cleared(p.dd.get(), kSprBoxPreviewW, kSprBoxPreviewH);
    p.clipper = surf_create_clipper(w, p.dd.get(), p.primary.get());
    ASSERT_TRUE(p.primary && p.picture && p.clipper);
    dd_fill_pixels(p.picture.get(), 0x07E0);
    sprbox_preview_paint(w);
    const auto screen = pf::read_screen();
    auto at = [&](int x, int y) { return screen[static_cast<std::size_t>(y) * pf::screen_size().x + x]; };
    EXPECT_EQ(at(50, 290), 0x07E0);
    EXPECT_EQ(at(209, 409), 0x07E0);
    EXPECT_NE(at(210, 409), 0x07E0);
    std::weak_ptr<pf::DdDisplay> display = p.dd;
    sprbox_preview_free();
    EXPECT_FALSE(p.picture || p.clipper || p.primary || p.dd);
    EXPECT_TRUE(display.expired());
    sprbox_preview_free();  // twice is harmless
}

TEST_F(FileBoxTest, sprite_box_previews_first_frames_stretched_and_restores_the_working_folder) {
    for (auto layout : {pf::PixelLayout::rgb565, pf::PixelLayout::rgb555}) {
        SCOPED_TRACE(layout == pf::PixelLayout::rgb565 ? "565 display" : "555 display");
        pf::dd_desktop().layout = layout;
        const auto shown = [layout](std::uint16_t p) { return layout == pf::PixelLayout::rgb565 ? p : to555(p); };
        write("sub/big.spr", halves_sprite(320, 240, 0xF800, 0x07E0));
        write("sub/small.spr", halves_sprite(40, 30, 0x001F, 0xFFE0));
        write("sub/bad.spr", "SPR9.99 and nothing else");
        write("sub/note.txt", "text");
        become_person();
        person = [&](pf::Hwnd box) {
            struct Step {
                const char* path;
                std::uint16_t left, right;
            };
            const Step steps[] = {
                {"sub\\big.spr", shown(0xF800), shown(0x07E0)},
                {"sub\\note.txt", shown(0xF800), shown(0x07E0)},  // not a sprite: unchanged
                {"sub\\big.spr", shown(0xF800), shown(0x07E0)},
                {"sub\\small.spr", shown(0x001F), shown(0xFFE0)},  // 40 x 30 scaled up
                {"sub\\bad.spr", 0, 0},                              // wrong magic: cleared
            };
            for (const Step& s : steps) {
                SCOPED_TRACE(s.path);
                EXPECT_TRUE(pf::file_box_select(box, s.path));
                for (int y : {0, 60, 110}) {  // the box model cuts the last rows
                    EXPECT_EQ(preview_at(box, 0, y), s.left);
                    EXPECT_EQ(preview_at(box, 79, y), s.left);
                    EXPECT_EQ(preview_at(box, 80, y), s.right);
                    EXPECT_EQ(preview_at(box, 159, y), s.right);
                }
            }
            pf::file_set_current_folder("sub");  // a real box moves the working folder about
            return pf::FileBoxResult{true, "sub\\small.spr", 1};
        };
        const std::string before = pf::file_current_folder();
        const std::size_t beeps = pf::beep_log().size();
        char path[500] = {};
        EXPECT_EQ(sprbox_open(pf::kNoWindow, path, nullptr, 0, kSprBoxTemplate), 1);
        EXPECT_STREQ(path, "sub\\small.spr");
        EXPECT_EQ(pf::file_current_folder(), before);
        EXPECT_EQ(sprbox_last_folder(), "sub");
        EXPECT_EQ(pf::beep_log().size(), beeps + 1) << "the wrong magic beeps";
        EXPECT_EQ(testkit::boxes().back().caption, "Sprite화일 - 선택");
    }
    // The next box starts in the folder of the file chosen.
    person = [](pf::Hwnd) { return pf::FileBoxResult{}; };
    char path[500] = {};
    EXPECT_EQ(sprbox_open(pf::kNoWindow, path, nullptr, 0, kSprBoxTemplate), 0);
    EXPECT_EQ(testkit::boxes().back().text, "sub");
}

TEST_F(FileBoxTest, sprite_extension_test) {
    struct Case {
        const char* path;
        int want;
    };
    const Case cases[] = {{"a.spr", 1}, {"DIR\\A.SpR", 1}, {".SPR", 1}, {"SPR", 0}, {"a.spr1", 0},
                          {"a.sp", 0},  {"", 0},           {nullptr, 0}};
    for (const auto& c : cases) EXPECT_EQ(sprbox_is_spr(c.path), c.want) << (c.path ? c.path : "null");
}

TEST_F(FileBoxTest, null_path_buffer_is_refused_with_a_message) {
    for (int which = 0; which < 3; ++which) {
        testkit::answer_message(pf::IDOK);
        const int got = which == 0   ? sprbox_open(pf::kNoWindow, nullptr, nullptr, 0, kSprBoxTemplate)
                        : which == 1 ? wavbox_open(pf::kNoWindow, nullptr, nullptr, 0, kWavBoxTemplate)
                                     : wavbox_open_ex(pf::kNoWindow, nullptr, nullptr, 0, kWavBoxTemplateAlt, 1049);
        EXPECT_EQ(got, 0);
        ASSERT_FALSE(testkit::boxes().empty());
        EXPECT_EQ(testkit::boxes().back().kind, pf::BoxKind::message);
        EXPECT_EQ(testkit::boxes().back().caption, "filebox error");
        EXPECT_EQ(testkit::boxes().back().text, "filename==NULL");
    }
    EXPECT_EQ(testkit::boxes().size(), 3u);
}

TEST_F(FileBoxTest, chosen_path_longer_than_the_buffer_is_refused) {
    become_person();
    const std::string long_path = "sub\\" + std::string(500, 'a') + ".spr";
    person = [&](pf::Hwnd) { return pf::FileBoxResult{true, long_path, 1}; };
    char path[500] = "kept";
    EXPECT_EQ(sprbox_open(pf::kNoWindow, path, nullptr, 0, kSprBoxTemplate), 0);
    EXPECT_STREQ(path, "kept");
}

// A WAV of 300 ms.
std::string short_wav() {
    return sndfix::wav_file(22050, 1, 16, sndfix::samples16(sndfix::sine(440, 22050, 6615, 8000)));
}

TEST_F(FileBoxTest, wav_box_plays_a_selected_file_once_and_stops_when_it_closes) {
    write("a.wav", short_wav());
    write("b.txt", "not sound");
    become_person();
    person = [&](pf::Hwnd box) {
        const pf::Hwnd hook = hook_of(box);
        EXPECT_EQ(pf::is_dlg_button_checked(hook, kWavBoxListenCheck), pf::BST_CHECKED);
        pf::file_box_select(box, "b.txt");
        EXPECT_FALSE(pf::wavplay_is_playing());
        pf::file_box_select(box, "a.wav");
        EXPECT_TRUE(pf::wavplay_is_playing());
        pf::clock_advance(200);
        pf::file_box_select(box, "a.wav");  // the same file again: not started again
        pf::clock_advance(200);
        EXPECT_FALSE(pf::wavplay_is_playing()) << "played once, to its end";
        pf::file_box_select(box, "A.WaV");  // another spelling is another path: plays
        EXPECT_TRUE(pf::wavplay_is_playing());
        return pf::FileBoxResult{true, "a.wav", 1};
    };
    char path[500] = {};
    EXPECT_EQ(wavbox_open(pf::kNoWindow, path, nullptr, 0, kWavBoxTemplate), 1);
    EXPECT_STREQ(path, "a.wav");
    EXPECT_FALSE(pf::wavplay_is_playing()) << "the preview ends with the box";
    EXPECT_EQ(testkit::boxes().back().caption, "WAV음악화일 선택 - 미리듣기");
    EXPECT_EQ(wavbox_last_folder(), "a.wav") << "a path without a folder keeps itself";
}

TEST_F(FileBoxTest, short_or_other_paths_are_not_played) {
    write("a.wav", short_wav());
    write("a.wa", short_wav());
    write("wav", short_wav());
    become_person();
    person = [&](pf::Hwnd box) {
        for (const char* p : {"wav", "a.wa", "", "missing.wav"}) {
            pf::file_box_select(box, p);
            EXPECT_FALSE(pf::wavplay_is_playing()) << p;
        }
        return pf::FileBoxResult{};
    };
    char path[500] = {};
    EXPECT_EQ(wavbox_open(pf::kNoWindow, path, nullptr, 0, kWavBoxTemplateAlt), 0);
}

TEST_F(FileBoxTest, unchecking_stops_and_only_the_ex_box_plays_the_same_file_again_after_rechecking) {
    write("a.wav", short_wav());
    become_person();
    for (bool ex : {false, true}) {
        SCOPED_TRACE(ex ? "wavbox_open_ex" : "wavbox_open");
        person = [&](pf::Hwnd box) {
            const pf::Hwnd hook = hook_of(box);
            pf::file_box_select(box, "a.wav");
            EXPECT_TRUE(pf::wavplay_is_playing());
            EXPECT_TRUE(pf::act_click_id(hook, kWavBoxListenCheck));
            EXPECT_FALSE(pf::wavplay_is_playing()) << "unchecking stops the preview";
            pf::file_box_select(box, "a.wav");
            EXPECT_FALSE(pf::wavplay_is_playing()) << "unchecked: nothing plays";
            EXPECT_TRUE(pf::act_click_id(hook, kWavBoxListenCheck));
            pf::file_box_select(box, "a.wav");
            EXPECT_EQ(pf::wavplay_is_playing(), ex);
            return pf::FileBoxResult{};
        };
        char path[500] = {};
        const int got = ex ? wavbox_open_ex(pf::kNoWindow, path, nullptr, 0, kWavBoxTemplate, kWavBoxListenCheck)
                           : wavbox_open(pf::kNoWindow, path, nullptr, 0, kWavBoxTemplate);
        EXPECT_EQ(got, 0);
    }
}

}  // namespace
