// The sprite tool's picture box on the sdl host, chosen with the mouse: the name the host
// hands back is in the system's form, so the tool keeps the nested folder it came from
// and writes it to its placement file.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>

#include "platform/commdlg.h"
#include "platform/ctl.h"
#include "platform/file.h"
#include "platform/restpl.h"
#include "platform/sdl/sdl_host.h"
#include "platform/wnd.h"
#include "spritetool/st_main.h"
#include "spritetool/st_preview.h"
#include "tests/sdl/sdl_offscreen.h"
#include "tests/spritetool/st_fixture.h"
#include "tests/testkit/sprite_writer.h"

namespace {

class StSdlBoxTest : public sttest::ToolTest {
protected:
    void SetUp() override {
        ToolTest::SetUp();
        std::string error;
        host_ = sdltest::offscreen_host(900, 600, &error);
        ASSERT_NE(host_, nullptr) << error;
        host_->keep_frames(true);
        ASSERT_TRUE(pf::res_load_file((std::filesystem::path(QV_RESOURCE_DIR) / "spritetool/spritetool.tpl").string(),
                                      &error))
            << error;
    }
    void TearDown() override {
        pf::host_install_headless();
        ToolTest::TearDown();
    }
    void push_click(pf::Point p) {
        for (Uint32 type : {Uint32{SDL_MOUSEMOTION}, Uint32{SDL_MOUSEBUTTONDOWN}, Uint32{SDL_MOUSEBUTTONUP}}) {
            host_->queue_frame_step([this, type, p] {
                SDL_Event e{};
                e.type = type;
                if (type == SDL_MOUSEMOTION) {
                    e.motion.windowID = host_->sdl_window_id();
                    e.motion.x = p.x;
                    e.motion.y = p.y;
                } else {
                    e.button.windowID = host_->sdl_window_id();
                    e.button.button = SDL_BUTTON_LEFT;
                    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
                    e.button.clicks = 1;
                    e.button.x = p.x;
                    e.button.y = p.y;
                }
                SDL_PushEvent(&e);
            });
        }
    }
    pf::SdlHost* host_ = nullptr;
};

// The right edge of the box's own part (the tool's template): the host lays its file
// controls out beside it.
int hook_right(pf::Hwnd box) {
    int right = 0;
    for (pf::Hwnd hook : pf::get_children(box))
        if (pf::is_window_visible(hook) && pf::ctl_kind(hook) == pf::CtlKind::none)
            right = std::max(right, pf::get_window_rect(hook).right);
    return right;
}

TEST_F(StSdlBoxTest, picture_chosen_in_a_nested_folder_keeps_that_folder_for_the_placement_file) {
    testkit::BmpPicture bmp;
    bmp.width = 2;
    bmp.height = 2;
    bmp.bits = 24;
    bmp.rgb.assign(4, {200, 10, 10});
    const auto file = project() / "pics" / "sub" / "a.bmp";
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(pf::file_write_replace("pics/sub/a.bmp", testkit::bmp_file_bytes(bmp)));
    st_start_folder = pf::file_current_folder();
    const std::string nested = testkit::system_path(st_start_folder + "/pics/sub");

    const int row = host_->field_height();
    // Once the box stands and is laid out: a click on the only file, then one on Open.
    std::function<void(int)> when_up = [&, this](int tries) {
        pf::Hwnd box = pf::kNoWindow;
        for (pf::Hwnd h : pf::get_children(pf::kNoWindow))
            if (pf::get_class_name(h) == "#filebox" && pf::get_window_text(h) == "이미지화일 - 선택") box = h;
        if (!box && tries > 0) {
            host_->queue_frame_step([&when_up, tries] { when_up(tries - 1); });
            return;
        }
        // The host's area: right of the template, the client area's height.
        const pf::Point client = pf::client_to_screen(box, {0, 0});
        const pf::Rect cr = pf::get_client_rect(box);
        const int client_right = client.x + cr.width(), client_bottom = client.y + cr.height();
        const int area_left = hook_right(box) + 6;
        const int list_top = client.y + 8 + row + 2;  // padding, folder row, spacing
        host_->queue_frame_step([] {});
        push_click({area_left + 8 + 30, list_top + 7});  // the first line of the list
        host_->queue_frame_step([] {});  // the box takes the choice before the next click
        push_click({client_right - 8 - 40, client_bottom - 8 - row - 2 - row / 2});
        host_->queue_frame_step([this] {
            if (const char* dir = std::getenv("QV_SHOTS")) host_->save_screenshot(std::string(dir) + "/st_box.png");
        });
        // Should the clicks miss, Esc ends the box and the test fails instead of waiting.
        host_->queue_frame_step([this] {
            SDL_Event e{};
            e.type = SDL_KEYDOWN;
            e.key.windowID = host_->sdl_window_id();
            e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
            e.key.keysym.sym = SDLK_ESCAPE;
            SDL_PushEvent(&e);
        });
    };
    host_->queue_frame_step([&when_up] { when_up(20); });
    char path[500] = {};
    char folder[ST_FOLDER_BYTES] = "pics\\sub";
    ASSERT_EQ(st_image_open_box(pf::kNoWindow, path, folder), 1);
    EXPECT_EQ(std::string(path), nested + "\\a.bmp");
    EXPECT_EQ(std::string(folder), nested);

    // The main window writes that folder first of its five strings.
    const pf::Hwnd w = pf::create_window(0, pf::kClassStatic, "Image-Clip for sprite edit", pf::WS_POPUP | pf::WS_VISIBLE,
                                         pf::Rect{1, 2, 301, 202}, pf::kNoWindow);
    ASSERT_EQ(st_ret_write(w, st_start_folder, {folder, "", "", "", ""}), 1);
    auto le32 = [](std::int32_t v) {
        std::string b(4, '\0');
        for (int i = 0; i < 4; ++i) b[static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
        return b;
    };
    const std::string want = le32(1) + le32(2) + le32(300) + le32(200) + le32(static_cast<std::int32_t>(nested.size())) +
                             nested + le32(0) + le32(0) + le32(0) + le32(0);
    EXPECT_EQ(*pf::file_read_all("Image-Clip for sprite edit.ret"), want);
}

}  // namespace
