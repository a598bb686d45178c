// The current item and its equipment queries.
#include "registry/curitem.h"

#include <gtest/gtest.h>

#include "runtime/jobreg.h"
#include "tests/registry/registry_fixture.h"

namespace {

class CuritemTest : public regtest::RegistryTest {
protected:
    void SetUp() override {
        RegistryTest::SetUp();
        ASSERT_TRUE(jobreg_save_file({JobDef{"전사", kArmourHeavy, {"검(劍)"}}, JobDef{"도사", kArmourNone, {}}}));
        jobreg_load();
    }
    void TearDown() override {
        jobreg_free();
        RegistryTest::TearDown();
    }
    static ItemRecord item(std::uint8_t item_class, const std::string& kind = "", std::int32_t weight = 0) {
        ItemRecord r;
        r.name = "시험";
        r.item_class = item_class;
        r.weapon_kind = kind;
        r.armour_weight = weight;
        r.picture_w = r.picture_h = 1;
        return r;
    }
    static void load(const ItemRecord& r) {
        ASSERT_TRUE(item_save("t.itm", r, {}));
        ASSERT_EQ(curitem_load("t.itm"), 1);
    }
};

TEST_F(CuritemTest, fits_job_by_class_weapon_kind_and_armour_weight) {
    struct Case {
        ItemRecord item;
        const char* job;
        int fits;
        bool message;
    };
    const Case cases[] = {
        {item(kClassWeapon), "전사", 1, true},  // no weapon kind: usable, with the message
        {item(kClassWeapon, "검(劍)"), "전사", 1, false},
        {item(kClassWeapon, "창(槍)"), "전사", 0, false},
        {item(kClassWeapon, "검(劍)"), "", 0, false},
        {item(kClassArmour, "", 2), "전사", 1, false},
        {item(kClassArmour, "", 1), "전사", 0, false},
        {item(kClassArmour, "", 3), "도사", 0, false},
        {item(kClassArmour, "", 2), nullptr, 0, false},
        {item(kClassGeneral), "", 1, false},
        {item(kClassSpecial), nullptr, 1, false},
    };
    for (const Case& c : cases) {
        load(c.item);
        const std::size_t boxes = shown().size();
        if (c.message) testkit::answer_message(pf::IDOK);
        EXPECT_EQ(curitem_fits_job(c.job), c.fits) << int(c.item.item_class) << " " << (c.job ? c.job : "null");
        ASSERT_EQ(shown().size(), boxes + (c.message ? 1 : 0));
        if (c.message) EXPECT_EQ(shown().back(), "무기종류가 입력되지 않았으나, 사용 가능 합니다.");
    }
}

TEST_F(CuritemTest, the_character_list_limits_only_while_its_flag_is_set) {
    ItemRecord r = item(kClassGeneral);
    r.allowed_count = 2;
    r.allowed[0] = "주인공";
    r.allowed[1] = "Mage";
    load(r);
    EXPECT_EQ(curitem_allows_char("아무나"), 1);  // listed but not limited
    r.restricted = 1;
    load(r);
    EXPECT_EQ(curitem_allows_char("Mage"), 1);
    EXPECT_EQ(curitem_allows_char("mage"), 0);
    EXPECT_EQ(curitem_allows_char("아무나"), 0);
    EXPECT_EQ(curitem_allows_char(nullptr), 0);
}

TEST_F(CuritemTest, holds_full_length_texts_and_refuses_what_the_readers_refuse) {
    ItemRecord r = item(kClassWeapon, std::string(99, 'k'));
    r.name = std::string(199, 'n');
    r.description = std::string(299, 'd');
    r.ability[0] = std::string(299, 'a');
    r.wear = kWearHand;
    r.hands = 2;
    load(r);
    EXPECT_EQ(curitem_get().name.size(), 199u);
    EXPECT_EQ(curitem_get().description.size(), 299u);
    EXPECT_EQ(curitem_get().ability[0].size(), 299u);
    EXPECT_EQ(curitem_get().weapon_kind.size(), 99u);
    EXPECT_EQ(curitem_has_place(kWearHand), 1);
    EXPECT_EQ(curitem_has_place(kWearHead), 0);
    EXPECT_EQ(curitem_is_two_handed(), 1);

    std::string bytes = pf::file_read_all("t.itm").value();
    const std::string other_magic = "ITEM1.0" + bytes.substr(7);
    pf::file_write_replace("other.itm", other_magic);
    pf::file_write_replace("cut.itm", bytes.substr(0, 40));
    for (const char* bad : {"other.itm", "cut.itm", "missing.itm"}) {
        EXPECT_EQ(curitem_load(bad), 0) << bad;
        EXPECT_EQ(curitem_get().name, "") << bad;
        EXPECT_EQ(curitem_get().item_class, kClassGeneral) << bad;
    }
    EXPECT_TRUE(shown().empty());
}

}  // namespace
