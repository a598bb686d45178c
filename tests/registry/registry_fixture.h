// The registries' tests: the program's templates, a project folder that the file layer
// and start_folder point at, and fresh registry state.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/ctl.h"
#include "platform/dlg.h"
#include "platform/restpl.h"
#include "platform/wnd.h"
#include "registry/regdlg.h"
#include "registry/registry.h"
#include "runtime/sinreg.h"
#include "tests/runtime/regfile_fixture.h"
#include "tests/testkit/ui.h"

namespace regtest {

class RegistryTest : public RegFileTest {
protected:
    void SetUp() override {
        RegFileTest::SetUp();
        std::string error;
        pf::res_clear();
        ASSERT_TRUE(pf::res_load_folder(QV_RESOURCE_DIR, &error)) << error;
        registry_settings() = RegistrySettings{};
        sinreg_clear();
        first_box_ = testkit::boxes().size();
    }
    void TearDown() override {
        sinreg_clear();
        RegFileTest::TearDown();
    }
    // Runs open (a registry's opener, which returns when its dialog closes) and, once the
    // dialog titled caption is up, during with it; the dialog is closed afterwards.
    static void with_dialog(const std::string& caption, const std::function<void()>& open,
                            const std::function<void(pf::Hwnd)>& during) {
        bool seen = false;
        testkit::when_window(caption, [&](pf::Hwnd dlg) {
            seen = true;
            during(dlg);
            if (pf::is_window(dlg)) pf::send_message(dlg, pf::WM_CLOSE, 0, 0);
        });
        open();
        EXPECT_TRUE(seen) << testkit::utf8(caption);
    }
    static pf::Hwnd item(pf::Hwnd dlg, int id) { return pf::get_dlg_item(dlg, id); }
    static void click(pf::Hwnd dlg, int id) { EXPECT_TRUE(pf::act_click_id(dlg, id)) << id; }
    static void type(pf::Hwnd dlg, int id, const std::string& text) {
        pf::set_dlg_item_text(dlg, id, "");
        if (!text.empty()) {
            EXPECT_TRUE(pf::act_type(item(dlg, id), text)) << id;
        }
    }
    static std::string text(pf::Hwnd dlg, int id) { return pf::get_dlg_item_text(dlg, id); }
    static bool enabled(pf::Hwnd dlg, int id) { return pf::is_window_enabled(item(dlg, id)); }
    // The combo box's entries.
    static std::vector<std::string> entries(pf::Hwnd dlg, int id) { return regdlg_combo_items(dlg, id); }
    // The texts of the message boxes shown since the test began.
    std::vector<std::string> shown() const {
        std::vector<std::string> texts;
        for (std::size_t i = first_box_; i < testkit::boxes().size(); ++i)
            if (testkit::boxes()[i].kind == pf::BoxKind::message) texts.push_back(testkit::boxes()[i].text);
        return texts;
    }
    std::size_t first_box_ = 0;
};

}  // namespace regtest
