// The picture-preview file box: a scripted selection of each wired type is stretched into
// the 160 x 160 preview, unreadable files show black, and the project folder is the
// working folder after every box.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "media/dd.h"
#include "media/img16i.h"
#include "platform/ctl.h"
#include "platform/dlg.h"
#include "platform/file.h"
#include "platform/restpl.h"
#include "platform/wnd.h"
#include "shell/pbox.h"
#include "tests/testkit/sprite_writer.h"
#include "tests/testkit/testkit.h"
#include "tests/testkit/ui.h"

namespace {

// Four colours of a 2 x 2 picture: top-left, top-right, bottom-left, bottom-right.
const std::array<std::uint16_t, 4> kQuad = {0xF800, 0x07E0, 0x001F, 0xFFE0};

void put_le(std::string& b, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// A 24-bit BMP of the four colours.
std::string quad_bmp() {
    std::string px;
    for (int row : {1, 0}) {  // bottom row first
        for (int col = 0; col < 2; ++col) {
            const std::uint16_t c = kQuad[static_cast<std::size_t>(row * 2 + col)];
            px.push_back(static_cast<char>((c & 0x1F) << 3));          // blue
            px.push_back(static_cast<char>(((c >> 5) & 0x3F) << 2));   // green
            px.push_back(static_cast<char>(((c >> 11) & 0x1F) << 3));  // red
        }
        px.append(2, '\0');  // rows padded to 4 bytes
    }
    std::string b = "BM";
    put_le(b, 54 + static_cast<std::uint32_t>(px.size()), 4);
    put_le(b, 0, 4);
    put_le(b, 54, 4);
    put_le(b, 40, 4);
    put_le(b, 2, 4);
    put_le(b, 2, 4);
    put_le(b, 1, 2);
    put_le(b, 24, 2);
    put_le(b, 0, 4);
    put_le(b, static_cast<std::uint32_t>(px.size()), 4);
    put_le(b, 2835, 4);
    put_le(b, 2835, 4);
    put_le(b, 0, 4);
    put_le(b, 0, 4);
    return b + px;
}

std::string quad_16i() {
    const std::vector<std::uint8_t> v = img16i_encode(kQuad.data(), 2, 2, 2, 0, 0);
    return std::string(v.begin(), v.end());
}

// What the screen showed in the preview rectangle at each preview change.
std::vector<std::vector<std::uint16_t>> shown;
void capture(pf::Hwnd box, int) {
    const pf::Rect r = pbox_preview_rect(box);
    const std::vector<std::uint16_t> screen = pf::read_screen();
    const int sw = pf::screen_size().x;
    std::vector<std::uint16_t> area;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) area.push_back(screen[static_cast<std::size_t>(y * sw + x)]);
    shown.push_back(std::move(area));
}

std::uint16_t at(const std::vector<std::uint16_t>& area, int x, int y) {
    return area[static_cast<std::size_t>(y * kPreviewSize + x)];
}

// The 2 x 2 picture stretched over 160 x 160: each quarter one colour.
void expect_quad(const std::vector<std::uint16_t>& area, const std::string& what) {
    ASSERT_EQ(area.size(), static_cast<std::size_t>(kPreviewSize * kPreviewSize)) << what;
    for (int q = 0; q < 4; ++q) {
        const int x0 = (q % 2) * 80, y0 = (q / 2) * 80;
        for (auto [dx, dy] : {std::pair{0, 0}, {79, 0}, {0, 79}, {79, 79}, {40, 40}})
            EXPECT_EQ(at(area, x0 + dx, y0 + dy), kQuad[static_cast<std::size_t>(q)]) << what << " quarter " << q;
    }
}

void expect_black(const std::vector<std::uint16_t>& area, const std::string& what) {
    ASSERT_EQ(area.size(), static_cast<std::size_t>(kPreviewSize * kPreviewSize)) << what;
    for (std::uint16_t p : area)
        if (p != 0) {
            ADD_FAILURE() << what << ": not black";
            return;
        }
}

class Pbox : public testkit::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        app_fill_start_folder();
        std::string err;
        ASSERT_TRUE(pf::res_load_file(QV_RESOURCE_DIR "/shell.tpl", &err)) << err;
        pbox_reset_slots();
        shown.clear();
        pbox_readers().shown = &capture;
        std::filesystem::create_directories(project() / "pics");
        std::filesystem::create_directories(project() / "other");
    }
    void write(const std::string& rel, const std::string& bytes) { ASSERT_TRUE(pf::file_write_replace(rel, bytes)); }
    // Runs a box of type with the selections, choosing the last; the result.
    // A box's list names files by their whole path.
    std::string full(const std::string& rel) const { return std::string(start_folder) + "/" + rel; }
    // messages: the refusals the readers will show on the way, answered with OK.
    int run(int type, const std::vector<std::string>& selections, char* folder, int messages = 0) {
        char name[kFileNameBufSize] = {};
        shown.clear();
        std::vector<std::string> paths;
        for (const std::string& s : selections) paths.push_back(full(s));
        testkit::answer_open(paths.back(), paths);
        for (int i = 0; i < messages; ++i) testkit::answer_message(pf::IDOK);
        pf::file_set_current_folder("other");  // the box must bring the project folder back
        const int r = pbox_open(0, name, "그림\0*.*\0\0", "미리보기", "bmp", folder, type);
        EXPECT_EQ(pf::file_current_folder(), std::string(start_folder));
        return r;
    }
};

