// Item files and characters for the inventory's tests: items written with the item
// module's writer into the project folder, and one party character with a job.
#pragma once
#include <string>
#include <vector>

#include "runtime/baseitem.h"
#include "runtime/chartype.h"
#include "runtime/fchar.h"
#include "runtime/inv.h"
#include "runtime/item.h"
#include "runtime/jobreg.h"
#include "runtime/party_gold.h"
#include "runtime/sinreg.h"
#include "tests/runtime/regfile_fixture.h"
#include "tests/testkit/ui.h"

namespace invtest {

// A plain consumable: name, price, one row raising HP by amount.
inline ItemRecord consumable(const std::string& name, std::int32_t price = 10) {
    ItemRecord r;
    r.name = name;
    r.ability[0] = "체력";
    r.rows[0] = {0, 20};
    r.fixed_value = -1;
    r.picture_w = r.picture_h = 1;
    r.item_class = kClassGeneral;
    r.price = price;
    return r;
}

// A wearable weapon of a weapon kind.
inline ItemRecord weapon(const std::string& name, const std::string& kind, std::int32_t hands = 1) {
    ItemRecord r = consumable(name, 100);
    r.ability[0] = "공격";
    r.rows[0] = {0, 5};
    r.wear = kWearHand;
    r.item_class = kClassWeapon;
    r.weapon_kind = kind;
    r.hands = hands;
    return r;
}

// A special item with an effect of kind, its text and number.
inline ItemRecord special(const std::string& name, std::int32_t kind, const std::string& param = "",
                          std::int32_t value = 0) {
    ItemRecord r = consumable(name, 50);
    r.ability[0].clear();
    r.rows[0] = {};
    r.item_class = kClassSpecial;
    r.has_effect = 1;
    r.effect_sprite = "spr\\fx.spr";
    r.effect_kind = kind;
    r.effect_param = param;
    r.effect_value = value;
    return r;
}

class InvTest : public regtest::RegFileTest {
protected:
    void SetUp() override {
        RegFileTest::SetUp();
        clean();
        first_box_ = testkit::boxes().size();
    }
    void TearDown() override {
        clean();
        RegFileTest::TearDown();
    }
    static void clean() {
        inv_free_all();
        inv_hooks() = InvHooks{};
        baseitem_hooks() = BaseitemHooks{};
        party_gold_reset();
        jobreg_free();
        sinreg_clear();
        fchar_table_init();
        chartype_table_init();
    }
    // Writes the item to file (project folder) with a one-pixel picture.
    void item(const std::string& file, const ItemRecord& r) {
        const std::vector<std::uint16_t> pixel(static_cast<std::size_t>(r.picture_w * r.picture_h), 0x0841);
        ASSERT_TRUE(item_save(file.c_str(), r, pixel));
    }
    // Instance 0: type 0 with the personal name and job, used; HP, attack from abilities.
    int character(const std::string& person = "철수", const std::string& job = "검사") {
        CharType& t = chartype_table[0];
        t.used = 1;
        t.person_name = person;
        t.job_name = job;
        Fchar& c = fchar_table[0];
        c.used = 1;
        c.type = 0;
        return 0;
    }
    // A job table with one job (armour class, weapon kinds).
    void jobs(std::int32_t armour_class, std::vector<std::string> kinds) {
        ASSERT_TRUE(jobreg_save_file({{"검사", armour_class, std::move(kinds)}}));
        jobreg_load();
    }
    std::vector<std::string> shown() const {
        std::vector<std::string> texts;
        for (std::size_t i = first_box_; i < testkit::boxes().size(); ++i) texts.push_back(testkit::boxes()[i].text);
        return texts;
    }
    const ItemRecord& slot(int i) const { return inv_table[static_cast<std::size_t>(i)]; }
    std::size_t first_box_ = 0;
};

}  // namespace invtest
