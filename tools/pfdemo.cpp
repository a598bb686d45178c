// A small tour of the platform layer on a real screen: a dialog with every control kind,
// a picture window painted with a blitted surface, its menu with the file, font and colour
// boxes, a message box, and the exclusive 640 x 480 screen. `--headless` runs it on the
// headless host (it then only builds the windows and exits).
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/commdlg.h"
#include "platform/ctl.h"
#include "platform/ddraw.h"
#include "platform/dlg.h"
#include "platform/gdi.h"
#include "platform/host.h"
#include "platform/inject.h"
#include "platform/menu.h"
#include "platform/msgbox.h"
#include "platform/restpl.h"
#include "platform/wnd.h"
#ifdef QV_HAVE_SDL_HOST
#include "platform/sdl/sdl_host.h"
#endif

namespace {

using namespace pf;

constexpr int kDemoDialog = 9000;
constexpr int kDemoToolbar = 9001;
constexpr int kCmdOpen = 100, kCmdSave = 101, kCmdExit = 102, kCmdDialog = 110, kCmdFont = 111, kCmdColor = 112,
              kCmdFullScreen = 113, kCmdAbout = 120;
constexpr int kList = 1003, kCombo = 1004, kSlider = 1009, kStatus = 1020, kEdit = 1002, kNote = 1030;

const char* kTemplates = R"(
toolbar 9001 bitmap 9001 image 16 16
  sep
  button 2001 0
  button 2002 1
  sep
  button 2003 2 check
  button 2004 3 check group
  button 2005 4 check group
end

dialog 9000 "플랫폼 컨트롤 둘러보기"
  units pixels
  size 480 330
  pos 40 60
  style popup caption sysmenu minimizebox visible
  control toolbar 1040 0 0 480 28 "" toolbar=9001
  control static -1 10 36 200 16 "이름을 넣으십시오:"
  control edit 1002 10 54 200 22 "" clientedge limit=40
  control listbox 1003 10 84 140 110 "" clientedge notify vscroll
  control group -1 160 84 150 110 "직업에 따른 방어구"
  control autocheck 1005 170 106 130 18 "경/중 둘다 가짐"
  control autoradio 1006 170 130 130 18 "가벼운방어구" group
  control autoradio 1007 170 154 130 18 "무거운방어구"
  control combo 1004 320 54 150 120 "" dropdownlist vscroll
  control combo 1013 320 84 150 120 "" dropdown
  control scrollbar 1008 320 116 150 17 ""
  control slider 1009 320 140 150 24 ""
  control edit 1010 320 172 60 22 "5" clientedge number
  control updown 1011 380 172 16 22 "" setbuddyint buddy=1010
  control static 1030 10 204 300 40 "단추를 누르거나 목록을 고르면 이 줄이 바뀝니다."
  control picture 1012 320 204 150 40 "" border
  control button 2 300 262 80 26 "취소"
  control defbutton 1 390 262 80 26 "확인"
  control status 1020 0 306 480 24 "준비"
end
)";

Hwnd g_main = kNoWindow;
Hwnd g_dialog = kNoWindow;
DisplayRef g_display;
SurfaceRef g_primary;
SurfaceRef g_picture;

void set_note(const std::string& text) {
    if (g_dialog) set_dlg_item_text(g_dialog, kNote, text);
}

// A picture: colour bands and a title, drawn once into a surface.
void make_picture() {
    SurfaceDesc d;
    d.flags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    d.caps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
    d.width = 320;
    d.height = 200;
    if (g_display->create_surface(d, &g_picture) != DD_OK) return;
    LockedRect lr;
    if (g_picture->lock(nullptr, DDLOCK_WAIT, &lr) == DD_OK) {
        for (int y = 0; y < lr.height; ++y) {
            auto* row = reinterpret_cast<std::uint16_t*>(reinterpret_cast<std::uint8_t*>(lr.pixels) + y * lr.pitch);
            for (int x = 0; x < lr.width; ++x) {
                const int r = (x * 31) / lr.width, g = (y * 63) / lr.height, b = 31 - r;
                row[x] = static_cast<std::uint16_t>(r << 11 | g << 5 | b);
            }
        }
        g_picture->unlock();
    }
    DcRef dc;
    if (dd_get_dc(*g_picture, &dc) == DD_OK) {
        LogFont lf;
        lf.height = -22;
        lf.weight = FW_BOLD;
        logfont_set_face(&lf, "굴림");
        dc->select_font(gdi_create_font(lf));
        dc->set_bk_mode(TRANSPARENT);
        dc->set_text_color(rgb(255, 255, 255));
        dc->text_out(16, 84, "표면을 옮겨 그린 그림 창");
        dd_release_dc(*g_picture, dc);
    }
}

