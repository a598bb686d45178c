// The menu editor's dialog 195 with its pages, boxes and files, and the selector 196.
#include "storyedit/menued.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "media/bmp.h"
#include "media/dd.h"
#include "media/msg.h"
#include "media/pic_file.h"
#include "platform/dlg.h"
#include "platform/file.h"
#include "platform/msgbox.h"
#include "platform/wnd.h"
#include "runtime/chr.h"
#include "shell/edu.h"
#include "shell/pbox.h"
#include "shell/ret.h"
#include "storyedit/story_paint.h"

MenuEditor menued_ed;

namespace {

constexpr const char* kRetFile = "menuedit.ret";
constexpr const char* kMenDirFile = "menu_e.dir";
constexpr const char* kMnuDirFile = "menu_g.dir";
constexpr const char* kWavDirFile = "menu_w.dir";
constexpr const char* kCaption = "메뉴에디터";
constexpr const char* kPictureCaption = "메뉴에디터 이미지화일 로드";
constexpr const char* kMenFilter = "메뉴에디터 화일 *.MEN\0*.men\0";
constexpr const char* kMnuFilter = "게임메뉴 화일 *.MNU\0*.mnu\0";

MenuPage& page() { return menued_ed.book.pages[static_cast<std::size_t>(menued_ed.current)]; }

void redraw() {
    if (menued_ed.dialog) edu_send_paint(menued_ed.dialog);
}

bool ask(pf::Hwnd owner, const char* text, const char* caption) {
    return pf::message_box(owner, text, caption, pf::MB_YESNO) == pf::IDYES;
}

// A chosen file made relative to the project folder; false (a beep) when it lies outside
// it or its name is over 299 bytes.
bool project_relative(const char* chosen, std::string& out) {
    char relative[kFileNameBufSize] = {};
    if (!edu_make_relative_path(chosen, relative, sizeof relative) || std::strlen(relative) > MEN_MAX_TEXT) {
        msg_beep();
        return false;
    }
    out = relative;
    return true;
}

// The page pixel under a mouse message; (-1, -1) outside the page.
pf::Point page_point(pf::Hwnd d, pf::Lparam lp) {
    const pf::Point s = pf::client_to_screen(d, {pf::lparam_x(lp), pf::lparam_y(lp)});
    const pf::Rect w = pf::get_window_rect(d);
    const pf::Point p{s.x - w.left - kMenuedPageDx, s.y - w.top - kMenuedPageDy};
    if (p.x < 0 || p.y < 0 || p.x >= MEN_W || p.y >= MEN_H) return {-1, -1};
    return p;
}

// The same, clipped to the page instead (where a drag ends).
pf::Point clipped_point(pf::Hwnd d, pf::Lparam lp) {
    const pf::Point s = pf::client_to_screen(d, {pf::lparam_x(lp), pf::lparam_y(lp)});
    const pf::Rect w = pf::get_window_rect(d);
    return {std::clamp(s.x - w.left - kMenuedPageDx, 0, MEN_W - 1), std::clamp(s.y - w.top - kMenuedPageDy, 0, MEN_H - 1)};
}

// ---- dialog 195 ----------------------------------------------------------------------

void init_dialog(pf::Hwnd d) {
    MenuEditor& e = menued_ed;
    e.dialog = d;
    e.dd = dd_create(d);
    e.primary = e.dd ? dd_create_primary(e.dd.get()) : nullptr;
    e.work = e.dd ? dd_create_offscreen(e.dd.get(), MEN_W, MEN_H) : nullptr;
    e.clipper = e.primary ? dd_create_clipper(d, e.dd.get(), e.primary.get()) : nullptr;
    men_clear(e.book);
    e.current = 0;
    e.dragging = 0;
    std::memset(e.folder, 0, sizeof e.folder);
    ret_load(d, kRetFile, e.folder);
    edu_load_dir(e.men_dir, kMenDirFile);
    edu_load_dir(e.mnu_dir, kMnuDirFile);
    edu_load_dir(e.wav_dir, kWavDirFile);
    e.initialised = 1;
}

void close_dialog(pf::Hwnd d) {
    MenuEditor& e = menued_ed;
    e.initialised = 0;
    e.dialog = 0;
    men_clear(e.book);
    e.work.reset();
    e.clipper.reset();
    e.primary.reset();
    e.dd.reset();
    ret_save(d, kRetFile, e.folder);
    edu_save_dir(e.men_dir, kMenDirFile);
    edu_save_dir(e.mnu_dir, kMnuDirFile);
    edu_save_dir(e.wav_dir, kWavDirFile);
    pf::end_dialog(d, 0);
}

void show_fields(pf::Hwnd d) {
    const MenuEditor& e = menued_ed;
    edu_set_dlg_int(d, kMenuedPageNumber, e.current + 1);
    edu_set_dlg_int(d, kMenuedPageCount, MEN_PAGES);
    edu_set_dlg_int(d, kMenuedFps, e.book.fps);
    edu_set_dlg_int(d, kMenuedCd, e.book.cd_track);
    edu_enable_dlg_item(d, kMenuedKindBackground, 0);
    edu_enable_dlg_item(d, kMenuedKindAnimation, e.current > 0);
    edu_enable_dlg_item(d, kMenuedKindSelection, e.current > 0);
    const std::int32_t kind = page().kind;
    edu_check_dlg(d, kMenuedKindBackground, kind == kMenuBackground);
    edu_check_dlg(d, kMenuedKindAnimation, kind == kMenuAnimation);
    edu_check_dlg(d, kMenuedKindSelection, kind == kMenuSelection);
}

void load_picture(pf::Hwnd d) {
    char name[kFileNameBufSize] = {};
    if (pbox_open(d, name, "이미지화일 *.BMP\0*.bmp\0", kPictureCaption, "BMP", menued_ed.folder, kPreviewBmp))
        menued_set_picture(name);
}

void load_book(pf::Hwnd d) {
    char name[kFileNameBufSize] = {};
    if (!edu_choose_open_file(d, name, kMenFilter, "메뉴에디터 화일 로드", "MEN", 0, menued_ed.men_dir)) return;
    if (men_read(name, menued_ed.book) == MenError::damaged) msg_beep();
    menued_ed.current = 0;
}

void save_book(pf::Hwnd d) {
    if (!men_any_used(menued_ed.book)) return;
    char name[kFileNameBufSize] = {};
    if (!edu_choose_save_file(d, name, kMenFilter, "메뉴에디터 화일 저장", "MEN", menued_ed.men_dir)) return;
    if (!men_write(name, menued_ed.book)) msg_show("화일을 열수 없읍니다.");
}

void make_mnu(pf::Hwnd d) {
    if (!men_any_used(menued_ed.book)) return;
    char name[kFileNameBufSize] = {};
    if (edu_choose_save_file(d, name, kMnuFilter, "게임메뉴 화일 저장", "MNU", menued_ed.mnu_dir)) mnu_write(d, name);
}

void on_command(pf::Hwnd d, int id) {
    MenuEditor& e = menued_ed;
    switch (id) {
        case kMenuedFps: e.book.fps = edu_get_dlg_int(d, id); return;
        case kMenuedCd: e.book.cd_track = edu_get_dlg_int(d, id); return;
        case kMenuedFirst: e.current = 0; break;
        case kMenuedRev: e.current = std::max(0, e.current - 1); break;
        case kMenuedFf: e.current = std::min(MEN_PAGES - 1, e.current + 1); break;
        case kMenuedLast: e.current = MEN_PAGES - 1; break;
        case kMenuedDel:
            if (page().used && ask(d, "테이타가 존재합니다.\n지울까요?", kCaption)) men_clear_page(e.book, e.current);
            break;
        case kMenuedKindAnimation: if (e.current > 0) page().kind = kMenuAnimation; break;
        case kMenuedKindSelection: if (e.current > 0) page().kind = kMenuSelection; break;
        case kMenuedLoadPicture: load_picture(d); break;
        case kMenuedNew:
            if (men_any_used(e.book) && !ask(d, "새로할까요 ?", kCaption)) return;
            men_clear(e.book);
            e.current = 0;
            break;
        case kMenuedLoad: load_book(d); break;
        case kMenuedSave: save_book(d); break;
        case kMenuedMakeMnu: make_mnu(d); break;
        case kMenuedOk: close_dialog(d); return;
        default: return;
    }
    if (e.dialog) redraw();
}

// The first used box of the current page holding the point (edges inclusive), or -1.
int box_at(pf::Point p) {
    for (int i = 0; i < MEN_BOXES; ++i) {
        const MenuBox& b = page().boxes[static_cast<std::size_t>(i)];
        if (b.used && edu_box_has_point(b.left, b.top, b.right, b.bottom, p.x, p.y)) return i;
    }
    return -1;
}

void on_mouse(pf::Hwnd d, std::uint32_t msg, pf::Lparam lp) {
    MenuEditor& e = menued_ed;
    switch (msg) {
        case pf::WM_LBUTTONDOWN: {
            const pf::Point p = page_point(d, lp);
            if (e.dragging || !page().used || page().kind == kMenuBackground || p.x < 0) return;
            e.dragging = 1;
            e.drag_start = e.drag_end = p;
            e.drag_colour = std_colours[page().kind == kMenuAnimation ? kStdWhite : kStdYellow];
            pf::set_capture(d);
            return;
        }
        case pf::WM_MOUSEMOVE:
            if (!e.dragging) return;
            e.drag_end = clipped_point(d, lp);
            break;
        case pf::WM_LBUTTONUP:
            if (!e.dragging) return;
            e.dragging = 0;
            pf::release_capture();
            menued_add_box(e.drag_start, clipped_point(d, lp));
            break;
        case pf::WM_RBUTTONDOWN: {
            const pf::Point p = page_point(d, lp);
            const int b = p.x < 0 || e.dragging ? -1 : box_at(p);
            if (b < 0) return;
            if (page().kind == kMenuAnimation) {
                if (ask(d, "박스를 삭제할까요?", kCaption)) page().boxes[static_cast<std::size_t>(b)] = MenuBox{};
            } else if (page().kind == kMenuSelection) {
                menusel_open(d, b);
            }
            break;
        }
        default: return;
    }
    redraw();
}

std::intptr_t dialog_proc(pf::Hwnd d, std::uint32_t msg, pf::Wparam wp, pf::Lparam lp) {
    switch (msg) {
        case pf::WM_INITDIALOG:
            init_dialog(d);
            return 1;
        case pf::WM_PAINT:
            if (menued_ed.dialog == d && menued_ed.initialised) menued_paint();
            pf::validate_window(d);
            return 1;
        case pf::WM_COMMAND:
            if (menued_ed.dialog == d) on_command(d, pf::loword(wp));
            return 1;
        case pf::WM_MOUSEMOVE: case pf::WM_LBUTTONDOWN: case pf::WM_LBUTTONUP: case pf::WM_RBUTTONDOWN:
            if (menued_ed.dialog == d) on_mouse(d, msg, lp);
            return 1;
        case pf::WM_CLOSE:
            if (menued_ed.dialog == d) close_dialog(d);
            return 1;
        default:
            return 0;
    }
}

// ---- dialog 196 ----------------------------------------------------------------------

MenuBox& selected_box() { return page().boxes[static_cast<std::size_t>(std::clamp(menued_ed.selector_box, 0, MEN_BOXES - 1))]; }

void show_selector(pf::Hwnd s) {
    const MenuBox& b = selected_box();
    edu_set_dlg_text(s, kMenuselSound, b.sound.c_str());
    edu_set_dlg_text(s, kMenuselMenu, b.menu.c_str());
    edu_set_dlg_int(s, kMenuselNumber, menued_ed.selector_box);
    edu_check_dlg(s, kMenuselExit, b.exit_flag);
}

void end_selector(pf::Hwnd s) {
    menued_ed.selector = 0;
    pf::end_dialog(s, 0);
}

void pick_into(pf::Hwnd s, const char* filter, const char* title, const char* ext, char* folder, std::string& into) {
    char name[kFileNameBufSize] = {};
    if (edu_choose_open_file(s, name, filter, title, ext, 0, folder)) project_relative(name, into);
}

void on_selector_command(pf::Hwnd s, int id) {
    MenuBox& b = selected_box();
    switch (id) {
        case kMenuselSoundPick:
            pick_into(s, "WAVE 화일 *.WAV\0*.wav\0", "WAVE 화일 선택", "WAV", menued_ed.wav_dir, b.sound);
            break;
        case kMenuselMenuPick: pick_into(s, kMnuFilter, "게임메뉴 화일", "MNU", menued_ed.mnu_dir, b.menu); break;
        case kMenuselSoundClear: b.sound.clear(); break;
        case kMenuselMenuClear: b.menu.clear(); break;
        case kMenuselExit: b.exit_flag = b.exit_flag ? 0 : 1; break;
        case kMenuselDelete:
            if (ask(s, "박스를 삭제할까요?", kCaption)) b = MenuBox{};
            redraw();
            end_selector(s);
            return;
        case kMenuselOk: end_selector(s); return;
        default: return;
    }
    show_selector(s);
}

std::intptr_t selector_proc(pf::Hwnd s, std::uint32_t msg, pf::Wparam wp, pf::Lparam) {
    switch (msg) {
        case pf::WM_INITDIALOG:
            menued_ed.selector = s;
            show_selector(s);
            return 1;
        case pf::WM_COMMAND:
            if (menued_ed.selector == s) on_selector_command(s, pf::loword(wp));
            return 1;
        case pf::WM_CLOSE:
            if (menued_ed.selector == s) end_selector(s);
            return 1;
        default:
            return 0;
    }
}

}  // namespace

