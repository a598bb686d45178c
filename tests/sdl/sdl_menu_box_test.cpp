// Menus and the common boxes on the sdl host, operated by SDL events: a menu bar's
// command, a tracked popup's choice, and an open box over a real folder.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <memory>
#include <vector>

#include "platform/commdlg.h"
#include "platform/ctl.h"
#include "platform/dlg.h"
#include "platform/msgbox.h"
#include "platform/menu.h"
#include "platform/sdl/sdl_host.h"
#include "platform/wnd.h"
#include "tests/sdl/sdl_events.h"
#include "tests/sdl/sdl_offscreen.h"
#include "tests/testkit/testkit.h"

namespace {

std::vector<int> g_commands;
std::vector<int> g_scrolls;  // SB_ codes of WM_VSCROLL

pf::Lresult window_proc(pf::Hwnd h, std::uint32_t msg, pf::Wparam wp, pf::Lparam lp) {
    if (msg == pf::WM_COMMAND) g_commands.push_back(pf::loword(wp));
    if (msg == pf::WM_VSCROLL) g_scrolls.push_back(pf::loword(wp));
    return pf::def_window_proc(h, msg, wp, lp);
}

class SdlMenuBoxTest : public testkit::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        g_commands.clear();
        g_scrolls.clear();
        std::string error;
        host_ = sdltest::offscreen_host(900, 600, &error);
        ASSERT_NE(host_, nullptr) << error;
        pf::register_class(pf::WndClass{"menuwin", &window_proc, 0, 0});
        win_ = pf::create_window(0, "menuwin", "메뉴 창", pf::WS_OVERLAPPEDWINDOW | pf::WS_VISIBLE,
                                 pf::Rect{40, 40, 500, 400}, pf::kNoWindow);
        const pf::Hmenu bar = pf::create_menu();
        file_ = pf::create_menu();
        pf::append_menu(file_, pf::MF_STRING, 501, "열기(&O)...");
        pf::append_menu(file_, pf::MF_STRING, 502, "끝내기(&X)");
        pf::append_menu(bar, pf::MF_POPUP, file_, "파일(&F)");
        pf::set_menu(win_, bar);
    }
    void TearDown() override {
        pf::host_install_headless();
        HostTest::TearDown();
    }
    SDL_Event mouse_event(Uint32 type, pf::Point p) const { return sdltest::mouse_event(host_->sdl_window_id(), type, p); }
    // A click as frame steps: move, press, release, one a frame (for boxes that run their
    // own loop inside the call under test).
    void queue_click(pf::Point p) {
        for (Uint32 type : {Uint32{SDL_MOUSEMOTION}, Uint32{SDL_MOUSEBUTTONDOWN}, Uint32{SDL_MOUSEBUTTONUP}}) {
            SDL_Event e = mouse_event(type, p);
            host_->queue_frame_step([e]() mutable { SDL_PushEvent(&e); });
        }
    }
    void run_frames(int n) {
        for (int i = 0; i < n; ++i) {
            host_->draw_next_frame();
            host_->pump();
            pf::Msg m;
            while (pf::peek_message(&m, pf::PM_REMOVE)) pf::dispatch_message(m);
        }
    }
    // The menu bar's first item, where the host draws it.
    pf::Point file_item() const {
        const pf::Rect w = pf::get_window_rect(win_);
        return {w.left + 20, w.top + 4 + pf::kCaptionHeight + pf::kMenuBarHeight / 2};
    }
    pf::SdlHost* host_ = nullptr;
    pf::Hwnd win_ = pf::kNoWindow;
    pf::Hmenu file_ = 0;
};

TEST_F(SdlMenuBoxTest, menu_bar_choice_is_the_models_menu_command) {
    run_frames(2);
    host_->keep_frames(true);
    queue_click(file_item());
    run_frames(4);
    if (const char* dir = std::getenv("QV_SHOTS")) host_->save_screenshot(std::string(dir) + "/menu.png");
    // The popup opens under the item; its second line is "끝내기".
    const pf::Point bar = file_item();
    const int line = host_->menu_line_height();
    queue_click({bar.x + 10, bar.y + pf::kMenuBarHeight / 2 + 3 + line + line / 2});
    run_frames(4);
    EXPECT_EQ(g_commands, (std::vector<int>{502}));
}