void paint_main() {
    if (!g_primary || !g_picture) return;
    const Point o = client_to_screen(g_main, {0, 0});
    const Rect cr = get_client_rect(g_main);
    DdBltFx fx;
    fx.fill_color = 0;
    const Rect all{o.x, o.y, o.x + cr.width(), o.y + cr.height()};
    g_primary->blt(&all, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx);
    const Rect dst{o.x + 20, o.y + 20, o.x + 20 + 320, o.y + 20 + 200};
    g_primary->blt(&dst, g_picture.get(), nullptr, DDBLT_WAIT, nullptr);
}

// Test play's screen for a few seconds: a square moving over colour bands, Esc ends it.
void full_screen() {
    if (g_display->set_cooperative_level(g_main, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN) != DD_OK) return;
    g_display->set_display_mode(640, 480, 16);
    SurfaceDesc d;
    d.flags = DDSD_CAPS;
    d.caps = DDSCAPS_PRIMARYSURFACE;
    SurfaceRef screen;
    if (g_display->create_surface(d, &screen) == DD_OK) {
        for (int frame = 0; frame < 300 && !key_is_down(VK_ESCAPE); ++frame) {
            DdBltFx fx;
            for (int band = 0; band < 8; ++band) {
                fx.fill_color = static_cast<std::uint32_t>((band * 4) << 11 | (frame % 64) << 5 | (31 - band * 4));
                const Rect r{band * 80, 0, band * 80 + 80, 480};
                screen->blt(&r, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx);
            }
            fx.fill_color = 0xFFFF;
            const int x = 40 + static_cast<int>(260 + 240 * std::sin(frame / 20.0));
            const Rect sq{x, 200, x + 60, 260};
            screen->blt(&sq, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx);
            g_display->wait_for_vertical_blank(0);
            Msg m;
            while (peek_message(&m, PM_REMOVE)) {
                translate_message(m);
                dispatch_message(m);
            }
        }
    }
    screen.reset();
    g_display->restore_display_mode();
    g_display->set_cooperative_level(g_main, DDSCL_NORMAL);
    SurfaceDesc p;
    p.flags = DDSD_CAPS;
    p.caps = DDSCAPS_PRIMARYSURFACE;
    g_display->create_surface(p, &g_primary);
    ClipperRef clipper;
    g_display->create_clipper(&clipper);
    clipper->set_hwnd(g_main);
    g_primary->set_clipper(clipper);
    invalidate_window(g_main);
}

std::intptr_t dialog_proc(Hwnd dlg, std::uint32_t msg, Wparam wp, Lparam lp) {
    switch (msg) {
    case WM_INITDIALOG:
        for (const char* s : {"검(劍)", "도(刀)", "창(槍)", "부(斧)", "궁(弓)", "권(拳)", "특(特)", "소검(小劍)"}) {
            send_dlg_item_message(dlg, kList, LB_ADDSTRING, 0, reinterpret_cast<Lparam>(s));
            send_dlg_item_message(dlg, kCombo, CB_ADDSTRING, 0, reinterpret_cast<Lparam>(s));
        }
        send_dlg_item_message(dlg, kList, LB_SETCURSEL, 0, 0);
        send_dlg_item_message(dlg, kCombo, CB_SETCURSEL, 0, 0);
        send_dlg_item_message(dlg, kSlider, TBM_SETRANGE, 1, make_lparam(0, 100));
        send_dlg_item_message(dlg, 1008, SBM_SETRANGE, 0, 100);
        send_dlg_item_message(dlg, 1011, UDM_SETRANGE, 0, make_lparam(99, 0));
        check_dlg_button(dlg, 1006, BST_CHECKED);
        return 1;
    case WM_COMMAND: {
        const int id = loword(wp);
        const int code = hiword(wp);
        if (id == IDOK || id == IDCANCEL) {
            show_window(dlg, SW_HIDE);
            return 1;
        }
        if (id == kList && code == LBN_SELCHANGE) {
            const int sel = static_cast<int>(send_dlg_item_message(dlg, kList, LB_GETCURSEL, 0, 0));
            set_note(std::string("목록에서 ") + ctl_items(get_dlg_item(dlg, kList))[static_cast<std::size_t>(sel)] +
                     " 을(를) 골랐습니다.");
        } else if (id == kEdit && code == EN_CHANGE) {
            set_dlg_item_text(dlg, kStatus, "입력: " + get_dlg_item_text(dlg, kEdit));
        } else if (code == BN_CLICKED && id >= 2001 && id <= 2005) {
            set_note("도구 단추 " + std::to_string(id) + " 을(를) 눌렀습니다.");
        } else if (code == BN_CLICKED) {
            set_note("단추 " + std::to_string(id) + " 을(를) 눌렀습니다.");
        }
        return 1;
    }
    case WM_NOTIFY: {
        auto* hdr = reinterpret_cast<NmHdr*>(lp);
        if (hdr && hdr->code == TTN_NEEDTEXTA) {
            auto* t = reinterpret_cast<TooltipRequest*>(lp);
            std::snprintf(t->buffer, sizeof t->buffer, "도구 %d", static_cast<int>(hdr->id_from) - 2000);
            return 1;
        }
        return 0;
    }
    case WM_HSCROLL:
        if (static_cast<Hwnd>(lp) == get_dlg_item(dlg, 1008)) {
            const int code = loword(wp);
            int pos = get_scroll_pos(static_cast<Hwnd>(lp), SB_CTL);
            if (code == SB_LINEDOWN) pos += 1;
            if (code == SB_LINEUP) pos -= 1;
            if (code == SB_PAGEDOWN) pos += 10;
            if (code == SB_PAGEUP) pos -= 10;
            if (code == SB_THUMBTRACK || code == SB_THUMBPOSITION) pos = hiword(wp);
            set_scroll_pos(static_cast<Hwnd>(lp), SB_CTL, pos, true);
            set_note("가로 막대: " + std::to_string(get_scroll_pos(static_cast<Hwnd>(lp), SB_CTL)));
        } else {
            set_note("미끄럼 막대: " + std::to_string(send_dlg_item_message(dlg, kSlider, TBM_GETPOS, 0, 0)));
        }
        return 1;
    case WM_CLOSE:
        show_window(dlg, SW_HIDE);
        return 1;
    default:
        return 0;
    }
}

