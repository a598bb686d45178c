// The group item dialog and its .STM files, and the BMP to 16i converter.
#include "assetedit/grpitem.h"

#include <gtest/gtest.h>

#include "assetedit/bmpconv.h"
#include "media/img16i.h"
#include "platform/commdlg.h"
#include "platform/ctl.h"
#include "platform/headless/headless_host.h"
#include "platform/dlg.h"
#include "runtime/store.h"
#include "tests/assetedit/editor_fixture.h"
#include "tests/runtime/regfile_fixture.h"

namespace {

using regtest::i32;
using regtest::str;

constexpr const char* kCaption = "그룹 아이템 만들기";

class GrpitemTest : public assettest::EditorTest {
protected:
    void with_dialog(const std::function<void(pf::Hwnd)>& body) {
        run_editor(kCaption, [] { grpitem_open(); return 0; }, body, [](pf::Hwnd d) {
            if (pf::is_window(d)) pf::send_message(d, pf::WM_CLOSE, 0, 0);
        });
    }
    static void click(pf::Hwnd d, int id) { EXPECT_TRUE(pf::act_click_id(d, id)) << id; }
    static std::string text(pf::Hwnd d, int id) { return pf::get_dlg_item_text(d, id); }
    static std::string get(const std::string& name) { return pf::file_read_all(name).value_or("<missing>"); }
    // Chooses the item file rel on visible line k.
    static void pick(pf::Hwnd d, int k, const std::string& rel) {
        testkit::answer_open(full(rel));
        click(d, grpitem_pick_id(k));
    }
    void SetUp() override {
        EditorTest::SetUp();
        pf::file_create_folder("item");
        for (const char* f : {"item\\herb.itm", "item\\potion.itm", "item\\sword.itm"}) pf::file_write_replace(f, "ITEM1.1");
    }
};

TEST_F(GrpitemTest, lines_3_and_7_save_as_count_2_and_read_back_on_lines_1_and_2) {
    with_dialog([&](pf::Hwnd d) {
        EXPECT_EQ(grpitem_get_hwnd(), d);
        pick(d, 2, "item\\herb.itm");
        pick(d, 6, "item\\potion.itm");
        testkit::answer_file_cancel();
        click(d, grpitem_pick_id(0));  // cancelled: nothing changes
        EXPECT_EQ(text(d, grpitem_path_id(2)), "item\\herb.itm");
        testkit::answer_save(full("shop.stm"));
        click(d, kGrpitemSave);
        EXPECT_EQ(text(d, kGrpitemPathEdit), "shop.stm");
    });
    EXPECT_EQ(get("shop.stm"), i32(2) + str("item\\herb.itm") + str("item\\potion.itm"));
    with_dialog([&](pf::Hwnd d) {
        testkit::answer_open(full("shop.stm"));
        click(d, kGrpitemLoad);
        EXPECT_EQ(text(d, grpitem_path_id(0)), "item\\herb.itm");
        EXPECT_EQ(text(d, grpitem_path_id(1)), "item\\potion.itm");
        EXPECT_EQ(text(d, grpitem_path_id(2)), "");
        click(d, grpitem_clear_id(0));
        EXPECT_EQ(grpitem_lines()[0], "");
        testkit::answer_message(pf::IDNO);
        click(d, kGrpitemNew);  // asked, and kept
        EXPECT_EQ(grpitem_lines()[1], "item\\potion.itm");
        testkit::answer_message(pf::IDYES);
        click(d, kGrpitemNew);
        EXPECT_EQ(grpitem_lines()[1], "");
        EXPECT_EQ(text(d, kGrpitemPathEdit), "");
    });
    ASSERT_GE(testkit::boxes().size(), 2u);
    EXPECT_EQ(testkit::boxes().back().text, "새로할까요?");
}

TEST_F(GrpitemTest, an_empty_list_opens_no_box_and_asks_nothing) {
    const std::size_t boxes = testkit::boxes().size();
    with_dialog([&](pf::Hwnd d) {
        click(d, kGrpitemSave);
        click(d, kGrpitemNew);
    });
    EXPECT_EQ(testkit::boxes().size(), boxes);
}

TEST_F(GrpitemTest, the_top_line_stays_within_1_to_91) {
    struct Step {
        int code, thumb, top;
    };
    const Step steps[] = {{pf::SB_LINEUP, 0, 1},      {pf::SB_PAGEDOWN, 0, 11},  {pf::SB_THUMBTRACK, 50, 50},
                          {pf::SB_BOTTOM, 0, 91},     {pf::SB_LINEDOWN, 0, 91},  {pf::SB_PAGEUP, 0, 81},
                          {pf::SB_THUMBPOSITION, 200, 91}, {pf::SB_TOP, 0, 1}};
    with_dialog([&](pf::Hwnd d) {
        pick(d, 9, "item\\sword.itm");  // line 10
        for (const Step& s : steps) {
            pf::act_scroll(pf::get_dlg_item(d, kGrpitemScrollBar), s.code, s.thumb);
            EXPECT_EQ(text(d, grpitem_number_id(0)), std::to_string(s.top)) << s.code;
        }
        pf::act_scroll(pf::get_dlg_item(d, kGrpitemScrollBar), pf::SB_BOTTOM, 0);
        EXPECT_EQ(text(d, grpitem_number_id(9)), "100");
        pick(d, 9, "item\\herb.itm");  // line 100
        EXPECT_EQ(grpitem_lines()[99], "item\\herb.itm");
        EXPECT_EQ(grpitem_lines()[9], "item\\sword.itm");
    });
}

TEST_F(GrpitemTest, refuses_damaged_groups_and_keeps_the_list) {
    const std::string many = i32(101) + std::string(101 * 5, '\0');
    const std::string negative = i32(1) + i32(-4);
    const std::string too_long = i32(1) + str(std::string(300, 'p'));
    const std::string cut = i32(2) + str("item\\herb.itm");
    for (const std::string* bad : {&many, &negative, &too_long, &cut}) {
        pf::file_write_replace("bad.stm", *bad);
        std::vector<std::string> paths{"kept"};
        EXPECT_EQ(stm_read_file("bad.stm", kStmEditorLines, kStmPathMax, &paths), RegRead::refused);
        EXPECT_EQ(paths, std::vector<std::string>{"kept"});
    }
    with_dialog([&](pf::Hwnd d) {
        pick(d, 0, "item\\herb.itm");
        testkit::answer_open(full("bad.stm"));
        testkit::answer_message(pf::IDOK);
        click(d, kGrpitemLoad);
        EXPECT_EQ(text(d, grpitem_path_id(0)), "item\\herb.itm");
    });
}

TEST_F(GrpitemTest, a_failed_write_keeps_the_old_file_and_says_so) {
    ASSERT_TRUE(pf::file_create_folder("shop.stm"));
    with_dialog([&](pf::Hwnd d) {
        pick(d, 0, "item\\herb.itm");
        testkit::answer_save(full("shop.stm"));
        testkit::answer_message(pf::IDOK);
        click(d, kGrpitemSave);
    });
    EXPECT_EQ(last_box_text(), "shop.stm 화일을 저장하지 못했읍니다.");
}

// ---- the converter ------------------------------------------------------------------------------

// A host whose file boxes a script answers, so that the script runs while a box is open.
class ScriptedBoxHost : public pf::HeadlessHost {
public:
    bool is_headless() const override { return false; }
};

std::vector<std::string> box_answers;  // the files chosen in turn; cancel after the last
int running_in_box = -1;
bool nested_returned = false;

pf::FileBoxResult answer_box(const pf::FileBoxRequest&, bool, pf::Hwnd) {
    if (running_in_box < 0) {
        running_in_box = bmpconv_is_running();
        bmpconv_run(pf::kNoWindow);  // a second command while the first runs returns at once
        nested_returned = true;
    }
    if (box_answers.empty()) return {};
    pf::FileBoxResult r{true, box_answers.front(), 1};
    box_answers.erase(box_answers.begin());
    return r;
}

TEST_F(GrpitemTest, the_converter_writes_16i_beside_each_bmp_and_asks_again_for_a_16i) {
    pf::file_create_folder("pic");
    write_bmp("pic\\TREE.BMP", 8, 4, {{1, 1, 3, 3}});
    pf::file_write_replace("pic\\old.16i", "16i1.00");
    pf::host_install(std::make_unique<ScriptedBoxHost>());
    pf::box_hooks().file_box = answer_box;
    box_answers = {full("pic\\old.16i"), full("pic\\TREE.BMP")};  // the .16i opens the box again
    running_in_box = -1;
    nested_returned = false;
    bmpconv_run(pf::kNoWindow);
    pf::box_hooks() = pf::BoxHooks{};
    EXPECT_EQ(running_in_box, 1);
    EXPECT_TRUE(nested_returned);
    EXPECT_TRUE(box_answers.empty());
    EXPECT_EQ(bmpconv_is_running(), 0);
    const std::string written = get("pic\\tree.16i");
    ASSERT_NE(written, "<missing>");
    EXPECT_EQ(written.substr(0, 7), "16i1.00");
    EXPECT_EQ(written.size(), 7u + 16 + 8 * 4 * 2);
    EXPECT_EQ(get("pic\\old.16i"), "16i1.00");
}

}  // namespace
