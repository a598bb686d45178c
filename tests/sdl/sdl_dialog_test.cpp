// The sdl host with the whole model: a dialog with every control kind and a picture
// window with a blitted surface, operated by SDL events as a person would.
#include <algorithm>
#include <vector>

#include "platform/ddraw.h"
#include "platform/window_target.h"
#include "tests/sdl/sdl_dialog_fixture.h"

namespace {

constexpr int kDialog = 9100;
constexpr int kOk = 1001, kEdit = 1002, kList = 1003, kCombo = 1004, kCheck = 1005, kRadio1 = 1006, kRadio2 = 1007,
              kScroll = 1008, kSlider = 1009, kSpinEdit = 1010, kSpin = 1011, kPicture = 1012, kComboEdit = 1013;

const char* kTemplate = R"(
dialog 9100 "모든 컨트롤"
  units pixels
  size 470 300
  pos 20 20
  control static -1 10 10 200 16 "이름을 넣으십시오:"
  control edit 1002 10 28 200 22 "" clientedge limit=40
  control listbox 1003 10 58 140 110 "" clientedge notify vscroll
  control group -1 160 58 150 110 "직업에 따른 방어구"
  control autocheck 1005 170 80 130 18 "경/중 둘다 가짐"
  control autoradio 1006 170 104 130 18 "가벼운방어구" group
  control autoradio 1007 170 128 130 18 "무거운방어구"
  control combo 1004 320 28 140 120 "" dropdownlist vscroll
  control combo 1013 320 58 140 120 "" dropdown
  control scrollbar 1008 320 90 140 17 ""
  control slider 1009 320 115 140 24 ""
  control edit 1010 320 146 60 22 "5" clientedge number
  control updown 1011 380 146 16 22 "" setbuddyint buddy=1010
  control picture 1012 10 176 140 70 "" border
  control button 2 300 262 80 26 "취소"
  control defbutton 1001 385 262 80 26 "확인"
end
)";

std::vector<std::pair<int, int>> g_commands;  // (control id, notification)

std::intptr_t dialog_proc(pf::Hwnd dlg, std::uint32_t msg, pf::Wparam wp, pf::Lparam) {
    if (msg == pf::WM_INITDIALOG) {
        for (const char* s : {"검(劍)", "도(刀)", "창(槍)", "궁(弓)"}) {
            pf::send_dlg_item_message(dlg, kList, pf::LB_ADDSTRING, 0, reinterpret_cast<pf::Lparam>(s));
            pf::send_dlg_item_message(dlg, kCombo, pf::CB_ADDSTRING, 0, reinterpret_cast<pf::Lparam>(s));
        }
        pf::send_dlg_item_message(dlg, kList, pf::LB_SETCURSEL, 1, 0);
        pf::send_dlg_item_message(dlg, kCombo, pf::CB_SETCURSEL, 0, 0);
        pf::send_dlg_item_message(dlg, kSlider, pf::TBM_SETRANGE, 1, pf::make_lparam(0, 100));
        pf::send_dlg_item_message(dlg, kSlider, pf::TBM_SETPOS, 1, 40);
        pf::check_dlg_button(dlg, kCheck, pf::BST_CHECKED);
        pf::check_dlg_button(dlg, kRadio1, pf::BST_CHECKED);
        return 1;
    }
    if (msg == pf::WM_COMMAND) {
        g_commands.emplace_back(pf::loword(wp), pf::hiword(wp));
        return 1;
    }
    return 0;
}

class SdlDialogTest : public sdltest::SdlDialogFixture {
protected:
    void SetUp() override {
        SdlDialogFixture::SetUp();
        g_commands.clear();
        open(kTemplate, kDialog, dialog_proc);
    }
};

constexpr pf::ColorRef kFace = pf::rgb(0xD5, 0xD2, 0xCD);
constexpr pf::ColorRef kWhite = pf::rgb(0xFF, 0xFF, 0xFF);

TEST_F(SdlDialogTest, a_click_on_a_button_is_the_models_click) {
    frames();
    click(centre(kOk));
    EXPECT_NE(std::find(g_commands.begin(), g_commands.end(), std::pair<int, int>{kOk, pf::BN_CLICKED}),
              g_commands.end());
    // A click on the list picks the line under the pointer.
    const pf::Rect list = rect(kList);
    click({list.left + 20, list.top + 2 + pf::kListItemHeight * 2 + 5});
    EXPECT_EQ(pf::ctl_cur_sel(pf::get_dlg_item(dlg_, kList)), 2);
    // A click on the check box toggles it.
    click(centre(kCheck));
    EXPECT_EQ(pf::is_dlg_button_checked(dlg_, kCheck), pf::BST_UNCHECKED);
}