TEST_F(Pbox, each_wired_type_shows_its_picture_scaled_into_160) {
    write("pics/a.bmp", quad_bmp());
    write("pics/a.16i", quad_16i());
    struct Case {
        int type;
        std::string file;
    } cases[] = {
        {kPreviewBmp, "pics/a.bmp"}, {kPreview16i, "pics/a.16i"}, {kPreviewPic, "pics/a.bmp"},
        {kPreviewPic, "pics/a.16i"},
    };
    for (const Case& c : cases) {
        char folder[kPathBufSize] = {};
        EXPECT_EQ(run(c.type, {c.file}, folder), 1);
        EXPECT_EQ(std::string(folder), testkit::system_path(full("pics")));
        ASSERT_FALSE(shown.empty()) << c.file;
        expect_quad(shown.front(), c.file);
        expect_quad(shown.back(), c.file + " after the paint");
    }
    // Every box gave its slot back.
    for (int i = 0; i < kPboxSlotCount; ++i) EXPECT_FALSE(pbox_slot(i)->dd) << i;
}

TEST_F(Pbox, unreadable_files_show_the_black_preview_instead_of_the_last_one) {
    write("pics/a.bmp", quad_bmp());
    write("pics/cut.bmp", quad_bmp().substr(0, 60));
    write("pics/cut.16i", quad_16i().substr(0, 25));
    write("pics/a.txt", "just text");
    write("pics/a.osc", "not an object");
    write("pics/tool.spr", testkit::sprite_file_bytes(testkit::simple_sprite(1, 2, 2)));  // the sprite tool's kind
    struct Case {
        int type;
        std::string file;
        int messages;  // what the picture readers say about a damaged file
    } cases[] = {
        {kPreviewBmp, "pics/cut.bmp", 1},
        {kPreview16i, "pics/cut.16i", 1},
        {kPreviewPic, "pics/a.txt", 0},   // neither .BMP nor .16I
        {kPreviewSpr, "pics/tool.spr", 0},
        {kPreviewOsc, "pics/a.osc", 0},   // its reader is not there yet
        {kPreviewItm, "pics/a.osc", 0},
    };
    for (const Case& c : cases) {
        char folder[kPathBufSize] = "keep";
        run(c.type, {"pics/a.bmp", c.file}, folder, c.messages);
        ASSERT_GE(shown.size(), 2u) << c.file;
        if (c.type == kPreviewBmp || c.type == kPreviewPic) expect_quad(shown.front(), "pics/a.bmp");
        expect_black(shown.back(), c.file);
    }
}

