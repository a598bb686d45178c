// The editor services' helpers: paths against the project folder, strings, rectangles,
// scroll requests, .dir and dialog .ret files, the listing, the plain boxes and the
// pixel helpers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "media/dd.h"
#include "platform/commdlg.h"
#include "platform/file.h"
#include "platform/menu.h"
#include "platform/wnd.h"
#include "shell/edu.h"
#include "shell/ret.h"
#include "tests/testkit/testkit.h"
#include "tests/testkit/ui.h"

namespace {

std::string le32(std::int32_t v) {
    std::string b;
    for (int s = 0; s < 32; s += 8) b.push_back(static_cast<char>((static_cast<std::uint32_t>(v) >> s) & 0xFF));
    return b;
}

std::string backslashed(std::string s) {
    for (char& c : s)
        if (c == '/') c = '\\';
    return s;
}

class Edu : public testkit::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        app_fill_start_folder();
        root = start_folder;
    }
    std::string root;  // the project folder as start_folder holds it
};

TEST_F(Edu, relative_paths_only_for_files_really_inside_the_project) {
    testkit::TempFolder outside;
    outside.write("data/a.bmp", "x");
    const std::string outside_root = outside.path().string();
    std::filesystem::create_directories(project() / "data");
    std::FILE* f = std::fopen((project() / "data" / "a.bmp").c_str(), "wb");
    std::fclose(f);
    pf::file_forget_listings();

    struct Case {
        std::string path;
        int result;
        std::string out;
    } cases[] = {
        {"data\\a.bmp", 1, "data\\a.bmp"},                      // relative: unchanged
        {root + "/data/a.bmp", 1, "data\\a.bmp"},               // inside, this system's form
        {"C:" + backslashed(root) + "\\DATA\\A.BMP", 1, "DATA\\A.BMP"},  // stored form, any case
        {root + "/data/missing.bmp", 0, "keep"},                // inside but no such file
        {outside_root + "/data/a.bmp", 0, "keep"},              // outside, though data\a.bmp exists here
        {root + "/../" + project().filename().string() + "/data/a.bmp", 0, "keep"},  // climbs out and back
    };
    for (const Case& c : cases) {
        char buf[kPathBufSize];
        std::strcpy(buf, "keep");
        EXPECT_EQ(edu_make_relative_path(c.path.c_str(), buf, sizeof buf), c.result) << c.path;
        EXPECT_EQ(std::string(buf), c.out) << c.path;
    }
}

TEST_F(Edu, strip_start_folder_copies_only_tails_of_paths_inside) {
    struct Case {
        std::string path, out;
    } cases[] = {
        {root + "/maps/a.mad", "maps\\a.mad"},
        {"/elsewhere/entirely/a.mad", ""},  // not assumed to lie under the folder
        {"maps/a.mad", ""},
    };
    for (const Case& c : cases) {
        char buf[kPathBufSize] = {};
        EXPECT_EQ(edu_strip_start_folder(c.path.c_str(), buf), 0);
        EXPECT_EQ(std::string(buf), c.out) << c.path;
    }
}

