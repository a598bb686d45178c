// A field for talk and store tests: characters with personal names, an empty inventory
// and gold, the play's progress record, and the presenter on 640 x 480 surfaces.
#pragma once
#include <string>

#include "media/spr.h"
#include "media/surf.h"
#include "runtime/chartype.h"
#include "runtime/fchar.h"
#include "runtime/game.h"
#include "runtime/inv.h"
#include "runtime/talk_wait.h"
#include "runtime/party_gold.h"
#include "runtime/present.h"
#include "runtime/progress.h"
#include "runtime/store.h"
#include "runtime/talk.h"
#include "tests/testkit/testkit.h"

namespace talktest {

// A character standing on the field with a type of its own holding the personal name.
inline int add_char(const std::string& package, const std::string& person) {
    const int type = chartype_find_free();
    CharType& t = chartype_table[type];
    t.used = 1;
    t.name_key = package;
    t.person_name = person;
    const int i = fchar_find_free();
    Fchar& c = fchar_table[i];
    c.used = 1;
    c.shown = 1;
    c.type = type;
    c.name = t.name_key.c_str();
    return i;
}

class TalkFixture : public testkit::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        chartype_table_init();
        fchar_table_init();
        inv_reset();
        party_gold_reset();
        talk_hooks_reset();
        store_hooks_reset();
        talk_table_clear();
        talk_wait_set(100);  // pages wait 1 ms
        progress = &game_create_progress();
        progress_enter_map(*progress, "field1.mad");
        dd = surf_create_dd(pf::kNoWindow);
        primary = surf_create_cleared(dd.get(), 640, 480);
        back = surf_create_cleared(dd.get(), 640, 480);
        shown = surf_create_cleared(dd.get(), 640, 480);
        ASSERT_EQ(present_init(dd.get(), primary.get(), &back, &shown), 1);
        spr_init();
    }
    void TearDown() override {
        store_free_catalogue();
        present_free();
        spr_free_all();
        game_free_progress();
        fchar_release_all();
        chartype_table_init();
        inv_reset();
        talk_hooks_reset();
        store_hooks_reset();
        HostTest::TearDown();
    }
    ProgressRecord* progress = nullptr;
    pf::DisplayRef dd;
    pf::SurfaceRef primary, back, shown;
};

}  // namespace talktest
