// Saves that cannot be written in the field and map editors, each through its own save
// path: into a folder that does not exist and over a read-only file. Each editor says so,
// writes nothing there, keeps a read-only file's bytes and keeps its edits marked changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "fieldedit/mapcom.h"
#include "fieldedit/mapedit_install.h"
#include "fieldedit/mapsrc.h"
#include "platform/file.h"
#include "runtime/mad.h"
#include "tests/fieldedit/fe_fixture.h"
#include "tests/fieldedit/mapedit_fixture.h"

namespace {

// Where a save is aimed: a folder that is not there, or a read-only file holding "kept".
struct Target {
    const char* what;
    const char* file;
    bool read_only;
};
constexpr Target kTargets[] = {
    {"a folder that does not exist", "nowhere/deeper/x", false},
    {"a read-only file", "kept", true},
};

// Makes the target; the path to save to (project-relative, with the extension).
std::string prepare(const Target& t, const std::string& ext) {
    const std::string path = std::string(t.file) + "." + ext;
    if (t.read_only) {
        EXPECT_TRUE(pf::file_write_replace(path, "kept"));
        EXPECT_TRUE(pf::file_set_attributes(path, pf::kFileAttrReadOnly));
    }
    return path;
}

void expect_untouched(const Target& t, const std::string& path) {
    if (t.read_only) EXPECT_EQ(pf::file_read_all(path).value_or(""), "kept");
    else EXPECT_FALSE(pf::file_exists(path));
}

int times_said(const std::string& text) {
    const auto& boxes = pf::transcript();
    return static_cast<int>(std::count_if(boxes.begin(), boxes.end(), [&](const pf::BoxRecord& b) { return b.text == text; }));
}

class MapSaveFailureTest : public maptest::MapTest {
protected:
    void SetUp() override {
        mapedit_install();  // the map source window opens the combination beside it
        MapTest::SetUp();
        ASSERT_TRUE(mapcom_get_hwnd());
        for (int c = 0; c < 3; ++c) mapsrc_add_tile(tile(static_cast<std::uint16_t>(c + 1)).data());
    }
    void TearDown() override {
        mapcom_state().changed = 0;
        MapTest::TearDown();
        mapsrc_hooks() = MapSrcHooks{};
    }
};

TEST_F(MapSaveFailureTest, the_map_source_and_combination_say_a_save_failed_and_stay_changed) {
    drag(0, 0, 0, 2);
    ASSERT_EQ(mapcom_place(32, 48), 3);
    struct Editor {
        const char* name;
        const char* ext;
        std::function<int(const std::string& path)> save;
        const char* message;
        std::function<int()> changed;
    };
    const Editor editors[] = {
        {"map source", "map",
         [&](const std::string& path) {
             testkit::answer_save(this->path(path));
             if (pf::file_exists(path)) testkit::answer_message(pf::IDYES);
             testkit::answer_message(pf::IDOK);
             return mapsrc_save_as("");
         },
         "맵소스 화일을 저장할 수 없읍니다.", [] { return mapsrc_state().changed; }},
        {"map combination", "mco",
         [&](const std::string& path) {
             testkit::answer_message(pf::IDOK);
             return mapcom_save_to(this->path(path).c_str());
         },
         "맵조합 화일을 저장할 수 없읍니다.", [] { return mapcom_state().changed; }},
    };
    for (const Editor& e : editors)
        for (const Target& t : kTargets) {
            SCOPED_TRACE(std::string(e.name) + " into " + t.what);
            const std::string path = prepare(t, e.ext);
            const int before = times_said(e.message);
            EXPECT_EQ(e.save(path), 0);
            EXPECT_EQ(times_said(e.message), before + 1);
            EXPECT_EQ(e.changed(), 1);
            expect_untouched(t, path);
        }
}

class FieldSaveFailureTest : public fetest::FieldEditTest {};

TEST_F(FieldSaveFailureTest, the_field_editor_says_a_save_failed_and_keeps_its_edits) {
    open();
    paint_cell(2, 2, fetest::kRed);
    for (const Target& t : kTargets) {
        SCOPED_TRACE(t.what);
        const std::string path = prepare(t, "mad");
        maded_set_dirty(1);
        field_set_path(path.c_str());  // as a load or an earlier save left it
        const int before = times_said("마당화일을 저장할수 없읍니다.");
        testkit::answer_message(pf::IDOK);
        EXPECT_EQ(maded_save(), 0);
        EXPECT_EQ(times_said("마당화일을 저장할수 없읍니다."), before + 1);
        EXPECT_EQ(maded_is_dirty(), 1);
        expect_untouched(t, path);
    }
}

}  // namespace
