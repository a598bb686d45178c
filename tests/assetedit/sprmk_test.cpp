// The composer's "SPR1.0" files: the first-frame preview, the refusals that keep the
// sprite tool's "SPR1.00" files and damaged files out, and the writer, reader and merge.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "assetedit/asset_install.h"
#include "assetedit/bsped.h"
#include "assetedit/sprmk.h"
#include "media/dd.h"
#include "platform/clock.h"
#include "platform/ctl.h"
#include "platform/dlg.h"
#include "platform/file.h"
#include "platform/msgbox.h"
#include "platform/wnd.h"
#include "shell/app_hooks.h"
#include "shell/pbox.h"
#include "tests/media/surface_pixels.h"
#include "tests/assetedit/editor_fixture.h"
#include "tests/testkit/sprite_writer.h"

namespace {

std::vector<std::uint16_t> seeded(int w, int h, int seed) {
    std::vector<std::uint16_t> v;
    for (int i = 0; i < w * h; ++i) v.push_back(static_cast<std::uint16_t>(seed + i));
    return v;
}

testkit::Spr10FrameLayout frame(int w, int h, int seed, int dx = 0, int dy = 0) {
    testkit::Spr10FrameLayout f;
    f.dx = dx;
    f.dy = dy;
    f.width = w;
    f.height = h;
    f.pixels = seeded(w, h, seed);
    return f;
}

class Sprmk : public assettest::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        sprmk_ed = SprmkComposer{};
        dd = make_display();
    }
    void TearDown() override {
        sprmk_ed = SprmkComposer{};
        dd.reset();
        uninstall();
        EditorTest::TearDown();
    }
    std::string put(const std::string& name, const std::string& bytes) {
        pf::file_write_replace(name, bytes);
        return name;
    }
    std::vector<std::uint16_t> preview(const std::string& name) {
        pf::SurfaceRef s = sprmk_load_preview(dd.get(), name.c_str());
        return s ? mediatest::surface_pixels(s.get()) : std::vector<std::uint16_t>{};
    }
    // Puts a w x h picture of pixels seed.. into frame i of the composer at (x, y).
    void put_frame(std::array<SprmkFrame, SPRMK_MAX_FRAMES>& frames, int i, int w, int h, int seed, int x, int y) {
        SprmkFrame& f = frames[static_cast<std::size_t>(i)];
        f.picture = dd_create_offscreen(dd.get(), w, h);
        ASSERT_EQ(chr_pixels_to_surface(seeded(w, h, seed).data(), w, h, f.picture.get()), 1);
        f.width = w;
        f.height = h;
        f.x = x;
        f.y = y;
    }
    pf::DisplayRef dd;
};

TEST_F(Sprmk, the_preview_finds_frame_0_with_and_without_the_data_block_and_merged_frames) {
    testkit::Spr10Layout plain;
    plain.frames = {frame(3, 2, 100), frame(4, 4, 200)};
    testkit::Spr10Layout data = plain;
    data.data_block = true;
    data.frames.push_back(frame(5, 2, 300));
    data.frames[1].same_as_previous = 1;  // no pixel block of its own
    testkit::Spr10Layout merged = data;
    merged.merged_block = true;
    const std::string plain_bytes = testkit::spr10_file_bytes(plain), data_bytes = testkit::spr10_file_bytes(data);
    ASSERT_EQ(data_bytes.size(), plain_bytes.size() + 5 + 8 + 4 * 3 + 16 + 5 * 2 * 2 - 4 * 4 * 2);
    // Frame 0's record follows y0 at byte 22, or the 25 bytes of a "+Data" block with N = 3.
    EXPECT_EQ(plain_bytes.substr(22, 4), std::string("\0\0\0\0", 4));
    EXPECT_EQ(data_bytes.substr(22, 5), "+Data");
    for (const std::string& name : {put("plain.spr", plain_bytes), put("data.spr", data_bytes),
                                    put("merged.spr", testkit::spr10_file_bytes(merged))})
        EXPECT_EQ(preview(name), seeded(3, 2, 100)) << name;
}

