#include "runtime/item.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "media/surf.h"
#include "platform/ctl.h"
#include "runtime/mugi.h"
#include "tests/runtime/osc_fixture.h"
#include "tests/runtime/regfile_fixture.h"
#include "tests/testkit/ui.h"

namespace {

using regtest::i32;
using regtest::str;

// A healing potion as the item editor writes it: a 2 x 1 picture, two rows, one allowed name.
ItemRecord potion() {
    ItemRecord r;
    r.name = "회복약";
    r.ability[0] = "체력";
    r.ability[2] = "기";
    r.fixed_value = -1;
    r.rows[0] = {0, 30};
    r.rows[2] = {-10, 0};
    r.picture_w = 2;
    r.picture_h = 1;
    r.wear = kWearNone;
    r.description = "HP 30";
    r.price = 99;
    r.item_class = kClassSpecial;
    r.restricted = 1;
    r.allowed_count = 1;
    r.allowed[0] = "철수";
    r.weapon_kind = "";
    r.cursed = 1;
    r.magic_attr = "무속성";
    r.has_effect = 1;
    r.effect_sprite = "spr\\heal.spr";
    r.display_mode = 0;
    r.effect_kind = kEffectStatLimit;
    r.effect_param = "체력";
    r.effect_value = 5;
    return r;
}

const std::vector<std::uint16_t> kPixels = {0x1234, 0xF800};

class ItemTest : public regtest::RegFileTest {
protected:
    void SetUp() override {
        RegFileTest::SetUp();
        first_box_ = testkit::boxes().size();
        mugi_free();
    }
    void TearDown() override {
        mugi_free();
        RegFileTest::TearDown();
    }
    std::vector<std::string> shown() const {
        std::vector<std::string> texts;
        for (std::size_t i = first_box_; i < testkit::boxes().size(); ++i) texts.push_back(testkit::boxes()[i].text);
        return texts;
    }
    void write(const std::string& name, const ItemRecord& r) { put(name, item_file_bytes(r, kPixels)); }
    std::size_t first_box_ = 0;
};

TEST_F(ItemTest, writes_the_fields_in_file_order_and_loads_them_back) {
    const ItemRecord r = potion();
    const std::string expected =
        std::string("ITEM1.1") + str("회복약") + str("체력") + i32(-1) + i32(0) + i32(30) + i32(0) + i32(0) + i32(-10) +
        i32(0) + i32(0) + i32(0) + i32(2) + i32(1) + std::string("\x34\x12\x00\xF8", 4) + str("") + str("기") + str("") +
        std::string(1, '\0') + str("HP 30") + i32(99) + std::string(1, '\3') + i32(1) + i32(1) + str("철수") + i32(0) +
        str("") + i32(0) + i32(0) + i32(1) + str("") + str("무속성") + i32(1) + str("spr\\heal.spr") + i32(0) + i32(1) +
        str("체력") + i32(5);
    EXPECT_EQ(item_file_bytes(r, kPixels), expected);

    ASSERT_TRUE(item_save("Potion.ITM", r, kPixels));
    ItemRecord back;
    ASSERT_EQ(item_load("Potion.ITM", back), 1);
    EXPECT_EQ(back.used, 1);
    EXPECT_EQ(back.file, "Potion.ITM");
    EXPECT_EQ(back.carried, 1);
    EXPECT_EQ(back.worn, 0);
    ItemRecord want = r;
    want.used = 1;
    want.file = "Potion.ITM";
    want.carried = 1;
    EXPECT_EQ(back, want);
    EXPECT_TRUE(shown().empty());
}

TEST_F(ItemTest, every_effect_kind_loads_with_the_parameters_it_stores) {
    struct Case {
        std::int32_t kind;
        bool text, number;
    };
    const Case cases[] = {{0, false, true},   {1, true, true},    {2, true, true},    {3, false, true},
                          {4, false, false},  {5, false, false},  {6, true, true},    {7, false, false},
                          {8, false, false},  {9, false, false},  {10, true, true},   {11, false, false},
                          {12, true, false},  {13, false, false}, {14, false, false}, {15, false, true},
                          {16, false, false}, {17, false, false}, {-1, false, false}};
    ItemRecord base = potion();
    base.effect_param.clear();
    base.effect_value = 0;
    base.effect_kind = kEffectWake;
    const std::size_t bare = item_file_bytes(base, kPixels).size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ItemRecord r = potion();
        r.effect_kind = c.kind;
        r.effect_param = "Magic";
        r.effect_value = 7;
        const std::string bytes = item_file_bytes(r, kPixels);
        EXPECT_EQ(bytes.size(), bare + (c.text ? 9u : 0u) + (c.number ? 4u : 0u));
        // Whatever the record held, the file decides: a stray trailing word changes nothing.
        put("k.itm", bytes + i32(1234));
        ItemRecord back;
        ASSERT_EQ(item_load("k.itm", back), 1);
        EXPECT_EQ(back.has_effect, 1);
        EXPECT_EQ(back.effect_kind, c.kind);
        EXPECT_EQ(back.effect_param, c.text ? "Magic" : "");
        EXPECT_EQ(back.effect_value, c.number ? 7 : 0);
    }
}

