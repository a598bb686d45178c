#include "runtime/fchar_save.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "runtime/clip.h"
#include "runtime/field.h"
#include "runtime/inv.h"
#include "runtime/npcev.h"
#include "tests/runtime/fstate_fixture.h"

namespace {

using fstate::row_value;

std::int32_t word_at(const std::uint8_t* bytes, std::size_t offset) {
    std::int32_t v = 0;
    std::memcpy(&v, bytes + offset, 4);
    return v;
}

class FcharSaveTest : public fstate::FcharStateTest {
protected:
    void SetUp() override {
        FcharStateTest::SetUp();
        field_model.player = kNoPlayer;
        inv_free_all();
    }
    void TearDown() override {
        inv_free_all();
        field_model.player = kNoPlayer;
        for (AnimClip& c : clip_table) c.used = 0, c.link = -1;
        FcharStateTest::TearDown();
    }
    // A used clip record of the table linking to link.
    static int make_clip(int index, int link = -1) {
        clip_table[index].used = 1;
        clip_table[index].link = link;
        return index;
    }
    // A party type with three keywords: clips 10, 20 and 30, each linked to the next one up.
    int add_walker(const std::string& name) {
        const int t = add_type(name);
        for (int k = 0; k < 3; ++k) {
            const int own = make_clip(10 * (k + 1), 10 * (k + 1) + 1);
            make_clip(own + 1);
            chartype_table[t].keywords.push_back(CharKeyword{"K" + std::to_string(k), 0, 0, own});
        }
        chartype_table[t].base_clip = 30;
        chartype_table[t].kind = chartype_table[t].run_kind = kCharKindPlayer;
        return t;
    }
};

TEST_F(FcharSaveTest, a_record_is_3072_bytes_at_its_offsets_and_reads_back) {
    SavedChar r;
    r.name_key = "chars\\hero.chp";
    r.instance = 7;
    r.player = 1;
    r.clip_code = 2 | kClipCodeLinked;
    for (std::size_t i = 0; i < r.image.size(); ++i) r.image[i] = static_cast<std::uint8_t>(i * 7);
    const auto bytes = fchar_saved_bytes(r);
    static_assert(sizeof(bytes) == 3072);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data())), r.name_key);
    for (std::size_t i = r.name_key.size(); i < 200; ++i) EXPECT_EQ(bytes[i], 0) << i;
    EXPECT_EQ(word_at(bytes.data(), 200), 7);
    EXPECT_EQ(word_at(bytes.data(), 204), 1);
    EXPECT_EQ(word_at(bytes.data(), 208), 0x8002);
    EXPECT_EQ(bytes[212], r.image[0]);
    EXPECT_EQ(bytes[3071], r.image[2859]);

    SavedChar back;
    ASSERT_EQ(fchar_saved_parse(bytes.data(), bytes.size(), back), 1);
    EXPECT_EQ(back.name_key, r.name_key);
    EXPECT_EQ(back.instance, 7);
    EXPECT_EQ(back.player, 1);
    EXPECT_EQ(back.clip_code, r.clip_code);
    EXPECT_EQ(back.image, r.image);
}

TEST_F(FcharSaveTest, refuses_a_short_record_and_cuts_an_unterminated_name) {
    std::vector<std::uint8_t> bytes(kSavedCharBytes, 'a');
    SavedChar out;
    out.instance = 42;
    EXPECT_EQ(fchar_saved_parse(bytes.data(), bytes.size() - 1, out), 0);
    EXPECT_EQ(fchar_saved_parse(nullptr, bytes.size(), out), 0);
    EXPECT_EQ(out.instance, 42);
    ASSERT_EQ(fchar_saved_parse(bytes.data(), bytes.size(), out), 1);
    EXPECT_EQ(out.name_key, std::string(199, 'a'));
    SavedChar longer;
    longer.name_key = std::string(300, 'b');
    const auto written = fchar_saved_bytes(longer);
    EXPECT_EQ(written[198], 'b');
    EXPECT_EQ(written[199], 0);
}

TEST_F(FcharSaveTest, the_walk_gives_party_members_in_instance_order_with_the_player_flag) {
    const int walker = add_walker("hero");
    add_char("npc", false);
    const int a = add_instance(walker, 0, true);
    const int b = add_instance(add_walker("mage"), 4, true);
    fchar_table[a].clip = 21;  // keyword 1's linked clip
    fchar_table[b].clip = 10;  // keyword 0's own clip
    ASSERT_EQ(field_set_player(b), 1);
    fchar_save_cursor_reset();
    SavedChar r;
    ASSERT_EQ(fchar_save_next_party_record(r), 1);
    EXPECT_EQ(r.instance, a);
    EXPECT_EQ(r.name_key, "hero");
    EXPECT_EQ(r.player, 0);
    EXPECT_EQ(r.clip_code, 1 | kClipCodeLinked);
    std::array<std::uint8_t, kFcharImageBytes> image{};
    fchar_write_image(fchar_table[a], image.data());
    EXPECT_EQ(r.image, image);
    ASSERT_EQ(fchar_save_next_party_record(r), 1);
    EXPECT_EQ(r.instance, b);
    EXPECT_EQ(r.player, 1);
    EXPECT_EQ(r.clip_code, 0);
    EXPECT_EQ(fchar_save_next_party_record(r), 0);
    EXPECT_EQ(fchar_save_next_party_record(r), 0);
    EXPECT_STREQ(fchar_get_controlled_name(), "mage");

    std::vector<SavedChar> all;
    EXPECT_EQ(fchar_save_party(all), 2);
    EXPECT_EQ(all[1].instance, b);
}

