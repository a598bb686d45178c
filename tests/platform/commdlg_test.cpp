#include "platform/commdlg.h"

#include <gtest/gtest-spi.h>

#include <cstring>
#include <fstream>

#include "platform/msgbox.h"
#include "platform/restpl.h"
#include "platform/window_target.h"
#include "platform/wnd.h"
#include "tests/testkit/testkit.h"
#include "tests/testkit/ui.h"

namespace {

using CommDlgTest = testkit::HostTest;

const char* kPreviewTemplate = R"(
dialog 162 ""
  style child visible
  units pixels
  size 674 395
  control static 1119 5 0 444 220 ""
  control static -1 512 8 60 16 "미리보기"
end
)";

// A preview hook shaped like the editors' ones: keeps the request, asks the box for the
// selected path on each selection change, and paints its preview from it.
const pf::FileBoxRequest* g_request = nullptr;
std::vector<std::string> g_previewed;
std::uint16_t g_colour = 0;
bool g_destroyed = false;

std::intptr_t preview_hook(pf::Hwnd h, std::uint32_t msg, pf::Wparam, pf::Lparam lp) {
    switch (msg) {
    case pf::WM_INITDIALOG:
        g_request = reinterpret_cast<const pf::FileBoxRequest*>(lp);
        return 0;
    case pf::WM_NOTIFY: {
        auto* n = reinterpret_cast<const pf::FileBoxNotify*>(lp);
        if (n->hdr.code != pf::CDN_SELCHANGE) return 0;
        char path[300] = {};
        pf::Lresult len = pf::send_message(pf::get_parent(h), pf::CDM_GETFILEPATH, sizeof path, reinterpret_cast<pf::Lparam>(path));
        if (len <= 300) {
            g_previewed.push_back(path);
            g_colour = static_cast<std::uint16_t>(0x1000 + std::string(path).size());
        }
        return 0;
    }
    case pf::WM_PAINT: {
        pf::ClientStore s;
        if (pf::window_target_hooks().client_store(h, &s))
            for (int y = 29; y < 189; ++y)
                for (int x = 507; x < 667; ++x) s.pixels[(y - 0) * s.pitch_pixels + x] = g_colour;
        pf::validate_window(h);
        return 1;
    }
    case pf::WM_DESTROY:
        g_destroyed = true;
        return 0;
    default:
        return 0;
    }
}

TEST_F(CommDlgTest, open_box_follows_selections_through_the_hook_and_paints_its_preview) {
    std::string err;
    ASSERT_TRUE(pf::res_load_text(kPreviewTemplate, "pbox.tpl", &err)) << err;
    pf::FileBoxRequest req;
    req.title = ".16i화일 보기";
    req.filter = "이미지화일 *.16I\0*.16i\0\0";
    req.initial_folder = "C:\\proj\\pic";
    req.flags = pf::OFN_EXPLORER | pf::OFN_FILEMUSTEXIST | pf::OFN_ENABLEHOOK | pf::OFN_ENABLETEMPLATE;
    req.template_id = 162;
    req.hook = &preview_hook;
    req.cust_data = 2;
    testkit::answer_open("pic\\b.16i", {"pic\\a.16i"});
    pf::FileBoxResult r = pf::open_file_box(req);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.path, "pic\\b.16i");
    EXPECT_EQ(g_request, &req);
    EXPECT_EQ(g_previewed, (std::vector<std::string>{"pic\\a.16i", "pic\\b.16i"}));
    EXPECT_TRUE(g_destroyed);
    EXPECT_EQ(g_colour, 0x1000 + 9);
    ASSERT_EQ(testkit::boxes().size(), 1u);
    EXPECT_EQ(testkit::boxes()[0].kind, pf::BoxKind::open_file);
    EXPECT_EQ(testkit::boxes()[0].caption, ".16i화일 보기");
    EXPECT_EQ(pf::file_filter_pairs(req.filter),
              (std::vector<std::pair<std::string, std::string>>{{"이미지화일 *.16I", "*.16i"}}));
}

TEST_F(CommDlgTest, cancelled_box_gives_nothing) {
    pf::FileBoxRequest req;
    req.title = "열기";
    testkit::answer_file_cancel();
    pf::FileBoxResult r = pf::open_file_box(req);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.path.empty());
    EXPECT_EQ(testkit::boxes().back().answer, 0);
    EXPECT_TRUE(pf::get_children(pf::kNoWindow).empty());
}

TEST_F(CommDlgTest, save_box_asks_before_overwriting_an_existing_file) {
    std::ofstream("old.spr") << "x";
    pf::FileBoxRequest req;
    req.title = "sprite화일 저장";
    req.flags = pf::OFN_OVERWRITEPROMPT;
    testkit::answer_save("old.spr");
    testkit::answer_message(pf::IDNO);
    EXPECT_FALSE(pf::save_file_box(req).ok);
    testkit::answer_save("old.spr");
    testkit::answer_message(pf::IDYES);
    EXPECT_EQ(pf::save_file_box(req).path, "old.spr");
    testkit::answer_save("new.spr");  // no question for a new file
    EXPECT_TRUE(pf::save_file_box(req).ok);
    EXPECT_EQ(testkit::boxes().size(), 5u);
    EXPECT_EQ(pf::responder_pending(), 0);
}

