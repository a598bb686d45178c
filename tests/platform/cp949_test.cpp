#include "platform/cp949.h"

#include "tests/testkit/testkit.h"

namespace {

// "갂" and "갴" are 0x81 0x41 and 0x81 0x5A in CP949: their trail bytes are 'A' and 'Z'.
TEST(Cp949Test, lower_casing_leaves_korean_text_intact) {
    struct Case {
        std::string in, lower, upper;
    };
    const Case cases[] = {
        {"\x81\x41\x81\x5A", "\x81\x41\x81\x5A", "\x81\x41\x81\x5A"},
        {"Hero\x81\x41.CHP", "hero\x81\x41.chp", "HERO\x81\x41.CHP"},
        {"같은 Name", "같은 name", "같은 NAME"},
        {"A\x81", "a\x81", "A\x81"},  // a lone lead byte at the end is left alone
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pf::cp949_lower(c.in), c.lower) << c.in;
        EXPECT_EQ(pf::cp949_upper(c.in), c.upper) << c.in;
        std::string buf = c.in;
        pf::cp949_lower_in_place(buf.data());
        EXPECT_EQ(buf, c.lower);
    }
}

TEST(Cp949Test, compares_without_case_but_never_folds_trail_bytes) {
    EXPECT_TRUE(pf::cp949_equal_nocase("CETEM00\\Hero.CHP", "cetem00\\hero.chp"));
    EXPECT_TRUE(pf::cp949_equal_nocase("캐릭터A", "캐릭터a"));
    EXPECT_FALSE(pf::cp949_equal_nocase("\x81\x41", "\x81\x61"));  // two different syllables
    EXPECT_LT(pf::cp949_compare_nocase("abc", "ABD"), 0);
    EXPECT_GT(pf::cp949_compare_nocase("가", "z"), 0);
    EXPECT_LT(pf::cp949_compare_nocase("ab", "ABC"), 0);
}

TEST(Cp949Test, cutting_never_splits_a_double_byte_char) {
    struct Case {
        std::string in;
        std::size_t limit;
        std::string out;
    };
    const Case cases[] = {
        {"가나다", 6, "가나다"}, {"가나다", 5, "가나"}, {"가나다", 1, ""},
        {"a가b", 2, "a"},       {"a가b", 3, "a가"},  {"abc", 0, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pf::cp949_cut(c.in, c.limit), c.out) << c.limit;
        char buf[8];
        ASSERT_LE(c.limit + 1, sizeof buf);
        EXPECT_EQ(pf::cp949_copy_cut(buf, c.limit + 1, c.in), c.out.size());
        EXPECT_EQ(std::string(buf), c.out);
    }
}

TEST(Cp949Test, converts_to_and_from_utf8_and_refuses_invalid_bytes) {
    const std::string utf8(reinterpret_cast<const char*>(u8"캐릭터 hero"));
    ASSERT_TRUE(pf::cp949_to_utf8("캐릭터 hero"));
    EXPECT_EQ(*pf::cp949_to_utf8("캐릭터 hero"), utf8);
    EXPECT_EQ(pf::utf8_to_cp949(utf8), std::optional<std::string>("캐릭터 hero"));
    for (std::string bad : {"\xFF", "a\x81", "\xB0\x20", "\x80x"}) {
        EXPECT_FALSE(pf::cp949_is_valid(bad)) << bad;
        EXPECT_FALSE(pf::cp949_to_utf8(bad)) << bad;
    }
    EXPECT_FALSE(pf::utf8_to_cp949("\xC3"));                                              // cut short
    EXPECT_FALSE(pf::utf8_to_cp949(reinterpret_cast<const char*>(u8"\U0001F600")));  // not in CP949
    EXPECT_EQ(pf::cp949_to_utf8_lossy("a\xFF" "b"), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(pf::utf8_to_cp949_lossy(reinterpret_cast<const char*>(u8"x\U0001F600y")), "x?y");
}

}  // namespace