TEST_F(Pbox, cancelling_keeps_the_folder_and_restores_the_working_folder) {
    write("pics/a.bmp", quad_bmp());
    char folder[kPathBufSize] = "pics";
    char name[kFileNameBufSize] = {};
    testkit::answer_file_cancel();
    pf::file_set_current_folder("other");
    EXPECT_EQ(pbox_open(0, name, "그림\0*.bmp\0\0", "t", "bmp", folder, kPreviewBmp), 0);
    EXPECT_STREQ(folder, "pics");
    EXPECT_STREQ(name, "");
    EXPECT_EQ(pf::file_current_folder(), std::string(start_folder));
}

std::vector<std::string> item_edits;

TEST_F(Pbox, item_texts_follow_a_readable_item_and_stay_after_a_damaged_one) {
    pbox_readers().item = [](pf::DdDisplay* dd, const char* path, char* name, char* desc, char* kind) -> pf::SurfaceRef {
        if (std::strstr(path, "bad")) return nullptr;
        std::strcpy(name, "검");
        std::strcpy(desc, "날카롭다");
        std::strcpy(kind, "칼");
        return dd_create_offscreen(dd, 8, 8);
    };
    item_edits.clear();
    pbox_readers().shown = [](pf::Hwnd box, int slot) {
        capture(box, slot);
        item_edits.push_back(pf::get_dlg_item_text(box, kPboxItemNameEdit) + "|" +
                             pf::get_dlg_item_text(box, kPboxItemDescEdit) + "|" +
                             pf::get_dlg_item_text(box, kPboxItemKindEdit));
    };
    write("good.itm", "i");
    write("bad.itm", "i");
    char folder[kPathBufSize] = {};
    EXPECT_EQ(run(kPreviewItm, {"good.itm", "bad.itm"}, folder), 1);
    ASSERT_GE(item_edits.size(), 2u);
    EXPECT_EQ(item_edits.front(), "검|날카롭다|칼");
    EXPECT_EQ(item_edits.back(), "검|날카롭다|칼");  // the damaged item keeps the texts
    expect_black(shown.back(), "bad.itm");
    EXPECT_STREQ(pbox_item_name(), "");
}

TEST_F(Pbox, dialogue_box_shows_the_text_of_each_selection_afresh) {
    static std::vector<std::string> seen;
    seen.clear();
    pbox_readers().text = [](pf::Hwnd box, int edit, const char* path) {
        seen.push_back(pf::get_dlg_item_text(box, edit));  // empty before each read
        pf::set_dlg_item_text(box, edit, std::string("lines of ") + path);
    };
    testkit::answer_open("b.vtk", {"a.vtk", "b.vtk"});
    char folder[kPathBufSize] = {};
    char name[kFileNameBufSize] = {};
    EXPECT_EQ(pbox_open(0, name, "대화\0*.vtk\0\0", "t", "vtk", folder, kPreviewVtk), 1);
    EXPECT_EQ(seen, (std::vector<std::string>{"", ""}));
    EXPECT_STREQ(name, "b.vtk");
    EXPECT_STREQ(folder, "");  // no folder in the name: the folder buffer is left alone
}

TEST_F(Pbox, slots_bind_to_boxes_and_run_out_at_twenty) {
    for (int i = 0; i < kPboxSlotCount; ++i) {
        const int s = pbox_find_free_slot();
        ASSERT_EQ(s, i);
        ASSERT_EQ(pbox_bind_slot(static_cast<pf::Hwnd>(100 + i), s), 1);
    }
    EXPECT_EQ(pbox_find_free_slot(), -1);
    EXPECT_EQ(pbox_bind_slot(999, 0), 0);
    EXPECT_EQ(pbox_slot_of(105), 5);
    pbox_unbind_slot(105);
    EXPECT_EQ(pbox_slot_of(105), -1);
    EXPECT_EQ(pbox_find_free_slot(), 5);
}

}  // namespace

namespace {

TEST_F(Pbox, box_works_without_preview_when_twenty_boxes_hold_every_slot) {
    write("pics/a.bmp", quad_bmp());
    for (int i = 0; i < kPboxSlotCount; ++i) pbox_bind_slot(static_cast<pf::Hwnd>(5000 + i), i);
    char folder[kPathBufSize] = {};
    EXPECT_EQ(run(kPreviewBmp, {"pics/a.bmp"}, folder), 1);
    EXPECT_TRUE(shown.empty());
}

}  // namespace
