#include "platform/process.h"

#include <fstream>

#include "platform/file.h"
#include "tests/testkit/testkit.h"

namespace {

namespace fs = std::filesystem;

using ProcessTest = testkit::HostTest;

std::vector<std::string> lines_of(const fs::path& p) {
    std::ifstream in(p);
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

TEST_F(ProcessTest, headless_host_only_logs_a_start_by_default) {
    const std::string peer = pf::process_find_beside_self("xreg_peer.exe");
    ASSERT_FALSE(peer.empty());
    auto r = pf::process_start(peer, {"xreg_peer.exe", "args", "out.txt"}, "");
    EXPECT_TRUE(r.started);
    EXPECT_EQ(r.pid, 0);
    auto log = pf::process_started_log();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].program, peer);
    EXPECT_EQ(log[0].argv, (std::vector<std::string>{"xreg_peer.exe", "args", "out.txt"}));
    EXPECT_EQ(log[0].folder, project().string());
    EXPECT_FALSE(fs::exists(project() / "out.txt"));
}

TEST_F(ProcessTest, starts_a_program_in_a_folder_with_its_arguments_converted) {
    fs::create_directory(project() / "sub");
    pf::process_set_really_start(true);
    const std::string peer_exact = pf::process_find_beside_self("xreg_peer");
    ASSERT_FALSE(peer_exact.empty());
    auto r = pf::process_start(peer_exact, {"xreg_peer", "args", "../out.txt", "스프라이트"}, "SUB");
    ASSERT_TRUE(r.started) << r.error;
    ASSERT_GT(r.pid, 0);
    EXPECT_EQ(pf::process_wait(r.pid), 0);
    const auto lines = lines_of(project() / "out.txt");
    EXPECT_EQ(lines, (std::vector<std::string>{(project() / "sub").string(), "xreg_peer", "args", "../out.txt",
                                               reinterpret_cast<const char*>(u8"스프라이트")}));
}

TEST_F(ProcessTest, reports_a_start_that_cannot_happen) {
    const std::string peer = pf::process_find_beside_self("xreg_peer");
    EXPECT_EQ(pf::process_find_beside_self("no_such_tool.exe"), "");
    EXPECT_EQ(pf::process_find_beside_self("../xreg_peer"), "");
    struct Case {
        std::string program;
        std::vector<std::string> argv;
        std::string folder;
    };
    const Case cases[] = {
        {"/no/such/program", {"x"}, ""},
        {peer, {"x"}, "missing-folder"},
        {peer, {}, ""},
        {peer, {"bad\xFF"}, ""},
    };
    for (bool really : {false, true}) {
        pf::process_set_really_start(really);
        for (const auto& c : cases) {
            auto r = pf::process_start(c.program, c.argv, c.folder);
            EXPECT_FALSE(r.started) << c.program << " " << c.folder;
            EXPECT_FALSE(r.error.empty());
        }
    }
    EXPECT_TRUE(pf::process_started_log().empty());
}

TEST(ProcessSplitTest, splits_a_command_line_into_words) {
    struct Case {
        std::string line;
        std::vector<std::string> words;
    };
    const Case cases[] = {
        {"sprite.exe 7 124 100 140 140", {"sprite.exe", "7", "124", "100", "140", "140"}},
        {"  mk_qv.exe\th-MINT  ", {"mk_qv.exe", "h-MINT"}},
        {"\"my tool.exe\" \"\" x", {"my tool.exe", "", "x"}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(pf::process_split_command_line(c.line), c.words) << c.line;
}

}  // namespace