TEST_F(SdlMenuBoxTest, tracked_popup_answers_the_item_clicked) {
    run_frames(2);
    host_->queue_frame_step([] {});
    const int line = host_->menu_line_height();
    queue_click({210, 200 + 3 + line / 2});
    const int chosen = pf::track_popup_menu(file_, pf::TPM_RETURNCMD, 200, 200, win_);
    EXPECT_EQ(chosen, 501);
}

TEST_F(SdlMenuBoxTest, tracked_popup_dismissed_by_a_click_elsewhere_answers_nothing) {
    run_frames(2);
    host_->queue_frame_step([] {});
    queue_click({800, 550});
    EXPECT_EQ(pf::track_popup_menu(file_, pf::TPM_RETURNCMD, 200, 200, win_), 0);
    EXPECT_TRUE(g_commands.empty());
}

TEST_F(SdlMenuBoxTest, open_box_lists_a_real_folder_and_returns_the_file_chosen) {
    testkit::TempFolder folder;
    folder.write("a.bmp", "x");
    folder.write("b.bmp", "y");
    folder.write("c.txt", "z");
    pf::FileBoxRequest r;
    r.owner = win_;
    r.title = "그림 열기";
    r.filter = "그림 (*.bmp)\0*.bmp\0\0";
    r.initial_folder = folder.path().string();
    r.file_name = "b.bmp";
    r.flags = pf::OFN_FILEMUSTEXIST;
    // The box is centred on the screen; its Open button sits at the right of the name row.
    const pf::Point s = pf::screen_size();
    const int left = (s.x - pf::kFileBoxWidth) / 2, top = (s.y - pf::kFileBoxHeight) / 2;
    const int client_top = top + 3 + pf::kCaptionHeight, client_bottom = top + pf::kFileBoxHeight - 3;
    const int row = host_->field_height();
    const int open_y = client_bottom - 8 - row - 2 - row / 2;
    host_->keep_frames(true);
    for (int i = 0; i < 2; ++i) host_->queue_frame_step([] {});
    host_->queue_frame_step([this] {
        if (const char* dir = std::getenv("QV_SHOTS")) host_->save_screenshot(std::string(dir) + "/filebox.png");
    });
    queue_click({left + pf::kFileBoxWidth - 3 - 8 - 40, open_y});
    (void)client_top;
    const pf::FileBoxResult res = pf::open_file_box(r);
    ASSERT_TRUE(res.ok);
    EXPECT_EQ(res.path, testkit::system_path((folder.path() / "b.bmp").string()));
}

// The ink (dark pixels) of the open box's file list while it shows a folder holding one
// file of this name; the box is then cancelled.
int file_list_ink(pf::SdlHost* host, pf::Hwnd owner, const std::string& utf8_name, const std::function<void(pf::Point)>& click) {
    testkit::TempFolder folder;
    std::ofstream(folder.path() / std::filesystem::path(std::u8string(utf8_name.begin(), utf8_name.end())), std::ios::binary) << "x";
    pf::FileBoxRequest r;
    r.owner = owner;
    r.title = "그림 열기";
    r.filter = "그림 (*.bmp)\0*.bmp\0\0";
    r.initial_folder = folder.path().string();
    const pf::Point s = pf::screen_size();
    const int left = (s.x - pf::kFileBoxWidth) / 2, top = (s.y - pf::kFileBoxHeight) / 2;
    // The list's first rows, below the folder's row.
    const pf::Rect list{left + 12, top + pf::kCaptionHeight + 34, left + 400, top + pf::kCaptionHeight + 80};
    int n = 0;
    host->keep_frames(true);
    for (int i = 0; i < 3; ++i) host->queue_frame_step([] {});
    host->queue_frame_step([&] {
        for (int y = list.top; y < list.bottom; ++y)
            for (int x = list.left; x < list.right; ++x) {
                const pf::ColorRef c = host->frame_pixel(x, y);
                n += pf::colorref_r(c) < 110 && pf::colorref_g(c) < 110 && pf::colorref_b(c) < 110;
            }
        if (const char* dir = std::getenv("QV_SHOTS")) host->save_screenshot(std::string(dir) + "/filebox-name.png");
    });
    // The close box of the box's caption cancels it.
    click({left + pf::kFileBoxWidth - 12, top + 3 + pf::kCaptionHeight / 2});
    const pf::FileBoxResult res = pf::open_file_box(r);
    EXPECT_FALSE(res.ok);
    return n;
}