TEST_F(Sprmk, refuses_sprite_tool_files_and_damaged_files_but_takes_48_frames) {
    testkit::Spr10Layout many;
    for (int i = 0; i < 48; ++i) many.frames.push_back(frame(2, 2, 10 * i + 1));
    const std::string many_bytes = testkit::spr10_file_bytes(many);
    ASSERT_EQ(many_bytes[6], '0');  // the seventh byte of both kinds
    EXPECT_EQ(preview(put("many.spr", many_bytes)), seeded(2, 2, 1));

    auto with = [](int w, int h, std::optional<std::int32_t> count = std::nullopt) {
        testkit::Spr10Layout l;
        l.frames = {frame(w, h, 1)};
        l.frame_count = count;
        return testkit::spr10_file_bytes(l);
    };
    const std::string good = with(4, 4);
    std::string foreign = good;
    foreign[0] = 'X';
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"tool.spr", testkit::sprite_file_bytes(testkit::simple_sprite(2, 4, 4))},
        {"foreign.spr", foreign},
        {"cut.spr", good.substr(0, good.size() - 1)},
        {"none.spr", with(4, 4, 0)},
        {"over.spr", with(4, 4, 51)},
        {"narrow.spr", with(1, 4)},
        {"low.spr", with(4, 1)},
        {"wide.spr", with(641, 2)},
        {"high.spr", with(2, 481)},
    };
    for (const auto& k : cases) EXPECT_TRUE(preview(put(k.name, k.bytes)).empty()) << k.name;
    EXPECT_TRUE(preview("missing.spr").empty());
    EXPECT_EQ(preview(put("edge.spr", with(640, 480))).size(), 640u * 480u);
}

TEST_F(Sprmk, composed_frames_and_merged_frames_read_back_as_they_were_written) {
    put_frame(sprmk_ed.frames, 0, 3, 2, 1000, 300, 200);
    put_frame(sprmk_ed.frames, 1, 4, 5, 2000, 290, 210);
    put_frame(sprmk_ed.frames, 2, 6, 6, 3000, 280, 190);
    sprmk_ed.frames[2].same_previous = 1;  // written without pixels, read as frame 1's picture
    put_frame(sprmk_ed.merged, 0, 2, 2, 4000, 310, 205);
    sprmk_ed.fps = 12;
    sprmk_ed.in_place = 1;
    ASSERT_EQ(sprmk_write("made.spr"), 1);
    EXPECT_EQ(std::filesystem::file_size(project() / "made.spr"),
              22u + 5 + 8 + 12 + (16 + 12) + (16 + 40) + 16 + 5 + 4 + 4 + (16 + 8));
    EXPECT_EQ(preview("made.spr"), seeded(3, 2, 1000));

    sprmk_clear();
    ASSERT_EQ(sprmk_read("made.spr"), 1);
    EXPECT_EQ(sprmk_count_frames(), 3);
    EXPECT_EQ(sprmk_count_merged(), 1);
    EXPECT_EQ(sprmk_ed.fps, 12);
    EXPECT_EQ(sprmk_ed.in_place, 1);
    EXPECT_EQ(sprmk_ed.under_effect, 0);
    EXPECT_STREQ(sprmk_ed.path, "made.spr");
    const struct { int x, y, w, h, seed; } want[] = {{300, 200, 3, 2, 1000}, {290, 210, 4, 5, 2000}, {280, 190, 4, 5, 2000}};
    for (int i = 0; i < 3; ++i) {
        const SprmkFrame& f = sprmk_ed.frames[static_cast<std::size_t>(i)];
        EXPECT_EQ(f.x, want[i].x) << i;
        EXPECT_EQ(f.y, want[i].y) << i;
        ASSERT_EQ(f.width, want[i].w) << i;
        EXPECT_EQ(mediatest::surface_pixels(f.picture.get()), seeded(want[i].w, want[i].h, want[i].seed)) << i;
    }
    EXPECT_EQ(sprmk_ed.frames[2].same_previous, 1);
    EXPECT_EQ(sprmk_ed.merged[0].x, 310);
    EXPECT_EQ(mediatest::surface_pixels(sprmk_ed.merged[0].picture.get()), seeded(2, 2, 4000));

    // Another file's frames become the merged frames; the frames stay.
    testkit::Spr10Layout other;
    other.anchor_x = 100;
    other.anchor_y = 50;
    other.frames = {frame(2, 3, 7, 0, 0), frame(3, 3, 8, -4, 2)};
    ASSERT_EQ(sprmk_merge(put("other.spr", testkit::spr10_file_bytes(other)).c_str()), 1);
    EXPECT_EQ(sprmk_count_merged(), 2);
    EXPECT_EQ(sprmk_ed.merged[1].x, 104);
    EXPECT_EQ(sprmk_ed.merged[1].y, 48);
    EXPECT_EQ(sprmk_count_frames(), 3);
}