TEST_F(Edu, string_helpers_table) {
    EXPECT_EQ(edu_find_last_char("a\\b\\c", '\\'), 3);
    EXPECT_EQ(edu_find_last_char("\\abc", '\\'), -1);  // index 0 is never reported
    EXPECT_EQ(edu_find_nth_last_char("a\\b\\c\\d", '\\', 2), 3);
    EXPECT_EQ(edu_find_nth_last_char("a\\b", '\\', 2), -1);
    // The second byte of a double-byte character may equal '\'; it is no separator.
    const char* korean = "a\\\x95\x5C.txt";  // 'a', '\', then one two-byte character
    EXPECT_EQ(edu_find_last_char(korean, '\\'), 1);
    EXPECT_EQ(edu_count_char(korean, '\\'), 1);

    struct Name {
        const char* path;
        const char* stem;
        const char* name;
    } names[] = {
        {"c:\\x\\file.tar.gz", "file", "file.tar.gz"},
        {"plain", "plain", "plain"},
        {"dir/sub/pic.16i", "pic", "pic.16i"},
    };
    for (const Name& n : names) {
        char stem[kPathBufSize] = {}, name[kPathBufSize] = {};
        edu_get_file_stem(n.path, stem);
        edu_get_file_name(n.path, name);
        EXPECT_STREQ(stem, n.stem);
        EXPECT_STREQ(name, n.name);
    }
    char after[kPathBufSize] = {};
    edu_copy_after_nth_char("a,b,c", ',', 2, after);
    EXPECT_STREQ(after, "c");
    char until[16] = {};
    edu_copy_until_char(until, "key=value", '=');
    EXPECT_STREQ(until, "key");

    struct Kind {
        const char* name;
        int kind;
    } kinds[] = {{"a.pcx", 0}, {"a.RAW", 1}, {"a.bmp", 2}, {"a.16i", 3}, {"a.txt", -1}, {"ab", -1}};
    for (const Kind& k : kinds) EXPECT_EQ(edu_get_picture_kind(k.name), k.kind) << k.name;

    struct Abs {
        const char* path;
        int absolute;
    } abs[] = {{"C:\\x", 1}, {"/tmp/x", 1}, {"\\x", 1}, {"x\\y", 0}, {"", 0}};
    for (const Abs& a : abs) EXPECT_EQ(edu_is_absolute_path(a.path), a.absolute) << a.path;
}

TEST_F(Edu, rectangle_helpers_include_their_edges) {
    pf::Rect a, b;
    edu_set_rect(&a, 0, 0, 10, 10);
    struct Case {
        pf::Rect other;
        int overlap, contains;
    } cases[] = {
        {{10, 10, 20, 20}, 1, 0},  // touching corner
        {{11, 0, 20, 10}, 0, 0},
        {{2, 2, 10, 10}, 1, 1},
        {{-1, 0, 5, 5}, 1, 0},
    };
    for (const Case& c : cases) {
        edu_copy_rect(&b, &c.other);
        EXPECT_EQ(edu_rects_overlap(&a, &b), c.overlap);
        EXPECT_EQ(edu_rect_contains(&a, &b), c.contains);
    }
    EXPECT_EQ(edu_rect_has_point(&a, 10, 10), 1);
    EXPECT_EQ(edu_box_has_point(0, 0, 10, 10, 11, 5), 0);
    edu_clear_rect(&a);
    EXPECT_EQ(a, pf::Rect{});
}