TEST_F(SdlDialogTest, korean_typed_through_the_input_method_lands_in_the_edit) {
    frames();
    click(centre(kEdit));
    ASSERT_EQ(pf::get_focus(), pf::get_dlg_item(dlg_, kEdit));
    text_event(SDL_TEXTEDITING, u8"ㅎ");
    text_event(SDL_TEXTEDITING, u8"한");
    text_event(SDL_TEXTINPUT, u8"한");
    text_event(SDL_TEXTEDITING, u8"그");
    text_event(SDL_TEXTEDITING, u8"글");
    // The key that ends the syllable overtakes it, as ibus-hangul delivers it.
    text_event(SDL_TEXTINPUT, u8" ");
    text_event(SDL_TEXTINPUT, u8"글");
    EXPECT_EQ(pf::get_dlg_item_text(dlg_, kEdit), "한글 ");
    EXPECT_NE(std::find(g_commands.begin(), g_commands.end(), std::pair<int, int>{kEdit, pf::EN_CHANGE}),
              g_commands.end());
}

// Dark pixels of the last frame inside a rectangle: the ink of the text drawn there.
int ink(const pf::SdlHost& host, const pf::Rect& r) {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            const pf::ColorRef c = host.frame_pixel(x, y);
            n += pf::colorref_r(c) < 110 && pf::colorref_g(c) < 110 && pf::colorref_b(c) < 110;
        }
    return n;
}

TEST_F(SdlDialogTest, typed_syllables_that_no_text_used_before_are_drawn_in_their_own_glyphs) {
    // What the edit shows for characters the font cannot draw: its fallback marks.
    pf::set_dlg_item_text(dlg_, kEdit, "???");
    frames();
    const pf::Rect inner{rect(kEdit).left + 2, rect(kEdit).top + 2, rect(kEdit).right - 2, rect(kEdit).bottom - 2};
    const int marks = ink(*host_, inner);
    ASSERT_GT(marks, 0);
    pf::set_dlg_item_text(dlg_, kEdit, "");
    click(centre(kEdit));
    text_event(SDL_TEXTINPUT, u8"뷁똠햏");
    ASSERT_EQ(pf::get_dlg_item_text(dlg_, kEdit), "뷁똠햏");
    frames();
    // Three dense syllables hold far more ink than three question marks (and the caret).
    EXPECT_GT(ink(*host_, inner), 2 * marks + 20);
    shot("typed-syllables.png");
}

TEST_F(SdlDialogTest, screenshot_shows_controls_and_surface_where_the_model_puts_them) {
    // A picture window beside the dialog, its client area painted through a clipped primary.
    pf::WndClass c;
    c.name = "picwin";
    c.proc = pf::def_window_proc;
    pf::register_class(c);
    const pf::Hwnd pic = pf::create_window(0, "picwin", "그림 창", pf::WS_OVERLAPPEDWINDOW | pf::WS_VISIBLE,
                                           pf::Rect{520, 40, 800, 300}, pf::kNoWindow);
    pf::DisplayRef dd;
    ASSERT_EQ(pf::dd_create(pf::DdDevice::default_device, nullptr, &dd), pf::DD_OK);
    ASSERT_EQ(dd->set_cooperative_level(pic, pf::DDSCL_NORMAL), pf::DD_OK);
    pf::SurfaceDesc desc;
    desc.flags = pf::DDSD_CAPS;
    desc.caps = pf::DDSCAPS_PRIMARYSURFACE;
    pf::SurfaceRef primary;
    ASSERT_EQ(dd->create_surface(desc, &primary), pf::DD_OK);
    pf::ClipperRef clipper;
    ASSERT_EQ(dd->create_clipper(&clipper), pf::DD_OK);
    clipper->set_hwnd(pic);
    primary->set_clipper(clipper);
    pf::SurfaceDesc off;
    off.flags = pf::DDSD_CAPS | pf::DDSD_WIDTH | pf::DDSD_HEIGHT;
    off.caps = pf::DDSCAPS_OFFSCREENPLAIN | pf::DDSCAPS_SYSTEMMEMORY;
    off.width = 100;
    off.height = 80;
    pf::SurfaceRef sprite;
    ASSERT_EQ(dd->create_surface(off, &sprite), pf::DD_OK);
    pf::DdBltFx fx;
    fx.fill_color = 0xF800;
    ASSERT_EQ(sprite->blt(nullptr, nullptr, nullptr, pf::DDBLT_COLORFILL | pf::DDBLT_WAIT, &fx), pf::DD_OK);
    const pf::Point client = pf::client_to_screen(pic, {0, 0});
    const pf::Rect dst{client.x + 30, client.y + 20, client.x + 130, client.y + 100};
    ASSERT_EQ(primary->blt(&dst, sprite.get(), nullptr, pf::DDBLT_WAIT, nullptr), pf::DD_OK);
    pf::set_active_window(dlg_);
    frames();
    ASSERT_TRUE(shot("dialog.png"));

    // The surface is where it was blitted, inside the picture window's client area.
    EXPECT_EQ(host_->frame_pixel(dst.left + 1, dst.top + 1), pf::rgb(0xFF, 0, 0));
    EXPECT_EQ(host_->frame_pixel(dst.right - 2, dst.bottom - 2), pf::rgb(0xFF, 0, 0));
    EXPECT_NE(host_->frame_pixel(dst.left - 2, dst.top - 2), pf::rgb(0xFF, 0, 0));
    // Buttons are face-coloured at their rectangles, edits and lists white inside theirs.
    const pf::Rect ok = rect(kOk);
    EXPECT_EQ(host_->frame_pixel(ok.left + 4, ok.top + 4), kFace);
    EXPECT_NE(host_->frame_pixel(ok.left - 3, ok.top - 3), kWhite);
    const pf::Rect edit = rect(kEdit);
    EXPECT_EQ(host_->frame_pixel(edit.right - 5, edit.top + 5), kWhite);
    EXPECT_NE(host_->frame_pixel(edit.left + 1, edit.top), kWhite);  // its sunken edge
    const pf::Rect list = rect(kList);
    EXPECT_EQ(host_->frame_pixel(list.right - 25, list.bottom - 5), kWhite);
    // The selected list line (line 1) is highlighted across the list.
    const int line1 = list.top + 2 + pf::kListItemHeight + pf::kListItemHeight / 2;
    EXPECT_EQ(host_->frame_pixel(list.right - 25, line1), pf::rgb(0x0A, 0x24, 0x6A));
    // The dialog's own background is the face colour.
    const pf::Point dclient = pf::client_to_screen(dlg_, {0, 0});
    EXPECT_EQ(host_->frame_pixel(dclient.x + 230, dclient.y + 250), kFace);
}