TEST_F(FcharSaveTest, refuses_more_than_twenty_party_members) {
    const int t = add_type("hero");
    for (int i = 0; i < kSavedCharMax; ++i) add_instance(t, 0, true);
    std::vector<SavedChar> all;
    EXPECT_EQ(fchar_save_party(all), kSavedCharMax);
    add_instance(t, 0, true);
    EXPECT_EQ(fchar_save_party(all), -1);
    EXPECT_TRUE(all.empty());
}

TEST_F(FcharSaveTest, clip_codes_name_keywords_and_their_links) {
    const int t = add_walker("hero");
    struct Case {
        int clip;
        std::int32_t code;
    };
    for (const Case& c : {Case{10, 0}, Case{11, kClipCodeLinked}, Case{30, 2}, Case{31, 2 | kClipCodeLinked},
                          Case{99, -1}, Case{-1, -1}}) {
        EXPECT_EQ(fchar_find_clip_code(t, c.clip), c.code) << c.clip;
    }
    EXPECT_EQ(fchar_find_clip_code(-1, 10), -1);
    EXPECT_EQ(fchar_find_clip_code(t + 1, 10), -1);
}

TEST_F(FcharSaveTest, a_member_comes_back_from_its_image) {
    const int t = add_walker("hero");
    const int saved = add_instance(t, 5, true);
    Fchar& s = fchar_table[saved];
    s.x = 320;
    s.y = 200;
    s.ability[kAbilityHp] = 17;
    inv_table[4].used = 1;  // the inventory read before the members holds the worn unit
    inv_table[4].worn = 1;
    s.worn[2] = 4;
    s.ailments.poison = 1;
    s.path_count = 3;
    s.magic[3].enabled = 1;
    s.clip = 31;
    const std::int32_t code = fchar_find_clip_code(t, s.clip);
    std::array<std::uint8_t, kFcharImageBytes> image{};
    fchar_write_image(s, image.data());

    const int back = add_instance(t, 0, true);
    fchar_table[back].worn_names[1] = "old.itm";
    ASSERT_EQ(fchar_load_party_record(back, image.data(), code), 1);
    const Fchar& c = fchar_table[back];
    EXPECT_EQ(c.type, t);
    EXPECT_EQ(c.self_index, back);
    EXPECT_STREQ(c.name, "hero");
    EXPECT_EQ(c.x, 320);
    EXPECT_EQ(c.ability[kAbilityHp], 17);
    EXPECT_EQ(c.worn[2], 4);
    EXPECT_EQ(c.ailments.poison, 1);
    EXPECT_EQ(c.magic[3].enabled, 1);
    EXPECT_EQ(c.magic[3].name, chartype_table[t].magic[3].name.c_str());
    EXPECT_EQ(c.level_index, 5);
    EXPECT_EQ(c.max[kAbilityHp], &chartype_table[t].abilities[5][kAbilityHp]);
    EXPECT_TRUE(c.worn_names[1].empty());
    EXPECT_EQ(c.clip, 31);
    EXPECT_EQ(c.frame, 0);

    // No matching keyword: the base clip, which becomes the start clip too.
    ASSERT_EQ(fchar_load_party_record(back, image.data(), -1), 1);
    EXPECT_EQ(fchar_table[back].clip, 30);
    EXPECT_EQ(fchar_table[back].start_clip, 30);
    chartype_table[t].base_clip = -1;
    ASSERT_EQ(fchar_load_party_record(back, image.data(), -1), 1);
    EXPECT_EQ(fchar_table[back].clip, 10);
    EXPECT_EQ(fchar_load_party_record(back + 1, image.data(), -1), 0);
    EXPECT_EQ(fchar_load_party_record(-1, image.data(), -1), 0);
}