TEST_F(Edu, scroll_requests_table) {
    pf::WndClass c{"scrolltest", &pf::def_window_proc, 0, 0};
    pf::register_class(c);
    const pf::Hwnd w = pf::create_window(0, "scrolltest", "s", pf::WS_OVERLAPPEDWINDOW | pf::WS_HSCROLL | pf::WS_VSCROLL | pf::WS_VISIBLE,
                                         pf::Rect{0, 0, 300, 300}, 0);
    const pf::Rect cr = pf::get_client_rect(w);
    struct Case {
        bool vertical;
        int extent, start, code, thumb, want;
    } cases[] = {
        {false, 1000, 10, pf::SB_LINELEFT, 0, 9},
        {false, 1000, 10, pf::SB_PAGERIGHT, 0, 60},
        {false, 1000, 10, pf::SB_THUMBTRACK, 200, 200},
        {false, 1000, 10, pf::SB_LEFT, 0, 10},    // the horizontal bar ignores SB_LEFT
        {false, 1000, 10, pf::SB_RIGHT, 500, 10},  // and SB_RIGHT
        {true, 1000, 10, pf::SB_BOTTOM, 0, 0},    // the vertical one takes the high word
        {true, 1000, 10, pf::SB_TOP, 77, 77},
        {true, 1000, 0, pf::SB_LINEUP, 0, 0},      // never below 0
        {true, 1000, 0, pf::SB_THUMBPOSITION, 5000, 1000 - cr.height()},  // nor past the end
        {true, 100, 3, pf::SB_LINEDOWN, 0, 4},     // a small picture still steps by 1
        {true, 100, 3, pf::SB_PAGEDOWN, 0, 3},     // but does not page
    };
    for (const Case& k : cases) {
        const int bar = k.vertical ? pf::SB_VERT : pf::SB_HORZ;
        pf::set_scroll_range(w, bar, 0, 5000, false);
        pf::set_scroll_pos(w, bar, k.start, false);
        const pf::Wparam wp = pf::make_wparam(static_cast<std::uint32_t>(k.code), static_cast<std::uint32_t>(k.thumb));
        const int got = k.vertical ? edu_on_vscroll(w, wp, 50, k.extent, 1) : edu_on_hscroll(w, wp, 50, k.extent, 1);
        EXPECT_EQ(got, k.want) << "code " << k.code << " extent " << k.extent;
        EXPECT_EQ(pf::get_scroll_pos(w, bar), k.want);
    }
    edu_setup_hscroll(w, 400, 2);
    EXPECT_EQ(pf::get_scroll_info(w, pf::SB_HORZ).max, 800);
    EXPECT_EQ(pf::get_scroll_info(w, pf::SB_HORZ).page, cr.width());
    edu_setup_vscroll(w, 0, 1);
    EXPECT_FALSE(pf::get_scroll_info(w, pf::SB_VERT).visible);

    int width = 100, height = 5000;
    edu_extend_extent(w, &width, &height, 40, 10, 2);
    EXPECT_EQ(width, 16 * 32 + 40);
    EXPECT_EQ(height, 5000);
}

TEST_F(Edu, mouse_to_cell_uses_the_fixed_client_offset) {
    pf::WndClass c{"celltest", &pf::def_window_proc, 0, 0};
    pf::register_class(c);
    const pf::Hwnd w = pf::create_window(0, "celltest", "c", pf::WS_OVERLAPPEDWINDOW, pf::Rect{100, 50, 500, 450}, 0);
    int row = 0, col = 0, x = 0, y = 0;
    edu_mouse_to_cell(w, 2, 32, 16, 100 + 6 + 40, 50 + 44 + 20, &row, &col);
    EXPECT_EQ(col, (20 + 32) / 16);
    EXPECT_EQ(row, (10 + 16) / 16);
    edu_mouse_to_cell_rel(w, 1, 8, 8, 100 + 6 + 30, 50 + 44 + 30, &y, &x);
    EXPECT_EQ(x, 32 - 8);
    EXPECT_EQ(y, 32 - 8);
}

TEST_F(Edu, dir_file_round_trip_with_exact_bytes) {
    const std::string folder = "C:\\게임\\maps";
    edu_save_dir(folder.c_str(), "test.dir");
    const std::string bytes = *pf::file_read_all("test.dir");
    EXPECT_EQ(bytes, le32(static_cast<std::int32_t>(folder.size())) + folder);
    char back[kPathBufSize];
    std::memset(back, 'x', sizeof back);
    edu_load_dir(back, "test.dir");
    EXPECT_EQ(std::string(back), folder);
}

pf::Hwnd make_dialog_window() {
    pf::WndClass c{"rettest", &pf::def_window_proc, 0, 0};
    pf::register_class(c);
    return pf::create_window(0, "rettest", "r", pf::WS_OVERLAPPEDWINDOW | pf::WS_VISIBLE, pf::Rect{10, 20, 310, 220}, 0);
}