TEST_F(CommDlgTest, font_and_colour_boxes_fill_their_records) {
    pf::LogFont f;
    f.width = 9;
    testkit::answer_font("굴림", -16, 700, true);
    ASSERT_TRUE(pf::choose_font(0, &f, pf::CF_SCREENFONTS | pf::CF_EFFECTS));
    EXPECT_EQ(pf::logfont_face(f), "굴림");
    EXPECT_EQ(f.height, -16);
    EXPECT_EQ(f.weight, 700);
    EXPECT_EQ(f.italic, 1);
    EXPECT_EQ(f.width, 0);
    EXPECT_EQ(f.charset, pf::HANGUL_CHARSET);
    testkit::answer_cancel(pf::BoxKind::font);
    EXPECT_FALSE(pf::choose_font(0, &f, 0));
    EXPECT_EQ(pf::logfont_face(f), "굴림");  // a cancel leaves the record alone
    pf::ColorRef c = pf::rgb(1, 2, 3);
    std::array<pf::ColorRef, 16> custom{};
    testkit::answer_color(pf::rgb(200, 100, 50));
    ASSERT_TRUE(pf::choose_color(0, &c, &custom, pf::CC_FULLOPEN | pf::CC_RGBINIT));
    EXPECT_EQ(c, pf::rgb(200, 100, 50));
}

TEST_F(CommDlgTest, an_answer_of_the_wrong_kind_fails_and_stays_queued) {
    testkit::answer_message(pf::IDOK);
    pf::FileBoxRequest req;
    req.title = "열기";
    EXPECT_NONFATAL_FAILURE(pf::open_file_box(req), "the next answer is for a message box");
    EXPECT_EQ(pf::responder_pending(), 1);
    EXPECT_EQ(pf::message_box(0, "t", "c", pf::MB_OK), pf::IDOK);
}

}  // namespace

namespace {

// The filters the programs pass, as they write them (some with their pattern, some
// without, some without the closing empty string), against a folder of mixed names: each
// lists what it names and nothing else.
TEST(FileFilterTest, every_filter_of_the_programs_lists_what_it_names) {
    const std::vector<std::string> folder = {"a.bmp", "B.BMP", "c.osc", "D.OSC", "e.map", "f.mco", "g.mad",
                                             "h.chr", "i.itm", "j.16i", "k.scr", "l.spr", "m.wav", "n.pcx",
                                             "o.ssp", "p.vtt", "q.txt", "bmp", "r.bmp.txt"};
    struct Case {
        pf::FileFilter filter;
        std::vector<std::string> listed;
    };
    const Case cases[] = {
        {"이미지화일 *.BMP", {"a.bmp", "B.BMP"}},
        {"이미지화일 *.BMP\0*.bmp\0", {"a.bmp", "B.BMP"}},
        {"오브젝트화일 *.OSC", {"c.osc", "D.OSC"}},
        {"오브젝트 화일 *.OSC", {"c.osc", "D.OSC"}},
        {"맵화일 로드 *.MAP", {"e.map"}},
        {"맵조합 로드 *.MCO", {"f.mco"}},
        {"맵마당 로드 *.MAD\0*.mad\0\0", {"g.mad"}},
        {"캐릭터 화일 *.CHR\0*.chr\0", {"h.chr"}},
        {"Item화일 *.ITM\0*.itm\0\0", {"i.itm"}},
        {"이미지화일 *.16I\0*.16i\0", {"j.16i"}},
        {"스크립터 화일 *.SCR\0*.scr\0\0", {"k.scr"}},
        {"Sprite화일(*.spr;)\0*.spr;\0\0", {"l.spr"}},
        {"Wave files(*.wav;)\0*.wav;\0\0", {"m.wav"}},
        {"Image files(*.pcx;*.bmp;*.16i;)\0*.pcx;*.bmp;*.16i;\0\0", {"a.bmp", "B.BMP", "j.16i", "n.pcx"}},
        {"Image files(*.pcx;*.bmp;*.16i;)", {"a.bmp", "B.BMP", "j.16i", "n.pcx"}},
        {"선택 스프라이트 *.SSP\0*.ssp\0", {"o.ssp"}},
        {"대화화일 *.VTT\0*.VTT\0\0", {"p.vtt"}},
    };
    for (const Case& c : cases) {
        const auto pairs = pf::file_filter_pairs(c.filter);
        ASSERT_EQ(pairs.size(), 1u) << c.filter.text();
        std::vector<std::string> listed;
        for (const std::string& name : folder)
            if (pf::file_filter_lists(pairs[0].second, name)) listed.push_back(name);
        EXPECT_EQ(listed, c.listed) << c.filter.text();
    }
}

TEST(FileFilterTest, a_filter_is_read_only_to_its_end) {
    // What lies after the caller's text is not read: the text is the first 18 bytes here.
    const char buffer[] = "오브젝트화일 *.OSC\0*.bmp\0\0";
    const pf::FileFilter cut{std::string_view(buffer, std::strlen(buffer))};
    EXPECT_EQ(pf::file_filter_pairs(cut),
              (std::vector<std::pair<std::string, std::string>>{{"오브젝트화일 *.OSC", "*.OSC"}}));
    // A bare pointer has no length: its first string alone is read.
    const char* pointer = buffer;
    EXPECT_EQ(pf::file_filter_pairs(pointer), pf::file_filter_pairs(cut));
    // Several pairs, the last without its pattern or closing string; a description that
    // names no pattern lists everything.
    EXPECT_EQ(pf::file_filter_pairs("그림 *.bmp\0*.bmp\0모든 파일\0*.*\0소리 *.wav"),
              (std::vector<std::pair<std::string, std::string>>{
                  {"그림 *.bmp", "*.bmp"}, {"모든 파일", "*.*"}, {"소리 *.wav", "*.wav"}}));
    EXPECT_TRUE(pf::file_filter_lists(pf::file_filter_pairs("모든 파일")[0].second, "x.any"));
    EXPECT_TRUE(pf::file_filter_pairs(nullptr).empty());
    EXPECT_TRUE(pf::file_filter_pairs("").empty());
}

}  // namespace