// The anchor is frame 0's corner on the 640 x 480 canvas and each frame lies dx, dy from
// it: a frame further off the canvas than its size is refused, at the bounds it reads.
TEST_F(Sprmk, refuses_frames_placed_further_off_the_canvas_than_its_size) {
    const struct {
        const char* what;
        std::int32_t anchor_x, anchor_y, dx, dy;
        int reads;
    } cases[] = {
        {"the anchor at the largest x", INT32_MAX, 0, 0, 0, 0},
        {"the anchor at the smallest y", 0, INT32_MIN, 0, 0, 0},
        {"a dx that overflows the subtraction", 10, 10, INT32_MIN, 0, 0},
        {"a dy that overflows the subtraction", -10, -10, 0, INT32_MAX, 0},
        {"a frame one pixel further left than a canvas", 0, 0, 641, 0, 0},
        {"a frame one pixel further down than a canvas", 0, 0, 0, -481, 0},
        {"every corner at the bounds", 640, -480, 1280, -960, 1},
    };
    for (const auto& c : cases) {
        testkit::Spr10Layout l;
        l.anchor_x = c.anchor_x;
        l.anchor_y = c.anchor_y;
        l.frames = {frame(2, 2, 1), frame(2, 2, 2, c.dx, c.dy)};
        put("far.spr", testkit::spr10_file_bytes(l));
        sprmk_clear();
        EXPECT_EQ(sprmk_read("far.spr"), c.reads) << c.what;
        EXPECT_EQ(sprmk_merge("far.spr"), c.reads) << c.what;
        EXPECT_EQ(sprmk_count_frames(), c.reads ? 2 : 0) << c.what;
    }
    EXPECT_EQ(sprmk_ed.frames[1].x, -640);
    EXPECT_EQ(sprmk_ed.frames[1].y, 480);
}

TEST_F(Sprmk, a_refused_file_changes_nothing) {
    put_frame(sprmk_ed.frames, 0, 3, 2, 1000, 300, 200);
    std::strcpy(sprmk_ed.path, "kept.spr");
    EXPECT_EQ(sprmk_read("missing.spr"), 0);
    put("tool.spr", testkit::sprite_file_bytes(testkit::simple_sprite(1, 4, 4)));
    EXPECT_EQ(sprmk_read("tool.spr"), 0);
    EXPECT_EQ(sprmk_merge("tool.spr"), 0);
    EXPECT_EQ(sprmk_count_frames(), 1);
    EXPECT_EQ(sprmk_count_merged(), 0);
    EXPECT_STREQ(sprmk_ed.path, "kept.spr");
    EXPECT_EQ(sprmk_write("no\\such\\folder\\x.spr"), 0);
    sprmk_clear();
    EXPECT_EQ(sprmk_write("empty.spr"), 0);  // no frames: nothing written
    EXPECT_FALSE(std::filesystem::exists(project() / "empty.spr"));
}

}  // namespace

namespace {

TEST_F(Sprmk, the_installer_wires_the_sprite_preview_of_the_file_box) {
    assetedit_install();
    EXPECT_EQ(pbox_readers().picture[kPreviewSpr], &sprmk_load_preview);
}

}  // namespace

