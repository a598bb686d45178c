#include "registry/jobreg_dlg.h"

#include <gtest/gtest.h>

#include "registry/mugi_dlg.h"
#include "runtime/jobreg.h"
#include "runtime/mugi.h"
#include "tests/registry/registry_fixture.h"

namespace {

constexpr const char* kCaption = "직업종류 등록";
constexpr const char* kKindPicker = "무기종류등록";

class JobregDlgTest : public regtest::RegistryTest {
protected:
    void with_jobs(const std::function<void(pf::Hwnd)>& during) {
        with_dialog(kCaption, [] { jobreg_open(pf::kNoWindow); }, during);
    }
    static void add_job(pf::Hwnd dlg, const std::string& name) {
        type(dlg, kJobregNameEdit, name);
        click(dlg, kJobregAddButton);
    }
    // Picks weapon kind line of the picker (mugi.dat or the defaults) for the shown job.
    static void add_kind(pf::Hwnd dlg, int line) {
        testkit::when_window(kKindPicker, [line](pf::Hwnd picker) {
            pf::act_pick(item(picker, kMugiList), line);
            click(picker, kMugiPickButton);
        });
        click(dlg, kJobregWeaponButton);
    }
    static int ticked(pf::Hwnd dlg) {
        int box = 0;
        for (int id : {kJobregArmourNone, kJobregArmourLight, kJobregArmourHeavy, kJobregArmourBoth})
            if (pf::is_dlg_button_checked(dlg, id)) box = box ? -1 : id;  // -1: more than one
        return box;
    }
    static std::vector<JobDef> stored() {
        std::vector<JobDef> jobs;
        EXPECT_EQ(jobreg_read_file(&jobs), RegRead::ok);
        return jobs;
    }
};

TEST_F(JobregDlgTest, jobs_with_weapon_kinds_and_armour_are_saved) {
    ASSERT_TRUE(mugi_save({"Sword", "Bow"}));
    with_jobs([](pf::Hwnd dlg) {
        EXPECT_EQ(ticked(dlg), kJobregArmourNone);
        add_job(dlg, "Knight");
        add_kind(dlg, 0);
        click(dlg, kJobregArmourHeavy);
        EXPECT_EQ(ticked(dlg), kJobregArmourHeavy);
        add_job(dlg, "궁수");
        EXPECT_TRUE(entries(dlg, kJobregWeaponList).empty());
        add_kind(dlg, 1);
        click(dlg, kJobregArmourLight);
        pf::act_pick(item(dlg, kJobregList), 0);  // Knight again keeps what it was given
        EXPECT_EQ(entries(dlg, kJobregWeaponList), std::vector<std::string>{"Sword"});
        EXPECT_EQ(ticked(dlg), kJobregArmourHeavy);
        testkit::answer_message(pf::IDOK);
        click(dlg, kJobregSaveButton);
    });
    EXPECT_EQ(stored(), (std::vector<JobDef>{{"Knight", kArmourHeavy, {"Sword"}}, {"궁수", kArmourLight, {"Bow"}}}));
    EXPECT_EQ(shown(), std::vector<std::string>{"Save OK!"});
}

TEST_F(JobregDlgTest, a_name_that_begins_a_listed_one_is_refused_letters_without_case_but_whole_characters) {
    // "\x81\x41" and "\x81\x61" are two Korean characters whose second bytes are 'A' and 'a'.
    ASSERT_TRUE(jobreg_save_file({{"Knight", kArmourNone, {}}, {"\x81\x41X", kArmourNone, {}}}));
    struct Case {
        const char* name;
        bool refused;
    };
    const Case cases[] = {{"kni", true}, {"KNIGHT", true}, {"Knights", false}, {"\x81\x41", true},
                          {"\x81\x61", false}};
    with_jobs([&](pf::Hwnd dlg) {
        for (const Case& c : cases) {
            if (c.refused) testkit::answer_message(pf::IDOK);
            const std::size_t before = entries(dlg, kJobregList).size();
            add_job(dlg, c.name);
            EXPECT_EQ(entries(dlg, kJobregList).size(), before + (c.refused ? 0 : 1)) << testkit::utf8(c.name);
        }
        testkit::answer_message(pf::IDNO);
    });
    EXPECT_EQ(shown().front(), "같은 이름이 존재합니다.");
}

TEST_F(JobregDlgTest, the_51st_job_and_the_31st_weapon_kind_are_refused) {
    std::vector<JobDef> jobs;
    for (int i = 0; i < 50; ++i) jobs.push_back({"j" + std::to_string(i), kArmourNone, {}});
    for (int i = 0; i < 30; ++i) jobs[0].weaponKind.push_back("w" + std::to_string(i));
    ASSERT_TRUE(jobreg_save_file(jobs));
    with_jobs([](pf::Hwnd dlg) {
        testkit::answer_message(pf::IDOK);
        add_job(dlg, "new");
        EXPECT_EQ(entries(dlg, kJobregList).size(), 50u);
        testkit::answer_message(pf::IDOK);
        add_kind(dlg, 0);
        EXPECT_EQ(entries(dlg, kJobregWeaponList).size(), 30u);
        pf::act_pick(item(dlg, kJobregList), 1);
        add_kind(dlg, 0);
        testkit::answer_message(pf::IDOK);
        add_kind(dlg, 0);  // the same kind twice
        EXPECT_EQ(entries(dlg, kJobregWeaponList), std::vector<std::string>{"검(劍)"});
        testkit::answer_message(pf::IDNO);
    });
    EXPECT_EQ(shown(), (std::vector<std::string>{"직업을 더이상 등록할수 없읍니다",
                                                 "직업에 따른 무기종류를 더이상 등록할수 없읍니다",
                                                 "같은 종류의 무기가 이미 등록되었읍니다.",
                                                 "바뀐 내용을 저장하지 않았읍니다. 저장할까요?"}));
}

TEST_F(JobregDlgTest, deleting_selects_the_job_in_its_place_and_never_stores_its_controls_there) {
    ASSERT_TRUE(jobreg_save_file(
        {{"A", kArmourHeavy, {"wa"}}, {"B", kArmourLight, {"wb"}}, {"C", kArmourBoth, {"wc"}}}));
    with_jobs([](pf::Hwnd dlg) {
        click(dlg, kJobregArmourNone);  // A's controls change, then A goes
        click(dlg, kJobregDeleteButton);
        EXPECT_EQ(pf::send_message(item(dlg, kJobregList), pf::CB_GETCURSEL, 0, 0), 0);
        EXPECT_EQ(entries(dlg, kJobregWeaponList), std::vector<std::string>{"wb"});
        EXPECT_EQ(ticked(dlg), kJobregArmourLight);
        pf::act_pick(item(dlg, kJobregList), 1);
        click(dlg, kJobregDeleteButton);  // the last of two: the new last is shown
        EXPECT_EQ(entries(dlg, kJobregList), std::vector<std::string>{"B"});
        EXPECT_EQ(entries(dlg, kJobregWeaponList), std::vector<std::string>{"wb"});
        testkit::answer_message(pf::IDOK);
        click(dlg, kJobregSaveButton);
        click(dlg, kJobregDeleteButton);  // the only one: an empty list and a free row
        EXPECT_TRUE(entries(dlg, kJobregList).empty());
        EXPECT_TRUE(entries(dlg, kJobregWeaponList).empty());
        EXPECT_EQ(ticked(dlg), kJobregArmourNone);
        testkit::answer_message(pf::IDNO);
    });
    EXPECT_EQ(stored(), (std::vector<JobDef>{{"B", kArmourLight, {"wb"}}}));
}

TEST_F(JobregDlgTest, removing_a_weapon_kind_selects_the_one_in_its_place) {
    ASSERT_TRUE(jobreg_save_file({{"A", kArmourNone, {"w1", "w2", "w3"}}}));
    with_jobs([](pf::Hwnd dlg) {
        pf::act_pick(item(dlg, kJobregWeaponList), 2);
        click(dlg, kJobregWeaponDelete);
        EXPECT_EQ(pf::send_message(item(dlg, kJobregWeaponList), pf::CB_GETCURSEL, 0, 0), 1);
        testkit::answer_message(pf::IDYES);
        testkit::answer_message(pf::IDOK);
    });
    EXPECT_EQ(stored(), (std::vector<JobDef>{{"A", kArmourNone, {"w1", "w2"}}}));
}

TEST_F(JobregDlgTest, keeps_a_file_whose_read_was_refused) {
    const std::string corrupt = regtest::i32(1) + regtest::str("A") + regtest::i32(0) + regtest::i32(31);
    put("jigup.dat", corrupt);
    testkit::answer_message(pf::IDOK);
    with_jobs([](pf::Hwnd dlg) {
        add_job(dlg, "B");
        testkit::answer_message(pf::IDOK);
        click(dlg, kJobregSaveButton);
    });
    EXPECT_EQ(get("jigup.dat"), corrupt);
    EXPECT_EQ(shown().size(), 2u);
}

TEST_F(JobregDlgTest, the_job_picker_gives_the_selected_job) {
    ASSERT_TRUE(jobreg_save_file({{"A", kArmourNone, {"w"}}, {"Bard", kArmourLight, {}}}));
    testkit::when_window(kCaption, [](pf::Hwnd picker) {
        EXPECT_EQ(entries(picker, kJobregList), (std::vector<std::string>{"A", "Bard"}));
        pf::act_pick(item(picker, kJobregList), 1);
        click(picker, kJobregPickButton);
    });
    jobreg_pick_job(pf::kNoWindow);
    EXPECT_STREQ(jobreg_get_picked_job(), "Bard");
    testkit::when_window(kCaption, [](pf::Hwnd picker) { click(picker, kJobregPickerOk); });
    jobreg_pick_job(pf::kNoWindow);
    EXPECT_EQ(jobreg_get_picked_job(), nullptr);
}

}  // namespace