TEST_F(ItemTest, an_older_file_without_the_effect_block_loads_without_curse_or_effect) {
    ItemRecord r = potion();
    const std::string full = item_file_bytes(r, kPixels);
    // The block starts at the cursed word: the armour weight is the last field before it.
    ItemRecord plain = r;
    plain.has_effect = 0;
    const std::string no_effect = item_file_bytes(plain, kPixels);
    const std::size_t block = i32(0).size() + str("").size() + str("무속성").size() + i32(0).size();
    put("old.itm", no_effect.substr(0, no_effect.size() - block));
    ItemRecord back;
    ASSERT_EQ(item_load("old.itm", back), 1);
    EXPECT_EQ(back.name, "회복약");
    EXPECT_EQ(back.allowed[0], "철수");
    EXPECT_EQ(back.cursed, 0);
    EXPECT_EQ(back.has_effect, 0);
    EXPECT_TRUE(back.magic_attr.empty());
    EXPECT_TRUE(shown().empty());

    // has-effect 0 ends the file there.
    put("plain.itm", no_effect);
    ASSERT_EQ(item_load("plain.itm", back), 1);
    EXPECT_EQ(back.cursed, 1);
    EXPECT_EQ(back.has_effect, 0);
    EXPECT_TRUE(back.effect_sprite.empty());
    EXPECT_EQ(full.size(), no_effect.size() + str("spr\\heal.spr").size() + 8 + str("체력").size() + 4);
}

TEST_F(ItemTest, a_name_of_length_zero_or_less_loads_as_no_name) {
    for (std::int32_t len : {0, -5}) {
        std::string bytes = item_file_bytes(potion(), kPixels);
        bytes.replace(7, str("회복약").size(), i32(len));
        put("n.itm", bytes);
        ItemRecord back;
        ASSERT_EQ(item_load("n.itm", back), 1) << len;
        EXPECT_TRUE(back.name.empty());
        EXPECT_EQ(back.ability[0], "체력");
    }
}

TEST_F(ItemTest, refuses_files_past_their_capacities_or_cut_short) {
    ItemRecord many = potion();
    many.allowed_count = ITEM_MAX_ALLOWED;
    for (auto& n : many.allowed) n = "x";
    std::string fifty_one = item_file_bytes(many, kPixels);
    {
        // Turn the count into 51 and give the 51st name.
        const std::string at = i32(1) + i32(50) + str("x");
        const std::size_t pos = fifty_one.find(at);
        ASSERT_NE(pos, std::string::npos);
        fifty_one.replace(pos + 4, 4, i32(51));
        fifty_one.insert(pos + 8, str("x"));
    }
    const std::string good = item_file_bytes(potion(), kPixels);
    std::string long_name = good;
    long_name.replace(7, str("회복약").size(), str(std::string(200, 'a')));
    const std::size_t size_at = 7 + str("회복약").size() + str("체력").size() + 4 + 32;
    std::string huge_picture = good;
    huge_picture.replace(size_at, 8, i32(0x7FFFFFFF) + i32(0x7FFFFFFF));
    std::string negative_picture = good;
    negative_picture.replace(size_at, 4, i32(-2));
    std::string negative_count = good;
    negative_count.replace(negative_count.find(i32(1) + i32(1) + str("철수")) + 4, 4, i32(-1));
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"51 allowed names", fifty_one},
        {"a 200-byte name", long_name},
        {"a picture larger than the file", huge_picture},
        {"a negative picture width", negative_picture},
        {"a negative allowed count", negative_count},
        {"cut inside the body", good.substr(0, 60)},
        {"cut inside the effect block", good.substr(0, good.size() - 3)},
        {"cut after the magic", good.substr(0, 7)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put("bad.itm", c.bytes);
        ItemRecord back = potion();
        testkit::answer_message(pf::IDOK);
        const std::size_t before = testkit::boxes().size();
        EXPECT_EQ(item_load("bad.itm", back), 0);
        EXPECT_EQ(back, ItemRecord{});
        ASSERT_EQ(testkit::boxes().size(), before + 1);
        EXPECT_EQ(testkit::boxes().back().text, "bad.itm화일을 읽을수 없읍니다.");
    }
    // A 199-byte name is the longest that loads.
    std::string longest = good;
    longest.replace(7, str("회복약").size(), str(std::string(199, 'a')));
    put("ok.itm", longest);
    ItemRecord back;
    EXPECT_EQ(item_load("ok.itm", back), 1);
    EXPECT_EQ(back.name.size(), 199u);
}