std::string open_or_save(bool save) {
    FileBoxRequest r;
    r.owner = g_main;
    r.title = save ? "다른 이름으로 저장" : "파일 열기";
    r.filter = "그림 파일 (*.bmp;*.png)\0*.bmp;*.png\0모든 파일 (*.*)\0*.*\0\0";
    r.flags = save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST;
    r.default_ext = "bmp";
    const FileBoxResult res = save ? save_file_box(r) : open_file_box(r);
    return res.ok ? res.path : std::string();
}

Lresult main_proc(Hwnd h, std::uint32_t msg, Wparam wp, Lparam lp) {
    switch (msg) {
    case WM_PAINT:
        paint_main();
        validate_window(h);
        return 0;
    case WM_COMMAND:
        switch (loword(wp)) {
        case kCmdOpen:
        case kCmdSave: {
            const std::string path = open_or_save(loword(wp) == kCmdSave);
            if (!path.empty()) message_box(h, "고른 파일:\n" + path, "파일", MB_OK | MB_ICONINFORMATION);
            return 0;
        }
        case kCmdExit:
            post_message(h, WM_CLOSE, 0, 0);
            return 0;
        case kCmdDialog:
            show_window(g_dialog, SW_SHOW);
            return 0;
        case kCmdFont: {
            LogFont lf;
            logfont_set_face(&lf, "굴림");
            lf.height = -12;
            if (choose_font(h, &lf, 0)) message_box(h, "글꼴: " + logfont_face(lf), "글꼴", MB_OK);
            return 0;
        }
        case kCmdColor: {
            ColorRef c = rgb(255, 128, 0);
            std::array<ColorRef, 16> custom{};
            if (choose_color(h, &c, &custom, 0)) message_box(h, "색: " + std::to_string(c), "색", MB_OK);
            return 0;
        }
        case kCmdFullScreen:
            full_screen();
            return 0;
        case kCmdAbout:
            message_box(h, "플랫폼 계층 둘러보기\n모든 컨트롤, 그림 창, 상자들.", "정보", MB_OK | MB_ICONINFORMATION);
            return 0;
        default:
            return 0;
        }
    case WM_RBUTTONUP: {
        const Hmenu popup = create_menu();
        append_menu(popup, MF_STRING, kCmdDialog, "대화상자 보이기");
        append_menu(popup, MF_STRING, kCmdAbout, "정보...");
        const Point p = client_to_screen(h, {lparam_x(lp), lparam_y(lp)});
        track_popup_menu(popup, 0, p.x, p.y, h);
        destroy_menu(popup);
        return 0;
    }
    case WM_CLOSE:
        if (message_box(h, "둘러보기를 끝낼까요?", "끝내기", MB_OKCANCEL | MB_ICONQUESTION) == IDOK) destroy_window(h);
        return 0;
    case WM_DESTROY:
        post_quit(0);
        return 0;
    default:
        return def_window_proc(h, msg, wp, lp);
    }
}

