// The object panel's and the placements' tests: the field editor open with its panel and
// placement tools, object files written into the project in code, and placements made
// straight in the table.
#pragma once
#include <filesystem>
#include <fstream>
#include <string>

#include "fieldedit/fobj_edit.h"
#include "fieldedit/maded_objdraw.h"
#include "fieldedit/objpanel_dlg.h"
#include "runtime/osc.h"
#include "tests/fieldedit/fe_fixture.h"
#include "tests/runtime/osc_fixture.h"

namespace fetest {

class PanelTest : public FieldEditTest {
protected:
    void SetUp() override {
        FieldEditTest::SetUp();
        objpanel_install();
        fobj_edit_install();
        maded_objdraw_install();
        open();
    }
    void TearDown() override {
        objpanel_free();
        FieldEditTest::TearDown();
    }
    // Writes an object file of rows x cols cells of one colour; its path relative to the
    // project.
    std::string write_object(const std::string& name, int rows = 1, int cols = 1, std::uint8_t anim_mode = kOscRepeat,
                             std::int32_t effect = 0, std::int32_t step_x = 0, std::uint16_t colour = 7) const {
        OscFile f = osctest::small_file(kOscAnimation, rows, cols);
        f.header.anim_mode = anim_mode;
        f.tiles[0].fill(colour);
        f.frames[0].effect = effect;
        f.step_x = step_x;
        testkit_write(name, osctest::bytes_of(osc_encode(f)));
        return name;
    }
    void testkit_write(const std::string& name, const std::string& bytes) const {
        std::string path = name;
        for (char& c : path)
            if (c == '\\') c = '/';
        const std::filesystem::path full = project() / path;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full, std::ios::binary) << bytes;
    }
    // The file as the open box hands it out.
    std::string chosen(const std::string& name) const {
        std::string path = name;
        for (char& c : path)
            if (c == '\\') c = '/';
        return testkit::system_path((project() / path).string());
    }
    // Registers a file without the dialog; 1 when an entry took it.
    int add(const std::string& name) { return objpanel_register(pf::kNoWindow, chosen(name).c_str()); }
    // A used placement of a panel entry at (x, y).
    static FieldObject& put(int index, int page, int slot, int x, int y) {
        FieldObject& o = fobj_table[static_cast<std::size_t>(index)];
        o.used = 1;
        o.panel_page = page;
        o.panel_slot = slot;
        o.def = objpanel_get_object(page, slot);
        o.x = x;
        o.y = y;
        return o;
    }
    static int used_entries() {
        int n = 0;
        for (int p = 0; p < kPanelPages; ++p)
            for (int s = 0; s < kPanelSlots; ++s) n += objpanel_is_used(p, s);
        return n;
    }
};

}  // namespace fetest