TEST_F(SdlMenuBoxTest, a_file_name_in_syllables_no_text_used_before_is_drawn_in_its_own_glyphs) {
    auto click = [this](pf::Point p) { queue_click(p); };
    const int marks = file_list_ink(host_, win_, "???.bmp", click);
    const int syllables = file_list_ink(host_, win_, reinterpret_cast<const char*>(u8"뷁똠햏.bmp"), click);
    ASSERT_GT(marks, 0);
    // Unknown characters would be drawn as the same three marks, to the pixel.
    EXPECT_GT(syllables, marks + 30) << "more ink than the fallback marks";
}

TEST_F(SdlMenuBoxTest, window_scroll_bar_arrow_is_the_models_scroll_request) {
    const pf::Hwnd w = pf::create_window(0, "menuwin", "스크롤", pf::WS_OVERLAPPEDWINDOW | pf::WS_VSCROLL | pf::WS_VISIBLE,
                                         pf::Rect{520, 40, 820, 300}, pf::kNoWindow);
    pf::set_scroll_range(w, pf::SB_VERT, 0, 100, true);
    run_frames(2);
    const pf::Point o = pf::client_to_screen(w, {0, 0});
    const pf::Rect cr = pf::get_client_rect(w);
    // The bar stands right of the client area; its down arrow at the bottom.
    queue_click({o.x + cr.width() + pf::kScrollBarSize / 2, o.y + cr.height() - pf::kScrollBarSize / 2});
    run_frames(4);
    EXPECT_EQ(g_scrolls, (std::vector<int>{pf::SB_LINEDOWN, pf::SB_ENDSCROLL}));
}

TEST_F(SdlMenuBoxTest, message_box_answers_the_button_clicked) {
    host_->keep_frames(true);
    run_frames(2);
    // Once the box is up: find its No button where the model put it, and click there.
    auto no_button = std::make_shared<pf::Point>();
    host_->queue_frame_step([] {});
    host_->queue_frame_step([this, no_button] {
        const pf::Hwnd box = pf::get_active_window();  // the box, over its disabled owner
        ASSERT_EQ(pf::get_window_text(box), "에디터 종료");
        const pf::Rect r = pf::get_window_rect(pf::get_dlg_item(box, pf::IDNO));
        *no_button = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        if (const char* dir = std::getenv("QV_SHOTS")) host_->save_screenshot(std::string(dir) + "/msgbox.png");
        SDL_Event e = mouse_event(SDL_MOUSEMOTION, *no_button);
        SDL_PushEvent(&e);
    });
    host_->queue_frame_step([this, no_button] {
        SDL_Event e = mouse_event(SDL_MOUSEBUTTONDOWN, *no_button);
        SDL_PushEvent(&e);
    });
    host_->queue_frame_step([this, no_button] {
        SDL_Event e = mouse_event(SDL_MOUSEBUTTONUP, *no_button);
        SDL_PushEvent(&e);
    });
    EXPECT_EQ(pf::message_box(win_, "에디터를 종료합니다.", "에디터 종료", pf::MB_YESNO), pf::IDNO);
}

