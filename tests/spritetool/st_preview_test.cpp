// The preview readers of the older picture formats and of a sprite's first frame, and the
// two open boxes with their size fields, folder buffer and working folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "media/le_bytes.h"
#include "platform/commdlg.h"
#include "platform/dlg.h"
#include "platform/file.h"
#include "platform/headless/headless_host.h"
#include "platform/restpl.h"
#include "platform/wnd.h"
#include "spritetool/st_preview.h"
#include "tests/spritetool/st_fixture.h"
#include "tests/testkit/sprite_writer.h"
#include "tests/testkit/ui.h"

namespace {

using sttest::ToolTest;

void write_file(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(std::filesystem::path(name).parent_path().empty()
                                            ? std::filesystem::path(".")
                                            : std::filesystem::path(name).parent_path());
    std::ofstream(name, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

const std::vector<std::uint16_t> kPixels = {1, 2, 3, 4, 5, 6};  // 3 x 2

void put_pixels(media::ByteWriter& w) {
    for (std::uint16_t p : kPixels) w.u16(p);
}

std::vector<std::uint8_t> gcu(std::int32_t flag, std::int32_t right = 13) {
    media::ByteWriter w;
    w.text("MC1.00");
    w.i32(0);
    w.i32(flag);
    w.i32(0);
    w.i32(0);
    for (std::int32_t v : {10, 20, right, 22}) w.i32(v);
    w.i32(0);
    put_pixels(w);
    return w.data();
}

std::vector<std::uint8_t> mne() {
    media::ByteWriter w;
    w.text("MNE1.0");
    w.i32(14);
    w.i32(0);  // filler before the block
    for (std::int32_t v : {0, 0, 3, 2}) w.i32(v);
    put_pixels(w);
    return w.data();
}

// Rows of 3 x 2 packed as literals, then a reference repeating the first pixel pair.
std::vector<std::uint8_t> mnu(std::int32_t width = 3) {
    media::ByteWriter w;
    w.text("MENU1.0");
    w.i32(11);
    w.i32(width);
    w.i32(2);
    const std::vector<std::uint8_t> packed = {0xFF, 1, 0, 2, 0, 3, 0, 4, 0, 0x00, 0x00, 0x0F};
    w.i32(static_cast<std::int32_t>(packed.size()));
    w.bytes(packed.data(), packed.size());
    return w.data();
}

TEST_F(ToolTest, preview_readers_of_each_format) {
    testkit::SprFileLayout spr = testkit::simple_sprite(2, 3, 2);
    spr.frames[0].base.pixels = kPixels;
    spr.frames[0].sound = "abc.wav";
    const std::string spr_bytes = testkit::sprite_file_bytes(spr);
    write_file("a.gcu", gcu(1));
    write_file("a.mne", mne());
    write_file("a.mnu", mnu());
    write_file("a.spr", std::vector<std::uint8_t>(spr_bytes.begin(), spr_bytes.end()));
    for (const char* path : {"a.gcu", "a.mne", "a.spr"}) {
        SCOPED_TRACE(path);
        pf::SurfaceRef s = st_preview_load(dd.get(), path);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->width(), 3);
        EXPECT_EQ(pixels(s.get()), kPixels);
    }
    pf::SurfaceRef m = st_preview_load(dd.get(), "a.mnu");
    ASSERT_TRUE(m);
    EXPECT_EQ(pixels(m.get()), (std::vector<std::uint16_t>{1, 2, 3, 4, 1, 2}));  // the last 18 bytes cut at 12
}

TEST_F(ToolTest, preview_readers_refuse_and_beep_as_each_format_does) {
    std::vector<std::uint8_t> bad_mne = mne();
    bad_mne[0] = 'X';
    std::vector<std::uint8_t> far_mne = mne();
    far_mne[6] = 0xF0;
    std::vector<std::uint8_t> bad_spr = {'S', 'P', 'R', '1', '.', '0', 'X', 0, 0, 0, 0};
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* path;
        std::size_t beeps;
    };
    const Case cases[] = {
        {"gcu without picture", gcu(0), "n.gcu", 0},
        {"gcu rows past the file", gcu(1, 99), "f.gcu", 0},
        {"gcu wrong magic, silently", std::vector<std::uint8_t>(bad_mne.begin(), bad_mne.end()), "w.gcu", 0},
        {"mne wrong magic", bad_mne, "w.mne", 1},
        {"mne block past the file", far_mne, "f.mne", 0},
        {"mnu rows past the packing", mnu(40), "f.mnu", 0},
        {"spr wrong magic", bad_spr, "w.spr", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write_file(c.path, c.bytes);
        const std::size_t before = pf::beep_log().size();
        EXPECT_FALSE(st_preview_load(dd.get(), c.path));
        EXPECT_EQ(pf::beep_log().size(), before + c.beeps);
    }
    EXPECT_FALSE(st_preview_load(dd.get(), "missing.spr"));
}

// A host that runs the boxes as a person does: the script selects files while it is open.
class PersonHost : public pf::HeadlessHost {
public:
    bool is_headless() const override { return false; }
};
std::function<pf::FileBoxResult(pf::Hwnd box)> person;
pf::FileBoxResult run_person(const pf::FileBoxRequest&, bool, pf::Hwnd box) { return person(box); }

pf::Hwnd hook_of(pf::Hwnd box) {
    for (pf::Hwnd c : pf::get_children(box))
        if (pf::get_class_name(c) == pf::kClassDialog) return c;
    return pf::kNoWindow;
}

TEST_F(ToolTest, image_box_shows_sizes_and_keeps_the_chosen_folder) {
    std::string err;
    ASSERT_TRUE(pf::res_load_file((std::filesystem::path(QV_RESOURCE_DIR) / "spritetool/spritetool.tpl").string(), &err)) << err;
    testkit::BmpPicture bmp;
    bmp.width = 5;
    bmp.height = 3;
    bmp.bits = 24;
    bmp.rgb.assign(15, {200, 10, 10});
    const std::string b = testkit::bmp_file_bytes(bmp);
    write_file("pics/a.bmp", std::vector<std::uint8_t>(b.begin(), b.end()));
    write_file("pics/note.pcx", {1, 2, 3});
    pf::host_install(std::make_unique<PersonHost>());
    pf::box_hooks().file_box = &run_person;
    person = [&](pf::Hwnd box) {
        const pf::Hwnd hook = hook_of(box);
        struct Step {
            const char* path;
            int width, height;
        };
        for (const Step& s : {Step{"pics\\a.bmp", 5, 3}, Step{"pics\\note.pcx", 0, 0}, Step{"pics\\a.bmp", 5, 3},
                              Step{"pics\\a.bmp", 5, 3}}) {
            SCOPED_TRACE(s.path);
            EXPECT_TRUE(pf::file_box_select(box, s.path));
            EXPECT_EQ(pf::get_dlg_item_int(hook, ST_BOX_WIDTH_FIELD), s.width);
            EXPECT_EQ(pf::get_dlg_item_int(hook, ST_BOX_HEIGHT_FIELD), s.height);
        }
        pf::file_set_current_folder("pics");  // a real box moves the working folder about
        return pf::FileBoxResult{true, "pics\\a.bmp", 1};
    };
    const std::string before = pf::file_current_folder();
    st_start_folder = before;
    char path[500] = {};
    char folder[ST_FOLDER_BYTES];
    std::memset(folder, 'x', sizeof folder);
    folder[5] = 0;
    EXPECT_EQ(st_image_open_box(pf::kNoWindow, path, folder), 1);
    EXPECT_STREQ(path, "pics\\a.bmp");
    EXPECT_STREQ(folder, "pics");
    EXPECT_EQ(folder[ST_FOLDER_BYTES - 1], 0);
    EXPECT_EQ(pf::file_current_folder(), before);
    EXPECT_EQ(testkit::boxes().back().caption, "이미지화일 - 선택");

    person = [](pf::Hwnd) { return pf::FileBoxResult{}; };
    EXPECT_EQ(st_spr_open_box(pf::kNoWindow, path, folder), 0);
    EXPECT_EQ(testkit::boxes().back().caption, "Sprite화일 - 선택");
    EXPECT_EQ(testkit::boxes().back().text, "pics");  // starts in the folder buffer's folder
}

}  // namespace