TEST_F(FcharSaveTest, a_damaged_image_stays_inside_the_tables) {
    const int t = add_walker("hero");
    const int i = add_instance(t, 0, true);
    Fchar damaged = fchar_table[i];
    damaged.level_index = 5000;
    damaged.path_count = 999;
    damaged.path_index = -4;
    std::array<std::uint8_t, kFcharImageBytes> image{};
    fchar_write_image(damaged, image.data());
    ASSERT_EQ(fchar_load_party_record(i, image.data(), 77), 1);  // a code past the keywords
    const Fchar& c = fchar_table[i];
    EXPECT_EQ(c.level_index, CHAR_LEVELS - 1);
    EXPECT_EQ(c.max[0], &chartype_table[t].abilities[CHAR_LEVELS - 1][0]);
    EXPECT_EQ(c.path_count, kFcharPathPoints);
    EXPECT_EQ(c.path_index, 0);
    EXPECT_EQ(c.clip, -1);
}

TEST_F(FcharSaveTest, a_damaged_members_worn_slots_and_indexes_are_held_to_their_tables) {
    const int t = add_walker("hero");
    chartype_table[t].timeout_clip = 20;
    inv_table[6].used = 1;
    inv_table[6].worn = 1;
    inv_table[7].used = 1;  // carried only: nobody wears it
    inv_table[7].carried = 1;
    const int i = add_instance(t, 0, true);
    Fchar damaged = fchar_table[i];
    struct Worn {
        std::int32_t saved, loaded;
    } worn[kFcharWornSlots] = {{6, 6},           {6 + EQUIP_MARK, 6},  // the drag mark dropped
                               {7, -1},          {INV_SLOTS, -1},      // nobody wears it, past the table
                               {-5, -1},         {2 * EQUIP_MARK, -1}, {55, -1},  // below, marked past, free
                               {-1, -1}};
    for (int k = 0; k < kFcharWornSlots; ++k) damaged.worn[static_cast<std::size_t>(k)] = worn[k].saved;
    damaged.npc_event = kNpcEventCount;
    damaged.aux_index = 12345;
    damaged.layer = -3;
    damaged.start_clip = 999;
    damaged.timeout_clip = 77777;
    damaged.ailments.sleep_turns = -2;
    damaged.ailments.poison = 1;
    damaged.ailments.poison_ability = kFcharAbilities;
    damaged.ailments.poison_amount = -9;
    damaged.ailments.resist_element = 40;
    damaged.ailments.resist_amount = 50;
    std::array<std::uint8_t, kFcharImageBytes> image{};
    fchar_write_image(damaged, image.data());
    ASSERT_EQ(fchar_load_party_record(i, image.data(), 0), 1);
    const Fchar& c = fchar_table[i];
    for (int k = 0; k < kFcharWornSlots; ++k) EXPECT_EQ(c.worn[static_cast<std::size_t>(k)], worn[k].loaded) << k;
    EXPECT_EQ(c.npc_event, -1);
    EXPECT_EQ(c.aux_index, -1);
    EXPECT_EQ(c.layer, 0);
    EXPECT_EQ(c.start_clip, 30);  // the type's base clip
    EXPECT_EQ(c.timeout_clip, 20);
    EXPECT_EQ(c.clip, 10);
    EXPECT_EQ(c.ailments.sleep_turns, 0);
    EXPECT_EQ(c.ailments.poison, 0);
    EXPECT_EQ(c.ailments.poison_ability, -1);
    EXPECT_EQ(c.ailments.resist_element, -1);
    EXPECT_EQ(c.ailments.resist_amount, 0);
    // A sound record keeps its own values.
    Fchar sound = fchar_table[i];
    sound.start_clip = 21;  // the link of keyword 1's clip
    sound.ailments.poison = 1;
    sound.ailments.poison_ability = 2;
    sound.ailments.resist_element = 3;
    sound.layer = 2;
    fchar_write_image(sound, image.data());
    ASSERT_EQ(fchar_load_party_record(i, image.data(), 0), 1);
    EXPECT_EQ(c.start_clip, 21);
    EXPECT_EQ(c.ailments.poison_ability, 2);
    EXPECT_EQ(c.ailments.resist_element, 3);
    EXPECT_EQ(c.layer, 2);
    EXPECT_EQ(c.worn[0], 6);
}

TEST_F(FcharSaveTest, freeing_keeps_a_type_that_another_instance_still_has) {
    const int t = add_type("hero");
    const int a = add_instance(t);
    const int b = add_instance(t);
    fchar_table[a].worn_names[0] = "helm.itm";
    fchar_free(a);
    EXPECT_EQ(fchar_table[a].used, 0);
    EXPECT_EQ(fchar_table[a].self_index, a);
    EXPECT_EQ(fchar_table[a].type, -1);
    EXPECT_TRUE(fchar_table[a].worn_names[0].empty());
    EXPECT_EQ(fchar_table[a].worn[0], -1);
    EXPECT_EQ(chartype_table[t].used, 1);
    fchar_free(b);
    EXPECT_EQ(chartype_table[t].used, 0);
    fchar_free(-1);
    fchar_clear(kFcharCount);
}

}  // namespace