namespace {

// Runs the composer from the black sprite editor's button; body runs with dialog 211 up.
void with_composer(const std::function<void(pf::Hwnd)>& body) {
    testkit::when_window(kBspedDialogCaption, [&](pf::Hwnd d) {
        testkit::when_window(kSprmkDialogCaption, [&](pf::Hwnd c) {
            body(c);
            if (sprmk_get_dialog()) pf::act_click_id(c, kSprmkOk);
        });
        pf::act_click_id(d, kBspedCompose);
        EXPECT_EQ(sprmk_get_hwnd(), pf::kNoWindow);
        if (bsped_get_hwnd()) pf::act_click_id(d, kBspedCancel);
    });
    bsped_open(0);
}

TEST_F(Sprmk, two_frames_cut_from_a_bmp_save_read_back_and_play_as_a_black_sprite) {
    assetedit_install();
    const std::string bmp = write_bmp("walk.bmp", 60, 30, {{2, 2, 12, 8, 255}, {30, 4, 36, 24, 128}});
    std::vector<std::uint16_t> first, second;
    std::string named;
    testkit::when_window(kBspedDialogCaption, [&](pf::Hwnd b) {
        testkit::when_window(kSprmkDialogCaption, [&](pf::Hwnd d) {
            ASSERT_EQ(sprmk_set_picture(bmp.c_str()), 1);
            const std::size_t beeps = pf::beep_log().size();
            ASSERT_TRUE(pf::act_click_id(d, kSprmkPlay));  // fewer than two frames: a beep
            ASSERT_TRUE(pf::act_click_id(d, kSprmkSamePrevious));  // never on frame 0
            EXPECT_EQ(pf::beep_log().size(), beeps + 2);
            drag_left(sprmk_get_hwnd(), {0, 0}, {20, 12});
            ASSERT_TRUE(sprmk_ed.frames[0].picture);
            EXPECT_EQ(sprmk_ed.frames[0].width, 10);
            EXPECT_EQ(sprmk_ed.frames[0].x, 320 - 5);  // centred on the canvas
            EXPECT_EQ(sprmk_ed.frames[0].y, 240 - 3);
            ASSERT_TRUE(pf::act_click_id(d, kSprmkFf));
            drag_left(sprmk_get_hwnd(), {28, 0}, {40, 28});
            EXPECT_EQ(pf::get_dlg_item_text(d, kSprmkCount), "2");
            EXPECT_EQ(sprmk_ed.frames[1].height, 20);
            // The left button drags the current frame on the canvas.
            const pf::Rect w = pf::get_window_rect(d);
            const pf::Point grip = pf::screen_to_client(d, {w.left + kSprmkCanvasDx + 320, w.top + kSprmkCanvasDy + 240});
            drag_left(d, grip, {grip.x + 7, grip.y - 4});
            EXPECT_EQ(sprmk_ed.frames[1].x, 320 - 3 + 7);
            EXPECT_EQ(sprmk_ed.frames[1].y, 240 - 10 - 4);
            pf::set_dlg_item_text(d, kSprmkFps, "10");
            first = mediatest::surface_pixels(sprmk_ed.frames[0].picture.get());
            second = mediatest::surface_pixels(sprmk_ed.frames[1].picture.get());
            testkit::answer_save(full("walk.spr"));
            ASSERT_TRUE(pf::act_click_id(d, kSprmkSave));
            EXPECT_EQ(pf::get_dlg_item_text(d, kSprmkFileName), "walk.spr");
            pf::act_click_id(d, kSprmkOk);
        });
        pf::act_click_id(b, kBspedCompose);
        named = bsped_ed.sprite.sprite;
        pf::act_click_id(b, kBspedCancel);
    });
    ASSERT_EQ(bsped_open(0), 1);
    EXPECT_EQ(named, "walk.spr");  // the composer's file became the black sprite's

    ASSERT_EQ(sprmk_read("walk.spr"), 1);
    ASSERT_EQ(sprmk_count_frames(), 2);
    EXPECT_EQ(sprmk_ed.fps, 10);
    EXPECT_EQ(mediatest::surface_pixels(sprmk_ed.frames[0].picture.get()), first);
    EXPECT_EQ(mediatest::surface_pixels(sprmk_ed.frames[1].picture.get()), second);
    EXPECT_EQ(sprmk_ed.frames[1].x, 324);

    BlackSprite b;
    b.sprite = named;
    b.full_screen = 1;
    ASSERT_EQ(bsp_write("walk.bsp", b), 1);
    pf::SurfaceRef s = bsped_load_preview(dd.get(), "walk.bsp");
    ASSERT_TRUE(s);
    EXPECT_EQ(mediatest::surface_pixels(s.get()), first);
    pf::SurfaceRef target = dd_create_offscreen(dd.get(), 640, 480);
    ASSERT_EQ(bsp_load("walk.bsp"), 1);
    const std::uint32_t start = pf::tick_count();
    bsp_play(dd.get(), target.get(), nullptr);
    EXPECT_EQ(pf::tick_count() - start, 200u);  // two frames of 100 ms
    EXPECT_EQ(dd_get_pixel(target.get(), 324, 230), second[0]);  // the last frame at its place
}

TEST_F(Sprmk, delete_and_new_ask_first_and_oversized_cuts_are_refused) {
    with_composer([&](pf::Hwnd d) {
        const struct {
            int w, h, placed;
            const char* message;
        } cuts[] = {
            {641, 10, 0, "가로크기가 제한범위를 벗어났읍니다."},
            {10, 481, 0, "세로크기가 제한범위를 벗어났읍니다."},
            {640, 480, 1, nullptr},
        };
        for (const auto& k : cuts) {
            if (k.message) testkit::answer_message(pf::IDOK);
            pf::SurfaceRef piece = dd_create_offscreen(sprmk_ed.dd.get(), k.w, k.h);
            EXPECT_EQ(sprmk_place_frame(d, piece.get(), k.w, k.h), k.placed);
            if (k.message) {
                EXPECT_EQ(last_box_text(), k.message);
            }
        }
        pf::SurfaceRef small = dd_create_offscreen(sprmk_ed.dd.get(), 4, 4);
        testkit::answer_message(pf::IDNO);
        EXPECT_EQ(sprmk_place_frame(d, small.get(), 4, 4), 0);
        EXPECT_EQ(last_box_text(), "테이타가 이미존재합니다\n복사할까요?");
        ASSERT_TRUE(pf::act_click_id(d, kSprmkFf));
        EXPECT_EQ(sprmk_place_frame(d, small.get(), 4, 4), 1);
        ASSERT_TRUE(pf::act_click_id(d, kSprmkFirst));
        testkit::answer_message(pf::IDNO);
        ASSERT_TRUE(pf::act_click_id(d, kSprmkDel));
        EXPECT_EQ(sprmk_count_frames(), 2);
        testkit::answer_message(pf::IDYES);
        ASSERT_TRUE(pf::act_click_id(d, kSprmkDel));
        EXPECT_EQ(last_box_text(), "삭제할까요?");
        EXPECT_EQ(sprmk_count_frames(), 1);
        EXPECT_EQ(sprmk_ed.frames[0].width, 4);
        testkit::answer_message(pf::IDYES);
        ASSERT_TRUE(pf::act_click_id(d, kSprmkNew));
        EXPECT_EQ(last_box_text(), "새로할까요?");
        EXPECT_EQ(sprmk_count_frames(), 0);
    });
}

}  // namespace

namespace {

// A frame dragged far off the canvas stops where the reader still takes it back.
TEST_F(Sprmk, a_drag_stops_a_frame_one_canvas_off_so_the_saved_file_reads_back) {
    testkit::when_window(kSprmkDialogCaption, [&](pf::Hwnd d) {
        put_frame(sprmk_ed.frames, 0, 4, 4, 100, 318, 238);
        const pf::Rect w = pf::get_window_rect(d);
        const pf::Point grip = pf::screen_to_client(d, {w.left + kSprmkCanvasDx + 320, w.top + kSprmkCanvasDy + 240});
        drag_left(d, grip, {grip.x + 700, grip.y + 500});
        EXPECT_EQ(sprmk_ed.frames[0].x, SPRMK_CANVAS_W);
        EXPECT_EQ(sprmk_ed.frames[0].y, SPRMK_CANVAS_H);
        ASSERT_EQ(sprmk_write("off.spr"), 1);
        sprmk_clear();
        ASSERT_EQ(sprmk_read("off.spr"), 1);
        EXPECT_EQ(sprmk_ed.frames[0].x, SPRMK_CANVAS_W);
        pf::act_click_id(d, kSprmkOk);
    });
    sprmk_open(pf::kNoWindow);
}

}  // namespace