TEST_F(Edu, folder_of_more_than_299_bytes_is_refused_not_overflowed) {
    const std::string long_folder(400, 'a');
    ASSERT_TRUE(pf::file_write_replace("long.dir", le32(400) + long_folder));
    ASSERT_TRUE(pf::file_write_replace("long.ret", le32(1) + le32(2) + le32(300) + le32(200) + le32(400) + long_folder));
    ASSERT_TRUE(pf::file_write_replace("short.dir", le32(50) + "cut"));
    for (const char* name : {"long.dir", "short.dir", "missing.dir"}) {
        char folder[kPathBufSize];
        edu_load_dir(folder, name);
        EXPECT_EQ(std::string(folder), root) << name;  // the working folder instead
    }
    ASSERT_TRUE(pf::file_write_replace("long-alone.ret", le32(400) + long_folder));
    char folder[kPathBufSize];
    ret_load(make_dialog_window(), "long.ret", folder);
    EXPECT_EQ(std::string(folder), root);
    ret_load(0, "long-alone.ret", folder);
    EXPECT_EQ(std::string(folder), root);
}

TEST_F(Edu, dialog_ret_round_trip_with_exact_bytes) {
    const pf::Hwnd w = make_dialog_window();
    ret_save(w, "dlg.ret", "sub\\folder");
    EXPECT_EQ(*pf::file_read_all("dlg.ret"), le32(10) + le32(20) + le32(300) + le32(200) + le32(10) + "sub\\folder");
    ret_save(w, "plain.ret", nullptr);
    EXPECT_EQ(pf::file_read_all("plain.ret")->size(), 16u);

    pf::move_window(w, 0, 0, 50, 50);
    char folder[kPathBufSize] = {};
    ret_load(w, "dlg.ret", folder);
    EXPECT_EQ(pf::get_window_rect(w), (pf::Rect{10, 20, 310, 220}));
    EXPECT_STREQ(folder, "sub\\folder");
}

TEST_F(Edu, ret_without_a_window_holds_the_folder_alone_and_reads_it_from_the_start) {
    ret_save(0, "script.ret", "scripts\\\xc7\xd1");  // a CP949 folder name
    EXPECT_EQ(*pf::file_read_all("script.ret"), le32(10) + "scripts\\\xc7\xd1");
    char folder[kPathBufSize] = {};
    ret_load(0, "script.ret", folder);
    EXPECT_STREQ(folder, "scripts\\\xc7\xd1");
    ret_save(0, "nothing.ret", nullptr);  // neither a window nor a folder: no file
    EXPECT_FALSE(pf::file_exists("nothing.ret"));
    // A file that holds a rectangle first is read that way only with a window.
    const pf::Hwnd w = make_dialog_window();
    ret_save(w, "dlg.ret", "f");
    ret_load(w, "dlg.ret", folder);
    EXPECT_STREQ(folder, "f");
    // Missing: the working folder.
    ret_load(0, "missing.ret", folder);
    EXPECT_EQ(std::string(folder), root);
}

TEST_F(Edu, minimised_dialog_writes_no_ret) {
    const pf::Hwnd w = make_dialog_window();
    ret_save(w, "dlg.ret", nullptr);
    const std::string before = *pf::file_read_all("dlg.ret");
    pf::move_window(w, 500, 500, 320, 240);
    pf::show_window(w, pf::SW_MINIMIZE);
    ret_save(w, "dlg.ret", nullptr);
    ret_save(w, "other.ret", nullptr);
    EXPECT_EQ(*pf::file_read_all("dlg.ret"), before);
    EXPECT_FALSE(pf::file_exists("other.ret"));
}

TEST_F(Edu, listing_table_rewinds_and_ends_at_the_first_empty_entry) {
    for (const char* n : {"a.map", "b.map", "c.txt"}) pf::file_write_replace(n, "x");
    edu_list_folder("*.map");
    std::vector<std::string> got;
    while (const char* n = edu_next_listed()) got.push_back(n);
    EXPECT_EQ(got, (std::vector<std::string>{"a.map", "b.map"}));
    EXPECT_EQ(edu_next_listed(), nullptr);
    edu_list_folder("*.txt");
    ASSERT_NE(edu_next_listed(), nullptr);
    edu_list_folder("*.none");
    EXPECT_EQ(edu_next_listed(), nullptr);
}