int menued_open(pf::Hwnd owner) {
    if (menued_ed.dialog) {
        pf::set_active_window(menued_ed.dialog);
        return 0;
    }
    pf::dialog_box(kMenuedDialog, owner, dialog_proc);
    return 1;
}

void menued_close() {
    if (menued_ed.dialog) pf::post_message(menued_ed.dialog, pf::WM_CLOSE, 0, 0);
}

pf::Hwnd menued_get_hwnd() { return menued_ed.dialog; }

int menued_set_picture(const char* path) {
    MenuEditor& e = menued_ed;
    pf::DisplayRef own;
    pf::DdDisplay* dd = e.dd.get();
    if (!dd && pf::dd_create(pf::DdDevice::default_device, nullptr, &own) == pf::DD_OK && own) {
        own->set_cooperative_level(0, pf::DDSCL_NORMAL);
        dd = own.get();
    }
    pf::SurfaceRef pic = dd ? bmp_load_surface(dd, path) : nullptr;
    if (!pic) return 0;
    const pf::Hwnd owner = e.dialog;
    if (pic->width() != MEN_W || pic->height() != MEN_H) {
        pf::message_box(owner, "640*480의 해상도가 아닙니다.", kPictureCaption, pf::MB_OK);
        return 0;
    }
    if (page().used && !ask(owner, "테이타가 존재합니다.\n계속할까요?", kPictureCaption)) return 0;
    std::int32_t w = 0, h = 0, pitch = 0;
    const std::uint16_t* bits = dd_surface_bits_layout(pic.get(), w, h, pitch);
    if (!bits) return 0;
    men_clear_page(e.book, e.current);
    MenuPage& p = page();
    p.pixels.resize(static_cast<std::size_t>(MEN_W) * MEN_H);
    const auto* row = reinterpret_cast<const std::uint8_t*>(bits);
    for (int y = 0; y < MEN_H; ++y, row += pitch)
        std::memcpy(p.pixels.data() + static_cast<std::size_t>(y) * MEN_W, row, MEN_W * 2);
    p.used = 1;
    redraw();
    return 1;
}