// Esc pressed while one of the host's own boxes runs: down in one frame, up in the next.
void queue_escape(pf::SdlHost* host) {
    for (Uint32 type : {Uint32{SDL_KEYDOWN}, Uint32{SDL_KEYUP}}) {
        SDL_Event e{};
        e.type = type;
        e.key.windowID = host->sdl_window_id();
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
        e.key.keysym.sym = SDLK_ESCAPE;
        host->queue_frame_step([e]() mutable { SDL_PushEvent(&e); });
    }
}

TEST_F(SdlMenuBoxTest, font_and_colour_boxes_cancelled_with_esc_keep_the_callers_values) {
    run_frames(2);
    host_->keep_frames(true);
    for (int i = 0; i < 2; ++i) host_->queue_frame_step([] {});
    host_->queue_frame_step([this] {
        if (const char* dir = std::getenv("QV_SHOTS")) host_->save_screenshot(std::string(dir) + "/fontbox.png");
    });
    queue_escape(host_);
    pf::LogFont font;
    pf::logfont_set_face(&font, "굴림");
    font.height = -12;
    EXPECT_FALSE(pf::choose_font(win_, &font, 0));
    EXPECT_EQ(pf::logfont_face(font), "굴림");
    for (int i = 0; i < 2; ++i) host_->queue_frame_step([] {});
    queue_escape(host_);
    pf::ColorRef colour = pf::rgb(1, 2, 3);
    std::array<pf::ColorRef, 16> custom{};
    EXPECT_FALSE(pf::choose_color(win_, &colour, &custom, 0));
    EXPECT_EQ(colour, pf::rgb(1, 2, 3));
}

}  // namespace

namespace {

// A caller's template as the picture-preview boxes have it: the place of the standard
// controls (1119) at its left, the preview and item fields to its right and below.
constexpr const char* kPlacedTemplate = R"(dialog 254 ""
  units pixels
  size 672 264
  style child visible
  control static 1119 10 0 444 220 ""
  control static -1 512 8 80 16 "미리보기"
  control edit 2078 460 190 200 20 "" readonly border
  control edit 2079 120 230 320 20 "" readonly border
  control button 1549 10 230 100 20 "아이템도움말" flat
end
)";

pf::Hwnd g_hook = pf::kNoWindow;
std::string g_selected;

std::intptr_t placed_hook(pf::Hwnd h, std::uint32_t msg, pf::Wparam, pf::Lparam lp) {
    if (msg == pf::WM_INITDIALOG) g_hook = h;
    if (msg == pf::WM_NOTIFY && reinterpret_cast<const pf::NmHdr*>(lp)->code == pf::CDN_SELCHANGE) {
        char path[512] = {};
        pf::send_message(pf::get_parent(h), pf::CDM_GETFILEPATH, sizeof path, reinterpret_cast<pf::Lparam>(path));
        g_selected = path;
    }
    return 0;
}

}  // namespace