TEST_F(Edu, plain_boxes_keep_the_folder_when_cancelled_and_restore_the_working_folder) {
    std::filesystem::create_directories(project() / "elsewhere");
    char folder[kPathBufSize] = "start";
    char name[kFileNameBufSize] = {};

    pf::file_set_current_folder("elsewhere");
    testkit::answer_file_cancel();
    EXPECT_EQ(edu_choose_open_file(0, name, "*.*\0*.*\0\0", "open", "txt", 0, folder), 0);
    EXPECT_STREQ(folder, "start");
    EXPECT_EQ(pf::file_current_folder(), root);

    pf::file_set_current_folder("elsewhere");
    testkit::answer_save("C:\\x.txt");
    EXPECT_EQ(edu_choose_save_file(0, name, "*.*\0*.*\0\0", "save", "txt", folder), 1);
    EXPECT_STREQ(name, "C:\\x.txt");
    EXPECT_STREQ(folder, "C:");
    EXPECT_EQ(pf::file_current_folder(), root);
}

TEST_F(Edu, fix_555_rewrites_nonzero_pixels_only_on_a_555_display) {
    pf::DisplayRef dd = dd_create(pf::kNoWindow);
    ASSERT_TRUE(dd);
    pf::SurfaceRef s = dd_create_offscreen(dd.get(), 4, 1);
    const std::vector<std::uint16_t> in = {0x0000, 0xFFFF, 0xF800, 0x0020};
    ASSERT_TRUE(s);
    auto fill = [&] {
        pf::LockedRect lr;
        ASSERT_EQ(s->lock(nullptr, 0, &lr), pf::DD_OK);
        for (int x = 0; x < 4; ++x) lr.pixels[x] = in[x];
        s->unlock();
    };
    struct Case {
        int format;
        std::vector<std::uint16_t> out;
    } cases[] = {
        {565, in},
        {555, {0x0000, 0x7FFF, 0x7C00, 0x0000}},  // 0x0020 keeps no bit: it becomes 0
    };
    for (const Case& c : cases) {
        fill();
        display_pixel_format = c.format;
        edu_fix_surface_555(s.get());
        for (int x = 0; x < 4; ++x) EXPECT_EQ(dd_get_pixel(s.get(), x, 0), c.out[x]) << c.format << " " << x;
    }
    display_pixel_format = 565;
}

TEST_F(Edu, trim_rect_to_pixels_table) {
    // 8 x 6 pixels with a blob at columns 2..4, rows 1..3.
    std::vector<std::uint16_t> px(8 * 6, 0);
    for (int y = 1; y <= 3; ++y)
        for (int x = 2; x <= 4; ++x) px[y * 8 + x] = (x == 3 && y == 2) ? 0 : 5;
    pf::Rect r{0, 0, 7, 5};
    EXPECT_EQ(edu_trim_rect_to_pixels(px.data(), 8, 0, &r), 1);
    EXPECT_EQ(r, (pf::Rect{2, 1, 4, 3}));
    pf::Rect empty{5, 4, 7, 5};
    EXPECT_EQ(edu_trim_rect_to_pixels(px.data(), 8, 0, &empty), 0);
    EXPECT_EQ(edu_row_has_pixel(2, 3, 3, px.data(), 8), 0);
    EXPECT_EQ(edu_col_has_pixel(4, 0, 5, px.data(), 8), 1);
    EXPECT_EQ(edu_pack_color16(0x1ABCD), 0xABCD);
}

}  // namespace