TEST_F(ItemTest, a_missing_file_or_another_magic_gives_its_box) {
    put("wrong.itm", "ITEM1.0" + i32(0));
    testkit::answer_message(pf::IDOK);
    testkit::answer_message(pf::IDOK);
    ItemRecord back;
    EXPECT_EQ(item_load("none.itm", back), 0);
    EXPECT_EQ(item_load("wrong.itm", back), 0);
    EXPECT_EQ(back.used, 0);
    EXPECT_EQ(shown(), (std::vector<std::string>{"none.itm화일을 열수 없읍니다.", "wrong.itm화일형식이 다릅니다."}));
}

TEST_F(ItemTest, the_name_alone_is_read_up_to_199_bytes_without_boxes) {
    std::string name = "kept";
    put("wrong.itm", "ITEM1.0" + str("x"));
    EXPECT_EQ(item_read_name("none.itm", &name), 0);
    EXPECT_EQ(item_read_name("wrong.itm", &name), 0);
    put("long.itm", "ITEM1.1" + str(std::string(200, 'b')));
    EXPECT_EQ(item_read_name("long.itm", &name), 0);
    EXPECT_EQ(name, "kept");
    put("ok.itm", "ITEM1.1" + str(std::string(199, 'b')));
    EXPECT_EQ(item_read_name("ok.itm", &name), 1);
    EXPECT_EQ(name, std::string(199, 'b'));
    EXPECT_TRUE(shown().empty());
}

TEST_F(ItemTest, the_wear_record_keeps_twenty_names_cut_to_99_bytes) {
    testkit::answer_message(pf::IDOK);  // mugi.dat is missing: the default kinds stand in
    mugi_load();
    ItemRecord r = potion();
    r.item_class = kClassWeapon;
    r.wear = kWearHand;
    r.hands = 2;
    r.weapon_kind = "검(劍)";
    r.allowed_count = 25;
    for (int i = 0; i < 25; ++i) r.allowed[static_cast<std::size_t>(i)] = "n" + std::to_string(i);
    r.allowed[0] = std::string(120, 'z');
    write("sword.itm", r);
    ItemWearInfo info;
    ASSERT_EQ(item_read_wear_info("sword.itm", info), 1);
    EXPECT_EQ(info.wear, kWearHand);
    EXPECT_EQ(info.item_class, kClassWeapon);
    EXPECT_EQ(info.allowed_count, 25);
    EXPECT_EQ(info.allowed[0], std::string(99, 'z'));
    EXPECT_EQ(info.allowed[19], "n19");
    EXPECT_EQ(info.weapon_index, 0);
    EXPECT_EQ(info.price, 99);
    EXPECT_EQ(item_is_two_handed_weapon("sword.itm"), 1);
    r.hands = 1;
    write("dagger.itm", r);
    EXPECT_EQ(item_is_two_handed_weapon("dagger.itm"), 0);
    EXPECT_EQ(item_is_two_handed_weapon(""), 0);

    std::uint8_t wear = 9;
    item_get_wear_position("sword.itm", &wear);
    EXPECT_EQ(wear, kWearHand);
    item_get_wear_position("none.itm", &wear);
    EXPECT_EQ(wear, 0);  // the reset value
    wear = 9;
    item_get_wear_position(nullptr, &wear);
    EXPECT_EQ(wear, 9);
}