int menued_add_box(pf::Point start, pf::Point end) {
    MenuPage& p = page();
    if (!p.used || p.kind == kMenuBackground) return -1;
    end = {std::clamp(end.x, 0, MEN_W - 1), std::clamp(end.y, 0, MEN_H - 1)};
    pf::Rect r{std::min(start.x, end.x), std::min(start.y, end.y), std::max(start.x, end.x), std::max(start.y, end.y)};
    if (r.left == r.right || r.top == r.bottom) return -1;  // a click, or a line
    if (p.kind == kMenuSelection) {
        if (!edu_trim_rect_to_pixels(p.pixels.data(), MEN_W, 0, &r)) return -1;
        ++r.right;
        ++r.bottom;
    }
    for (int i = 0; i < MEN_BOXES; ++i) {
        MenuBox& b = p.boxes[static_cast<std::size_t>(i)];
        if (b.used) continue;
        b = MenuBox{};
        b.used = 1;
        b.left = r.left;
        b.top = r.top;
        b.right = r.right;
        b.bottom = r.bottom;
        return i;
    }
    return -1;
}

int mnu_write(pf::Hwnd owner, const char* path) {
    MnuError error = MnuError::none;
    const std::vector<std::uint8_t> bytes = mnu_encode(menued_ed.book, &error);
    if (error == MnuError::no_background) {
        msg_show_owned(owner, "바탕그림이 없읍니다");
        return 0;
    }
    if (error == MnuError::bad_box) {
        msg_beep();
        msg_show_owned(owner, "Anim save Error");
        return 0;
    }
    if (!path || !media::pic_write_replace(path, bytes)) {
        msg_show_owned(owner, "화일을 열수 없읍니다.");
        return 0;
    }
    return 1;
}