namespace {

class EduBlit : public testkit::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        app_fill_start_folder();
        pf::WndClass c{"blittest", &pf::def_window_proc, 0, 0};
        pf::register_class(c);
        // A captioned window with a menu, so that its client area starts at the fixed (6, 44).
        const pf::Hmenu menu = pf::create_menu();
        pf::append_menu(menu, 0, 100, "a");
        window = pf::create_window(0, "blittest", "b", pf::WS_OVERLAPPEDWINDOW | pf::WS_VISIBLE, pf::Rect{50, 60, 250, 260}, 0);
        pf::set_menu(window, menu);
        dd = dd_create(window);
        primary = dd_create_primary(dd.get());
        clipper = dd_create_clipper(window, dd.get(), primary.get());
    }
    std::uint16_t screen_at(int x, int y) const { return pf::read_screen()[static_cast<std::size_t>(y * pf::screen_size().x + x)]; }
    pf::Hwnd window = 0;
    pf::DisplayRef dd;
    pf::SurfaceRef primary;
    pf::ClipperRef clipper;
};

TEST_F(EduBlit, picture_is_magnified_from_the_client_origin) {
    ASSERT_EQ(pf::client_to_screen(window, {0, 0}), (pf::Point{50 + 6, 60 + 44}));
    pf::SurfaceRef pic = dd_create_offscreen(dd.get(), 4, 4);
    pf::LockedRect lr;
    ASSERT_EQ(pic->lock(nullptr, 0, &lr), pf::DD_OK);
    lr.pixels[0] = 0xF800;
    lr.pixels[1] = 0x07E0;
    pic->unlock();
    edu_blt_to_window(window, primary.get(), pic.get(), 2);
    const int x0 = 56, y0 = 104;
    EXPECT_EQ(screen_at(x0, y0), 0xF800);
    EXPECT_EQ(screen_at(x0 + 1, y0 + 1), 0xF800);
    EXPECT_EQ(screen_at(x0 + 2, y0), 0x07E0);
    EXPECT_EQ(screen_at(x0 + 3, y0 + 1), 0x07E0);
    EXPECT_EQ(screen_at(x0 + 4, y0), 0);
    edu_blt_to_window(window, primary.get(), nullptr, 2);  // nothing to draw: no harm
}

TEST_F(EduBlit, field_grid_follows_the_field_size_and_the_scroll) {
    pf::SurfaceRef view = dd_create_offscreen(dd.get(), 64, 64);
    edu_draw_field_grid(window, 0, 0, view.get());  // no field editor: no grid
    EXPECT_EQ(dd_get_pixel(view.get(), 0, 0), 0);
    edu_field_hooks().fsize_get = [](int* w, int* h) {
        *w = 2;
        *h = 2;
        return 1;
    };
    edu_draw_field_grid(window, 4, 4, view.get());
    const std::uint16_t grey = dd_rgb16(150, 150, 150);
    EXPECT_EQ(dd_get_pixel(view.get(), 12, 20), grey);  // vertical line at 16 - 4
    EXPECT_EQ(dd_get_pixel(view.get(), 20, 28), grey);  // horizontal line at 32 - 4
    EXPECT_EQ(dd_get_pixel(view.get(), 20, 20), 0);
    EXPECT_EQ(dd_get_pixel(view.get(), 40, 20), 0);     // past the field's right edge
    edu_field_hooks() = EduFieldHooks{};
}

}  // namespace

namespace {

TEST_F(Edu, pointer_shapes_are_set_through_the_platform_and_restored) {
    EXPECT_EQ(pf::cursor_shape(), pf::IDC_ARROW);
    struct Step {
        bool set;  // edu_set_cursor, else edu_restore_cursor
        int id;
        int shape;  // the model's pointer shape afterwards
    };
    const Step steps[] = {{true, 128, 128}, {false, 0, pf::IDC_ARROW}, {true, 138, 138},
                          {true, 139, 139}, {false, 0, 138},             {false, 140, 140},
                          {true, 0, pf::IDC_ARROW}};
    for (const Step& k : steps) {
        if (k.set) edu_set_cursor(0, k.id);
        else edu_restore_cursor(k.id);
        EXPECT_EQ(pf::cursor_shape(), k.shape) << (k.set ? "set " : "restore ") << k.id;
    }
}

}  // namespace