// The standard controls stand where the caller's template places them: its file list
// shows the folder's file, and a click on it reaches the caller's hook.
TEST_F(SdlMenuBoxTest, a_box_with_a_template_shows_its_file_list_where_the_template_places_it) {
    std::string err;
    ASSERT_TRUE(pf::res_load_text(kPlacedTemplate, "placed.tpl", &err)) << err;
    testkit::TempFolder folder;
    folder.write("potion.itm", "x");
    folder.write("other.txt", "y");
    g_hook = pf::kNoWindow;
    g_selected.clear();
    pf::FileBoxRequest r;
    r.owner = win_;
    r.title = "Item화일 선택";
    r.filter = "Item화일 *.ITM\0*.itm\0\0";
    r.initial_folder = folder.path().string();
    r.flags = pf::OFN_EXPLORER | pf::OFN_ENABLEHOOK | pf::OFN_ENABLETEMPLATE;
    r.template_id = 254;
    r.hook = &placed_hook;
    host_->keep_frames(true);
    for (int i = 0; i < 3; ++i) host_->queue_frame_step([] {});
    int ink = 0;
    pf::Rect place;
    host_->queue_frame_step([&] {
        place = pf::get_window_rect(pf::get_dlg_item(g_hook, 1119));
        for (int y = place.top + 30; y < place.top + 60; ++y)
            for (int x = place.left + 8; x < place.left + 200; ++x) {
                const pf::ColorRef c = host_->frame_pixel(x, y);
                ink += pf::colorref_r(c) < 110 && pf::colorref_g(c) < 110 && pf::colorref_b(c) < 110;
            }
        if (const char* dir = std::getenv("QV_SHOTS")) host_->save_screenshot(std::string(dir) + "/filebox-placed.png");
    });
    // The list's first row, then the box's close box.
    for (const Uint32 type : {Uint32{SDL_MOUSEMOTION}, Uint32{SDL_MOUSEBUTTONDOWN}, Uint32{SDL_MOUSEBUTTONUP}}) {
        host_->queue_frame_step([this, type, &place] {
            SDL_Event e = mouse_event(type, {place.left + 40, place.top + 8 + host_->field_height() + 7});
            SDL_PushEvent(&e);
        });
    }
    for (int i = 0; i < 2; ++i) host_->queue_frame_step([] {});
    for (const Uint32 type : {Uint32{SDL_MOUSEMOTION}, Uint32{SDL_MOUSEBUTTONDOWN}, Uint32{SDL_MOUSEBUTTONUP}}) {
        host_->queue_frame_step([this, type] {
            const pf::Rect box = pf::get_window_rect(pf::get_parent(g_hook));
            SDL_Event e = mouse_event(type, {box.right - 12, box.top + 3 + pf::kCaptionHeight / 2});
            SDL_PushEvent(&e);
        });
    }
    const pf::FileBoxResult res = pf::open_file_box(r);
    EXPECT_FALSE(res.ok);
    EXPECT_GT(ink, 20) << "the file's name is drawn in the template's place";
    EXPECT_EQ(g_selected, testkit::system_path((folder.path() / "potion.itm").string()));
    pf::res_clear();
}

// Backspace tapped three times, each press and release arriving together between two
// frames (a quick tap while the program idles), takes three characters off the name.
TEST_F(SdlMenuBoxTest, quick_backspace_taps_in_the_name_field_each_take_a_character) {
    testkit::TempFolder folder;
    pf::FileBoxRequest r;
    r.owner = win_;
    r.title = "저장";
    r.filter = "그림 (*.bmp)\0*.bmp\0\0";
    r.initial_folder = folder.path().string();
    r.file_name = "abcdef";
    const pf::Point s = pf::screen_size();
    const int left = (s.x - pf::kFileBoxWidth) / 2, top = (s.y - pf::kFileBoxHeight) / 2;
    const int client_bottom = top + pf::kFileBoxHeight - 3;
    const int row = host_->field_height();
    const int name_y = client_bottom - 8 - row - 2 - row / 2;
    for (int i = 0; i < 2; ++i) host_->queue_frame_step([] {});
    queue_click({left + pf::kFileBoxWidth - 3 - 8 - 76 - 8 - 20, name_y});  // the name's end
    for (int i = 0; i < 2; ++i) host_->queue_frame_step([] {});
    for (int tap = 0; tap < 3; ++tap) {
        host_->queue_frame_step([] {
            SDL_Event e{};
            e.type = SDL_KEYDOWN;
            e.key.state = SDL_PRESSED;
            e.key.keysym.scancode = SDL_SCANCODE_BACKSPACE;
            e.key.keysym.sym = SDLK_BACKSPACE;
            SDL_PushEvent(&e);
            e.type = SDL_KEYUP;
            e.key.state = SDL_RELEASED;
            SDL_PushEvent(&e);
        });
        for (int i = 0; i < 3; ++i) host_->queue_frame_step([] {});
    }
    queue_click({left + pf::kFileBoxWidth - 3 - 8 - 40, name_y});  // 저장
    const pf::FileBoxResult res = pf::save_file_box(r);
    ASSERT_TRUE(res.ok);
    EXPECT_EQ(res.path, testkit::system_path((folder.path() / "abc").string()));
}