void menued_paint() {
    MenuEditor& e = menued_ed;
    const pf::Hwnd d = e.dialog;
    if (!d) return;
    pf::show_cursor(false);
    show_fields(d);
    pf::DdSurface* work = e.work.get();
    if (work && e.primary) {
        const MenuPage& p = page();
        if (p.used) chr_pixels_to_surface(p.pixels.data(), MEN_W, MEN_H, work);
        else dd_clear(work);
        if (e.dragging)
            dd_draw_rect(work, e.drag_start.x, e.drag_start.y, e.drag_end.x, e.drag_end.y, e.drag_colour);
        if (p.kind != kMenuBackground) {
            const std::uint16_t c = std_colours[p.kind == kMenuAnimation ? kStdWhite : kStdYellow];
            for (const MenuBox& b : p.boxes)
                if (b.used) dd_draw_rect(work, b.left, b.top, b.right, b.bottom, c);
        }
        story_blit_to_dialog(d, e.primary.get(), work, kMenuedPageDx, kMenuedPageDy, MEN_W, MEN_H);
    }
    pf::show_cursor(true);
}

void menusel_open(pf::Hwnd owner, int b) {
    if (b < 0 || b >= MEN_BOXES) return;
    menued_ed.selector_box = b;
    pf::dialog_box(kMenuselDialog, owner, selector_proc);
    menued_ed.selector_box = -1;
}