TEST_F(ItemTest, the_picture_and_the_preview_come_from_the_file) {
    pf::DisplayRef dd = osctest::display();
    ASSERT_TRUE(dd);
    ItemRecord r = potion();
    r.weapon_kind = "활(弓)";
    write("p.itm", r);
    pf::SurfaceRef s = surf_create_cleared(dd.get(), 2, 1);
    ASSERT_TRUE(s);
    EXPECT_EQ(item_load_image(nullptr, s.get(), "p.itm"), 1);
    {
        SurfLock lock(s.get());
        ASSERT_TRUE(lock.ok());
        EXPECT_EQ(lock.view().row(0)[0], 0x1234);
        EXPECT_EQ(lock.view().row(0)[1], 0xF800);
    }
    pf::SurfaceRef big = surf_create_cleared(dd.get(), 72, 72);
    EXPECT_EQ(item_load_image(nullptr, big.get(), "p.itm"), 0);  // the file ends before 72 rows
    EXPECT_EQ(item_load_image(nullptr, s.get(), "none.itm"), 0);

    char name[100] = {}, desc[200] = {}, kind[100] = {};
    pf::SurfaceRef preview = item_load_preview(dd.get(), "p.itm", name, desc, kind);
    ASSERT_TRUE(preview);
    EXPECT_STREQ(name, "회복약");
    EXPECT_STREQ(desc, "HP 30");
    EXPECT_STREQ(kind, "활(弓)");
    EXPECT_FALSE(item_load_preview(dd.get(), "none.itm", name, desc, kind));
    EXPECT_TRUE(shown().empty());
}

// The reader's steps over bytes made here: where each leaves the reader, or that it fails.
TEST(ItemSteps, modifiers_and_the_name_list_are_read_or_skipped_within_their_bytes) {
    auto bytes_of = [](const std::vector<std::int32_t>& words, const std::vector<std::string>& texts = {}) {
        media::ByteWriter w;
        for (std::int32_t v : words) w.i32(v);
        for (const std::string& t : texts) {
            w.i32(static_cast<std::int32_t>(t.size()));
            w.text(t);
        }
        w.i32(0x7777);  // what follows the step
        return w.data();
    };
    struct Case {
        const char* what;
        bool (*step)(media::ByteReader&);
        std::vector<std::uint8_t> bytes;
        std::size_t cut;   // bytes taken off the end (0: the whole)
        bool ok;
    };
    auto skip_mods = [](media::ByteReader& r) { return itemmk_skip_modifiers(r); };
    auto skip_list = [](media::ByteReader& r) { return itemmk_skip_char_list(r); };
    auto read_mods = [](media::ByteReader& r) { return itemmk_read_modifiers(r, nullptr); };
    const std::vector<std::int32_t> eight{1, 2, 3, 4, 5, 6, 7, 8};
    const Case cases[] = {
        {"read", read_mods, bytes_of(eight), 0, true},
        {"read short", read_mods, bytes_of(eight), 5, false},
        {"skip", skip_mods, bytes_of(eight), 0, true},
        {"skip short", skip_mods, bytes_of(eight), 5, false},
        {"list", skip_list, bytes_of({1, 2}, {"철수", "b"}), 0, true},
        {"empty list", skip_list, bytes_of({0, 0}), 0, true},
        {"list past 50", skip_list, bytes_of({1, 51}), 0, false},
        {"negative count", skip_list, bytes_of({1, -1}), 0, false},
        {"list cut short", skip_list, bytes_of({1, 2}, {"철수", "b"}), 6, false},
    };
    for (const Case& c : cases) {
        const std::span<const std::uint8_t> all(c.bytes.data(), c.bytes.size() - c.cut);
        media::ByteReader r(all);
        EXPECT_EQ(c.step(r), c.ok) << c.what;
        if (c.ok) EXPECT_EQ(r.i32(), 0x7777) << c.what;
        else EXPECT_FALSE(r.ok()) << c.what;
    }
    const std::vector<std::uint8_t> mods = bytes_of(eight);
    media::ByteReader r(mods);
    std::array<std::int32_t, ITEM_MODIFIER_VALUES> values{};
    ASSERT_TRUE(itemmk_read_modifiers(r, &values));
    EXPECT_EQ(values[0], 1);
    EXPECT_EQ(values[7], 8);
}

TEST_F(ItemTest, keeps_file_when_the_record_cannot_be_written) {
    write("keep.itm", potion());
    const std::string before = get("keep.itm");
    ItemRecord bad = potion();
    bad.name = std::string(200, 'n');
    EXPECT_FALSE(item_save("keep.itm", bad, kPixels));
    bad = potion();
    bad.allowed_count = 51;
    EXPECT_FALSE(item_save("keep.itm", bad, kPixels));
    EXPECT_EQ(get("keep.itm"), before);
}

}  // namespace