// A tall dialog inside a smaller host window (the field editor's tool box): its controls are
// drawn, and take clicks, only inside the host's client area; below the host the window
// under it shows and a click there presses nothing.
constexpr int kTallDialog = 9101, kSeen = 1101, kCut = 1102;
const char* kTallTemplate = R"(
dialog 9101 ""
  units pixels
  size 180 400
  style child visible
  control button 1101 10 10 160 24 "보이는 단추"
  control button 1102 10 300 160 24 "가려진 단추"
end
)";

pf::Lresult plain_proc(pf::Hwnd h, std::uint32_t msg, pf::Wparam wp, pf::Lparam lp) { return pf::def_window_proc(h, msg, wp, lp); }

std::intptr_t tall_proc(pf::Hwnd, std::uint32_t msg, pf::Wparam wp, pf::Lparam) {
    if (msg == pf::WM_COMMAND) g_commands.emplace_back(pf::loword(wp), pf::hiword(wp));
    return msg == pf::WM_INITDIALOG ? 1 : 0;
}

TEST_F(SdlDialogTest, a_childs_controls_show_and_take_clicks_only_inside_its_parents_client_area) {
    std::string error;
    ASSERT_TRUE(pf::res_load_text(kTallTemplate, "tall", &error)) << error;
    if (!pf::class_exists("cliptop")) pf::register_class(pf::WndClass{"cliptop", plain_proc});
    const pf::Hwnd top = pf::create_window(0, "cliptop", "도구", pf::WS_OVERLAPPEDWINDOW | pf::WS_VISIBLE,
                                           pf::Rect{500, 20, 800, 400}, pf::kNoWindow);
    const pf::Hwnd host = pf::create_window(0, "cliptop", "", pf::WS_CHILD | pf::WS_VISIBLE, pf::Rect{10, 10, 210, 200}, top, 77);
    const pf::DialogTemplate* t = pf::res_dialog(kTallDialog);
    ASSERT_NE(t, nullptr);
    const pf::Hwnd tall = pf::create_child_dialog(*t, host, tall_proc);
    ASSERT_NE(tall, pf::kNoWindow);
    pf::ClientStore cs;
    ASSERT_TRUE(pf::window_target_hooks().client_store(top, &cs));
    for (int y = 0; y < cs.client_on_screen.height(); ++y)
        for (int x = 0; x < cs.client_on_screen.width(); ++x) cs.pixels[y * cs.pitch_pixels + x] = 0x001F;
    pf::set_active_window(top);
    frames();
    const pf::Rect host_area = pf::get_window_rect(host);
    const pf::Rect seen = pf::get_window_rect(pf::get_dlg_item(tall, kSeen));
    const pf::Rect cut = pf::get_window_rect(pf::get_dlg_item(tall, kCut));
    ASSERT_LT(seen.bottom, host_area.bottom);
    ASSERT_GT(cut.top, host_area.bottom);
    ASSERT_LT(cut.bottom, pf::client_to_screen(top, {0, pf::get_client_rect(top).height()}).y);
    shot("clipped-child.png");
    EXPECT_EQ(host_->frame_pixel(seen.left + 4, seen.top + 4), kFace);
    EXPECT_EQ(host_->frame_pixel(cut.left + 4, cut.top + 4), pf::rgb(0, 0, 0xFF));
    click({(cut.left + cut.right) / 2, (cut.top + cut.bottom) / 2});
    click({(seen.left + seen.right) / 2, (seen.top + seen.bottom) / 2});
    auto clicks_of = [](int id) { return std::count(g_commands.begin(), g_commands.end(), std::pair<int, int>{id, pf::BN_CLICKED}); };
    EXPECT_EQ(clicks_of(kCut), 0);
    EXPECT_EQ(clicks_of(kSeen), 1);
}

}  // namespace
