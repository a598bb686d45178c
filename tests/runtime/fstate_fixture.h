// Field characters made in code for the ability, ailment, equipment and save tests: an
// ability registry of nine names, character types whose ability rows are filled by a
// rule, and instances standing at a level with their maxima bound to their type's row.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/ability.h"
#include "runtime/chartype.h"
#include "runtime/fchar.h"
#include "runtime/fchar_ailment.h"
#include "runtime/party_gold.h"
#include "runtime/sinreg.h"
#include "tests/runtime/regfile_fixture.h"

namespace fstate {

// Registry names of abilities 0..8 in the tests.
inline const std::vector<AbilityDef>& ability_names() {
    static const std::vector<AbilityDef> rows = {{"HP", 0},  {"MP", 1},   {"GI", 2},   {"ATK", 3},  {"DEF", 4},
                                                 {"AGI", 5}, {"EXP", 6}, {"GOLD", 7}, {"LUCK", 8}};
    return rows;
}

// The value of ability a on row r of every test type: 100 x (a + 1) + r.
inline std::int32_t row_value(int row, int ability) { return 100 * (ability + 1) + row; }

class FcharStateTest : public regtest::RegFileTest {
protected:
    void SetUp() override {
        RegFileTest::SetUp();
        chartype_table_init();
        fchar_table_init();
        ability_hooks_reset();
        fchar_ailment_hooks_reset();
        party_gold_reset();
        ASSERT_TRUE(sinreg_save(ability_names()));
        sinreg_load();
    }
    void TearDown() override {
        fchar_table_init();
        chartype_clear_all();
        sinreg_clear();
        ability_hooks_reset();
        fchar_ailment_hooks_reset();
        party_gold_reset();
        RegFileTest::TearDown();
    }

    // A used type registered under name, its rows filled by row_value.
    int add_type(const std::string& name, const std::string& person = "") {
        const int t = chartype_find_free();
        CharType& type = chartype_table[t];
        type.used = 1;
        type.name_key = name;
        type.package_name = name;
        type.person_name = person.empty() ? name : person;
        type.start_level = 1;
        for (int r = 0; r < CHAR_LEVELS; ++r)
            for (int a = 0; a < CHAR_ABILITIES; ++a) type.abilities[r][a] = row_value(r, a);
        return t;
    }

    // A used instance of the type at the level index, every current value at its maximum.
    int add_instance(int type, int level_index = 0, bool party = false) {
        const int i = fchar_find_free();
        Fchar& c = fchar_table[i];
        c.used = 1;
        c.shown = 1;
        c.type = type;
        c.name = chartype_table[type].name_key.c_str();
        c.party_member = party ? 1 : 0;
        c.level_index = level_index;
        for (int a = 0; a < kFcharAbilities; ++a) {
            c.max[a] = &chartype_table[type].abilities[level_index][a];
            c.ability[a] = *c.max[a];
        }
        return i;
    }

    // A type and one instance of it in one step.
    int add_char(const std::string& name, bool party = false, int level_index = 0) {
        return add_instance(add_type(name), level_index, party);
    }
};

}  // namespace fstate
