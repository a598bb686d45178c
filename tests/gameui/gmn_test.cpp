// The game menu file: its layout, and the run-time names with a missing, foreign or
// damaged file.
#include <gtest/gtest.h>

#include <string>

#include "gameui/gmn.h"
#include "platform/file.h"
#include "shell/app_state.h"
#include "tests/testkit/testkit.h"

namespace {

std::string le32(std::int32_t v) {
    std::string s;
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF));
    return s;
}

class Gmn : public testkit::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        pf::file_set_project_folder(project().string());
        app_fill_start_folder();
        pf::file_create_folder("gmenu");
        gmn_free();
    }
    void TearDown() override {
        gmn_free();
        HostTest::TearDown();
    }
};

TEST_F(Gmn, nine_names_follow_the_magic_and_read_back_at_run_time) {
    GmenuFiles f;
    ASSERT_EQ(gmn_write(kGmnPath, f), 1);
    EXPECT_EQ(pf::file_read_all(kGmnPath).value_or("").size(), 44u);  // 8 + 9 x 4
    f.sprites[0] = "menu\\up.ssp";
    f.sprites[5] = "menu\\go on.ssp";
    f.menus[2] = "menu\\opt.mnu";
    ASSERT_EQ(gmn_write(kGmnPath, f), 1);
    const std::string bytes = pf::file_read_all(kGmnPath).value_or("");
    EXPECT_EQ(bytes.substr(0, 16), "GMENU1.0" + le32(11) + "menu");
    ASSERT_EQ(gmn_load(), 1);
    EXPECT_STREQ(gmn_sprite(0), "menu\\up.ssp");
    EXPECT_EQ(gmn_sprite(1), nullptr);
    EXPECT_STREQ(gmn_sprite(5), "menu\\go on.ssp");
    EXPECT_STREQ(gmn_menu(2), "menu\\opt.mnu");
    EXPECT_EQ(gmn_sprite(6), nullptr);
    GmenuFiles back;
    ASSERT_EQ(gmn_read(kGmnPath, back), GmnError::none);
    const std::vector<std::uint8_t> again = gmn_encode(back);
    EXPECT_EQ(std::string(again.begin(), again.end()), bytes);
    gmn_free();
    EXPECT_EQ(gmn_sprite(0), nullptr);
}

TEST_F(Gmn, a_foreign_cut_or_overlong_file_leaves_every_name_empty) {
    GmenuFiles named;
    named.sprites[0] = "a.ssp";
    const std::vector<std::uint8_t> good = gmn_encode(named);
    const std::string g(good.begin(), good.end());
    const struct {
        const char* what;
        std::string bytes;
        GmnError want;
    } cases[] = {
        {"foreign", "GMENU1.1" + g.substr(8), GmnError::foreign},
        {"cut short", g.substr(0, g.size() - 2), GmnError::damaged},
        {"300 bytes", "GMENU1.0" + le32(300) + std::string(300, 'a') + g.substr(17), GmnError::damaged},
        {"negative: empty", "GMENU1.0" + le32(-4) + g.substr(17), GmnError::none},
    };
    for (const auto& k : cases) {
        pf::file_write_replace(kGmnPath, k.bytes);
        GmenuFiles out = named;
        EXPECT_EQ(gmn_read(kGmnPath, out), k.want) << k.what;
        EXPECT_EQ(gmn_load(), k.want == GmnError::none ? 1 : 0) << k.what;
        EXPECT_EQ(gmn_sprite(0), nullptr) << k.what;
    }
    pf::file_delete(kGmnPath);
    EXPECT_EQ(gmn_load(), 0);
}

}  // namespace
