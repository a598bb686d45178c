// A look at the sprite tool on the sdl host: starts the tool in the working folder with a
// generated picture, clips a part of it into the editor, gives it a box, and writes a
// screenshot of the whole screen (argv[1], default "sprite_shot.png"). With "--open-box" as
// argv[2], it opens the tool's own picture open box instead, picks the picture in it so the
// tool paints its preview, and writes the screenshot while the box is up. For people
// checking the tool's layout; needs a display (xvfb-run works).
#include <cmath>
#include <memory>
#include <cstdio>
#include <cstring>
#include <string>

#include "media/le_bytes.h"
#include "platform/commdlg.h"
#include "platform/dlg.h"
#include "platform/dinput.h"
#include "platform/file.h"
#include "platform/inject.h"
#include "platform/msg.h"
#include "platform/sdl/sdl_host.h"
#include "platform/wnd.h"
#include "spritetool/st_editor.h"
#include "spritetool/st_hooks.h"
#include "spritetool/st_main.h"

namespace {

std::string g_picture;

// A 24-bit BMP of a few coloured rings on black.
std::string rings_bmp(int w, int h) {
    media::ByteWriter b;
    const int row = (w * 3 + 3) & ~3;
    b.text("BM");
    b.u32(static_cast<std::uint32_t>(54 + row * h));
    b.u32(0);
    b.u32(54);
    b.u32(40);
    b.i32(w);
    b.i32(h);
    b.u16(1);
    b.u16(24);
    for (int i = 0; i < 6; ++i) b.u32(0);
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) {
            const double d = std::hypot(x - w * 0.4, y - h * 0.5);
            const bool ring = d < 70 && static_cast<int>(d) % 14 < 9;
            const int band = static_cast<int>(d) / 14;
            b.u8(ring ? static_cast<std::uint8_t>(60 + band * 40) : 0);               // blue
            b.u8(ring ? static_cast<std::uint8_t>(220 - band * 35) : 0);              // green
            b.u8(ring ? 255 : (x > w - 60 && y < 50 ? 200 : 0));                      // red
        }
        for (int p = w * 3; p < row; ++p) b.u8(0);
    }
    return std::string(reinterpret_cast<const char*>(b.data().data()), b.size());
}

void write_ret(const char* title, int left, int top, int width, int height) {
    media::ByteWriter b;
    for (int v : {left, top, width, height}) b.i32(v);
    for (int i = 0; i < 5; ++i) b.i32(0);
    pf::file_write_replace(std::string(title) + ".ret",
                           std::string_view(reinterpret_cast<const char*>(b.data().data()), b.size()));
}

int scripted_open(pf::Hwnd, char* path, char*) {
    std::snprintf(path, 500, "%s", g_picture.c_str());
    return 1;
}

// The picture open box of the tool, up for a few frames with the picture picked, then the
// screenshot and Esc.
bool shoot_open_box(pf::SdlHost* host, const std::string& out) {
    auto saved = std::make_shared<bool>(false);
    for (int i = 0; i < 3; ++i) host->queue_frame_step([] {});
    host->queue_frame_step([] {
        const pf::Hwnd box = pf::get_active_window();
        pf::file_box_select(box, g_picture);
    });
    for (int i = 0; i < 4; ++i) host->queue_frame_step([] {});
    host->queue_frame_step([host, out, saved] { *saved = host->save_screenshot(out); });
    // Esc as a person presses it, through the platform's input.
    host->queue_frame_step([host] { host->queue_key_press(pf::SC_ESCAPE); });
    char path[512] = {};
    char folder[512] = {};
    st_hooks().image_open_box(st_app().main, path, folder);
    return *saved;
}

void frames(pf::SdlHost* host, int n) {
    for (int i = 0; i < n; ++i) {
        host->draw_next_frame();
        host->pump();
        pf::Msg m;
        while (pf::peek_message(&m, pf::PM_REMOVE) && m.message != pf::WM_QUIT) st_handle_message(m);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::string out = argc > 1 ? argv[1] : "sprite_shot.png";
    pf::SdlHostOptions o;
    o.width = 1680;
    o.height = 720;
    o.software = true;
    o.audio = false;
    o.title = ST_MAIN_TITLE;
    std::string error;
    pf::SdlHost* host = pf::sdl_host_install(o, &error);
    if (!host) {
        std::fprintf(stderr, "sprite_shot: %s\n", error.c_str());
        return 1;
    }
    host->keep_frames(true);
    g_picture = pf::file_current_folder() + "/rings.bmp";
    const std::string bmp = rings_bmp(320, 200);
    pf::file_write_replace("rings.bmp", bmp);
    write_ret(ST_MAIN_TITLE, 0, 0, 660, 520);
    write_ret(ST_EDITOR_TITLE, 664, 0, 1012, 664);
    const bool open_box = argc > 2 && std::strcmp(argv[2], "--open-box") == 0;
    if (!open_box) st_hooks().image_open_box = &scripted_open;
    const char* args[] = {"sprite", "1366687762", "124", "100", "140", "140"};
    if (st_start(6, args) != 1) return 1;
    frames(host, 10);  // the desktop window may take a few frames to come up
    if (open_box) {
        const bool shot = shoot_open_box(host, out);
        st_sprite.saved = 1;
        pf::send_message(st_app().main, pf::WM_CLOSE, 0, 0);
        frames(host, 1);
        pf::host_install_headless();
        std::printf("%s %s\n", shot ? "wrote" : "could not write", out.c_str());
        return shot ? 0 : 1;
    }
    pf::Hwnd main = st_app().main;
    st_main_command(main, ST_CMD_OPEN);
    frames(host, 2);
    // A selection around the rings, dragged as a person would.
    pf::set_active_window(main);
    const pf::Point a = pf::client_to_screen(main, {20 + 50, 20 + 20});
    const pf::Point b = pf::client_to_screen(main, {20 + 210, 20 + 180});
    pf::inject_mouse_move(a);
    pf::inject_mouse_button(a, 0, true);
    pf::inject_mouse_move(b);
    frames(host, 2);
    pf::inject_mouse_button(b, 0, false);
    frames(host, 3);
    // A collision box around the middle of the clip.
    const pf::Hwnd ed = st_editor_get_hwnd();
    pf::act_click_id(ed, kIdModeCollision);
    pf::act_click_id(ed, kIdGrid);
    const pf::Rect w = pf::get_window_rect(ed);
    const pf::Point c0{w.left + ST_WORK_X + 280, w.top + ST_WORK_Y + 200};
    const pf::Point c1{w.left + ST_WORK_X + 360, w.top + ST_WORK_Y + 280};
    pf::set_active_window(ed);
    pf::inject_mouse_move(c0);
    pf::inject_mouse_button(c0, 0, true);
    pf::inject_mouse_move(c1);
    pf::inject_mouse_button(c1, 0, false);
    frames(host, 3);
    pf::inject_mouse_move(pf::client_to_screen(main, {20 + 120, 20 + 90}));
    frames(host, 4);
    const bool saved = host->save_screenshot(out);
    st_sprite.saved = 1;
    pf::send_message(main, pf::WM_CLOSE, 0, 0);
    frames(host, 1);
    pf::host_install_headless();
    std::printf("%s %s\n", saved ? "wrote" : "could not write", out.c_str());
    return saved ? 0 : 1;
}
