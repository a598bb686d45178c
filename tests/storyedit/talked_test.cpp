// The common talk list: cmain.tak read at start-up into the 8000-entry table.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/file.h"
#include "shell/app_hooks.h"
#include "shell/le_io.h"
#include "storyedit/story_install.h"
#include "storyedit/talked.h"
#include "tests/storyedit/story_fixture.h"

namespace {

class TalkList : public storytest::StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        talked_list_clear();
    }
    void TearDown() override {
        talked_list_free();
        app_hooks() = AppHooks{};
        StoryTest::TearDown();
    }
    static void set(int k, const char* key, const char* text) {
        TalkListEntry& e = talked_list()[static_cast<std::size_t>(k)];
        std::strncpy(e.key.data(), key, kTalkKeyField - 1);
        e.text = std::make_unique<char[]>(std::strlen(text) + 1);
        std::strcpy(e.text.get(), text);
    }
    static std::string file(std::int32_t count, const std::string& records, const char* magic = "TALKEDIT") {
        std::string b(magic, 8);
        le_put_i32(b, count);
        return b + records;
    }
    static std::string record(const std::string& key, const std::string& text) {
        std::string b;
        le_put_str(b, key);
        le_put_str(b, text);
        return b;
    }
    static std::string key(int k) { return talked_list()[static_cast<std::size_t>(k)].key.data(); }
    static const char* text(int k) { return talked_list()[static_cast<std::size_t>(k)].text.get(); }
};

TEST_F(TalkList, written_entries_read_back_packed_through_the_start_up_hooks) {
    set(3, "GREET", "안녕하세요");
    set(10, "BYE", "");
    pf::file_write_replace(kTalkListFile, talked_list_bytes());
    talked_list_free();
    storyedit_install();
    app_hooks().talked_list_clear();
    app_hooks().talked_list_load();
    EXPECT_EQ(key(0), "GREET");
    EXPECT_STREQ(text(0), "안녕하세요");
    EXPECT_EQ(key(1), "BYE");
    ASSERT_NE(text(1), nullptr);  // a zero-length text is an empty string, not null
    EXPECT_STREQ(text(1), "");
    EXPECT_EQ(key(2), "");
    EXPECT_EQ(text(2), nullptr);
    app_hooks().talked_list_free();
    EXPECT_EQ(text(0), nullptr);
    EXPECT_EQ(key(0), "");
}

TEST_F(TalkList, a_writer_cuts_keys_to_twelve_bytes) {
    set(0, "ABCDEFGHIJKLMNO", "x");
    EXPECT_EQ(talked_list_bytes(), file(1, record("ABCDEFGHIJKL", "x")));
}

struct RefusedCase {
    const char* name;
    std::string bytes;
};

TEST_F(TalkList, foreign_short_or_oversized_files_change_nothing) {
    std::string short_text;
    le_put_str(short_text, "K");
    le_put_i32(short_text, 10);
    short_text += "abc";
    const RefusedCase cases[] = {
        {"another last magic byte", file(1, record("K", "t"), "TALKEDIx")},
        {"count over 8000", file(8001, record("K", "t"))},
        {"negative count", file(-1, "")},
        {"key over 12 bytes", file(1, record("ABCDEFGHIJKLM", "t"))},
        {"text the file does not hold", file(1, short_text)},
        {"count past the records", file(2, record("K", "t"))},
        {"magic alone", "TALKEDIT"},
    };
    for (const RefusedCase& c : cases) {
        talked_list_clear();
        set(0, "KEEP", "kept");
        pf::file_write_replace(kTalkListFile, c.bytes);
        talked_list_load();
        EXPECT_EQ(key(0), "KEEP") << c.name;
        EXPECT_STREQ(text(0), "kept") << c.name;
    }
}

TEST_F(TalkList, count_zero_loads_empty_and_a_missing_file_leaves_the_list) {
    pf::file_write_replace(kTalkListFile, file(0, ""));
    talked_list_load();
    EXPECT_EQ(text(0), nullptr);
    pf::file_delete(kTalkListFile);
    set(5, "A", "b");
    talked_list_load();
    EXPECT_STREQ(text(5), "b");
}

}  // namespace
