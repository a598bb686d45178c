// The object exchange: object.map read and checked, dialog 234 giving the field panel's
// entries their new files with the placements kept, the unused entries emptied, and every
// refusal leaving the panel as it was.
#include "assetedit/oscxchg.h"

#include <gtest/gtest.h>

#include "assetedit/osced.h"
#include "tests/fieldedit/objpanel_fixture.h"

namespace {

class Oscxchg : public fetest::PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        OscedHooks& h = osced_hooks();
        h.objpanel_get_path = objpanel_get_path;
        h.objpanel_replace = objpanel_replace;
        h.objpanel_delete = objpanel_delete;
        h.fobj_panel_object_unused = fobj_panel_object_unused;
    }
    void TearDown() override {
        osced_hooks() = {};
        PanelTest::TearDown();
    }
    // Two entries (a, b) with a placement of a; object.map maps both to new files.
    void two_entries_and_map(const std::string& map) {
        add(write_object("obj\\a.osc"));
        add(write_object("obj\\b.osc"));
        write_object("obj\\a2.osc", 1, 1, kOscRepeat, 0, 0, 9);
        write_object("obj\\b2.osc");
        put(0, 0, 0, 16, 32);
        testkit_write("object.map", map);
    }
    // Runs the whole feature, pressing the dialog's exchange button and then closing it.
    int run_exchanging(int delete_answer) {
        testkit::when_window("오브젝트 교환", [delete_answer](pf::Hwnd d) {
            testkit::answer_message(delete_answer);
            pf::send_message(d, pf::WM_COMMAND, kOscxchgExchange, 0);
            last_line = pf::get_window_text(pf::get_dlg_item(d, kOscxchgLine3));
            pf::send_message(d, pf::WM_COMMAND, kOscxchgClose, 0);
        });
        testkit::answer_message(pf::IDYES);  // "오브젝트를 바꿀까요?"
        return oscxchg_run(pf::kNoWindow);
    }
    static inline std::string last_line;
};

TEST(OscxchgParse, pairs_stop_at_the_first_line_without_two_words_and_old_paths_are_lower_cased) {
    const auto pairs = oscxchg_parse("OBJ\\A.OSC obj\\New.osc\n  b.osc\tc.osc  \nlonely\nd.osc e.osc\n");
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0].from, "obj\\a.osc");
    EXPECT_EQ(pairs[0].to, "obj\\New.osc");
    EXPECT_EQ(pairs[1].from, "b.osc");
    EXPECT_EQ(pairs[1].to, "c.osc");
    std::string many;
    for (int i = 0; i < kOscxchgMaxPairs + 5; ++i) many += "x y\n";
    EXPECT_EQ(oscxchg_parse(many).size(), static_cast<std::size_t>(kOscxchgMaxPairs));
    EXPECT_TRUE(oscxchg_parse("").empty());
}

TEST_F(Oscxchg, exchange_keeps_the_placements_on_their_entries_with_the_new_objects) {
    two_entries_and_map("OBJ\\A.OSC obj\\a2.osc\nobj\\b.osc obj\\b2.osc\n");
    EXPECT_EQ(run_exchanging(pf::IDNO), 2);
    EXPECT_STREQ(objpanel_get_path(0, 0), "obj\\a2.osc");
    EXPECT_STREQ(objpanel_get_path(0, 1), "obj\\b2.osc");
    const FieldObject& o = fobj_table[0];
    EXPECT_EQ(o.used, 1);
    EXPECT_EQ(o.panel_page, 0);
    EXPECT_EQ(o.panel_slot, 0);
    EXPECT_EQ(o.x, 16);
    EXPECT_EQ(o.y, 32);
    ASSERT_NE(o.def, nullptr);
    EXPECT_EQ(o.def, objpanel_get_object(0, 0));
    EXPECT_EQ(last_line, "2개 교환");
}

TEST_F(Oscxchg, delete_after_the_exchange_empties_only_the_entries_no_placement_uses) {
    two_entries_and_map("obj\\a.osc obj\\a2.osc\nobj\\b.osc obj\\b2.osc\n");
    EXPECT_EQ(run_exchanging(pf::IDYES), 2);
    EXPECT_EQ(objpanel_is_used(0, 0), 1);
    EXPECT_EQ(objpanel_is_used(0, 1), 0);
    EXPECT_EQ(fobj_table[0].used, 1);
    EXPECT_EQ(last_line, "1개 삭제");
}

TEST_F(Oscxchg, refusals_change_nothing) {
    struct Case {
        const char* name;
        const char* map;  // null: no object.map
        std::vector<int> answers;
        const char* said;
    };
    const Case cases[] = {
        {"question answered no", "obj\\a.osc obj\\a2.osc\n", {pf::IDNO}, nullptr},
        {"no object.map", nullptr, {pf::IDYES, pf::IDOK}, "object maping is not found"},
        {"missing new file", "obj\\a.osc obj\\gone.osc\n", {pf::IDYES, pf::IDOK}, "obj\\gone.osc이 없음"},
        {"sizes differ, no", "obj\\a.osc obj\\big.osc\n", {pf::IDYES, pf::IDNO}, nullptr},
    };
    two_entries_and_map("");
    write_object("obj\\big.osc", 2, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.map) {
            testkit_write("object.map", c.map);
        } else {
            std::filesystem::remove(project() / "object.map");
        }
        for (const int a : c.answers) testkit::answer_message(a);
        EXPECT_EQ(oscxchg_run(pf::kNoWindow), 0);
        EXPECT_STREQ(objpanel_get_path(0, 0), "obj\\a.osc");
        EXPECT_EQ(fobj_table[0].def, objpanel_get_object(0, 0));
        if (c.said) {
            EXPECT_TRUE(said(c.said));
        }
    }
}

TEST_F(Oscxchg, an_entry_without_a_mapping_stops_the_pass_there_and_asks_nothing_more) {
    two_entries_and_map("obj\\a.osc obj\\a2.osc\n");
    EXPECT_EQ(run_exchanging(pf::IDOK), 1);  // the box naming the unmapped entry
    EXPECT_STREQ(objpanel_get_path(0, 0), "obj\\a2.osc");
    EXPECT_STREQ(objpanel_get_path(0, 1), "obj\\b.osc");
    EXPECT_TRUE(said("obj\\b.osc의 맵핑화일이 없읍니다."));
}

}  // namespace