Hmenu make_menu() {
    const Hmenu bar = create_menu();
    const Hmenu file = create_menu();
    append_menu(file, MF_STRING, kCmdOpen, "열기(&O)...\tCtrl+O");
    append_menu(file, MF_STRING, kCmdSave, "다른 이름으로 저장(&A)...");
    append_menu(file, MF_SEPARATOR, 0, "");
    append_menu(file, MF_STRING, kCmdExit, "끝내기(&X)");
    const Hmenu view = create_menu();
    append_menu(view, MF_STRING, kCmdDialog, "컨트롤 대화상자(&D)");
    append_menu(view, MF_STRING, kCmdFont, "글꼴(&F)...");
    append_menu(view, MF_STRING, kCmdColor, "색(&C)...");
    append_menu(view, MF_SEPARATOR, 0, "");
    append_menu(view, MF_STRING, kCmdFullScreen, "전체 화면 640 x 480(&S)");
    const Hmenu help = create_menu();
    append_menu(help, MF_STRING, kCmdAbout, "정보(&A)...");
    append_menu(bar, MF_POPUP, file, "파일(&F)");
    append_menu(bar, MF_POPUP, view, "보기(&V)");
    append_menu(bar, MF_POPUP, help, "도움말(&H)");
    return bar;
}

}  // namespace

int main(int argc, char** argv) {
    bool headless = false;
    std::string shot;  // --shot FILE: draw a few frames, save the screen as a PNG and end
    for (int i = 1; i < argc; ++i) {
        headless |= std::strcmp(argv[i], "--headless") == 0;
        if (std::strcmp(argv[i], "--shot") == 0 && i + 1 < argc) shot = argv[++i];
    }
#ifdef QV_HAVE_SDL_HOST
    if (!headless) {
        SdlHostOptions o;
        o.width = 1024;
        o.height = 768;
        o.title = "플랫폼 둘러보기";
        std::string error;
        if (!sdl_host_install(o, &error)) {
            std::fprintf(stderr, "pfdemo: no screen (%s); running headless\n", error.c_str());
            headless = true;
        }
    }
#else
    headless = true;
#endif
    if (headless) host_install_headless();

    std::string error;
    if (!res_load_text(kTemplates, "pfdemo", &error)) {
        std::fprintf(stderr, "pfdemo: %s\n", error.c_str());
        return 1;
    }
    register_class(WndClass{"pfdemo", &main_proc, 0, 0});
    g_main = create_window(WS_EX_OVERLAPPEDWINDOW, "pfdemo", "그림 창 - 플랫폼 둘러보기",
                           WS_OVERLAPPEDWINDOW | WS_VISIBLE, Rect{540, 40, 1000, 420}, kNoWindow);
    set_menu(g_main, make_menu());
    dd_create(DdDevice::default_device, nullptr, &g_display);
    g_display->set_cooperative_level(g_main, DDSCL_NORMAL);
    SurfaceDesc p;
    p.flags = DDSD_CAPS;
    p.caps = DDSCAPS_PRIMARYSURFACE;
    g_display->create_surface(p, &g_primary);
    ClipperRef clipper;
    g_display->create_clipper(&clipper);
    clipper->set_hwnd(g_main);
    g_primary->set_clipper(clipper);
    make_picture();
    paint_main();
    g_dialog = create_dialog(kDemoDialog, kNoWindow, dialog_proc);
    if (headless) {
        std::printf("pfdemo: %s\n", g_dialog ? "windows built" : res_last_error().c_str());
        return g_dialog ? 0 : 1;
    }
#ifdef QV_HAVE_SDL_HOST
    if (!shot.empty()) {
        SdlHost* host = sdl_host();
        host->keep_frames(true);
        set_active_window(g_dialog);
        for (int i = 0; i < 10; ++i) {
            host->draw_next_frame();
            host->pump();
            Msg m;
            while (peek_message(&m, PM_REMOVE)) {
                if (!is_dialog_message(g_dialog, m)) dispatch_message(m);
            }
        }
        const bool saved = host->save_screenshot(shot);
        host_install_headless();
        return saved ? 0 : 1;
    }
#endif
    Msg m;
    while (get_message(&m)) {
        if (g_dialog && is_dialog_message(g_dialog, m)) continue;
        translate_message(m);
        dispatch_message(m);
    }
    g_primary.reset();
    g_picture.reset();
    g_display.reset();
    host_install_headless();
    return static_cast<int>(m.wparam);
}
