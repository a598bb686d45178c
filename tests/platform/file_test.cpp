#include "platform/file.h"

#include <fstream>

#include "tests/testkit/testkit.h"

namespace {

namespace fs = std::filesystem;

std::string read_host(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class FileTest : public testkit::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        pf::file_set_project_folder(project().string());
    }
    std::string slurp(std::string_view stored) { return pf::file_read_all(stored).value_or("<none>"); }
    // Writes an ASCII-named fixture file straight to the disk, past the layer.
    void project_file(const std::string& relative, const std::string& bytes) {
        const fs::path p = project() / relative;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
    }
};

TEST_F(FileTest, stored_path_opens_a_file_saved_in_another_case) {
    project_file("cetem00/hero.chp", "HERO");
    EXPECT_EQ(slurp("CETEM00\\Hero.CHP"), "HERO");
    EXPECT_TRUE(pf::file_exists("Cetem00/HERO.chp"));
    EXPECT_FALSE(pf::file_exists("cetem00"));  // a folder is no file
    EXPECT_FALSE(pf::file_exists("CETEM00\\nobody.chp"));
    EXPECT_EQ(pf::file_last_error(), pf::FileError::not_found);
}

TEST_F(FileTest, reads_whole_files_of_every_size) {
    std::vector<std::uint8_t> kept(7, 0xEE);  // one buffer for every size, larger and smaller
    for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{65536}, std::size_t{300001}, std::size_t{5}}) {
        std::string bytes(size, '\0');
        for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 + i / 251);
        project_file("big.bin", bytes);
        EXPECT_EQ(slurp("big.bin"), bytes) << size;
        const std::optional<pf::FileBytes> read = pf::file_read_bytes("BIG.bin");
        ASSERT_TRUE(read) << size;
        EXPECT_EQ(read->view(), bytes) << size;
        const std::size_t before = kept.size();
        const std::optional<std::size_t> into = pf::file_read_into("big.BIN", kept);
        ASSERT_EQ(into, size);
        ASSERT_GE(kept.size(), std::max(size, before));
        EXPECT_EQ(std::string(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(size)), bytes) << size;
    }
}

TEST_F(FileTest, reading_bytes_refuses_folders_and_missing_files) {
    project_file("cetem00/hero.chp", "HERO");
    EXPECT_FALSE(pf::file_read_bytes("cetem00"));
    EXPECT_EQ(pf::file_last_error(), pf::FileError::not_found);
    EXPECT_FALSE(pf::file_read_all("CETEM00"));
    EXPECT_EQ(pf::file_last_error(), pf::FileError::not_found);
    std::vector<std::uint8_t> buffer;
    EXPECT_FALSE(pf::file_read_into("Cetem00", buffer));
    EXPECT_EQ(pf::file_last_error(), pf::FileError::not_found);
    EXPECT_FALSE(pf::file_read_into("cetem00/nobody.chp", buffer));
    EXPECT_EQ(pf::file_last_error(), pf::FileError::not_found);
    EXPECT_FALSE(pf::file_read_bytes("cetem00\\nobody.chp"));
    EXPECT_EQ(pf::file_last_error(), pf::FileError::not_found);
    EXPECT_FALSE(pf::file_open("cetem00", "rb"));
    EXPECT_EQ(pf::file_last_error(), pf::FileError::not_found);
    EXPECT_FALSE(pf::file_open("cetem00", "r+b"));  // a folder does not open for writing either
    ASSERT_TRUE(pf::file_read_bytes("Cetem00/HERO.chp"));
    EXPECT_EQ(pf::file_read_bytes("Cetem00/HERO.chp")->view(), "HERO");
}

TEST_F(FileTest, writing_keeps_the_case_of_an_existing_name) {
    project_file("cetem00/hero.chp", "old");
    ASSERT_TRUE(pf::file_write_replace("CETEM00\\HERO.CHP", "new"));
    EXPECT_EQ(read_host(project() / "cetem00/hero.chp"), "new");
    EXPECT_FALSE(fs::exists(project() / "CETEM00"));
    int files = 0;
    for ([[maybe_unused]] auto& e : fs::directory_iterator(project() / "cetem00")) ++files;
    EXPECT_EQ(files, 1);  // no twin and no temporary left behind
}

TEST_F(FileTest, refuses_paths_that_climb_out_of_the_project_folder) {
    testkit::TempFolder outside;
    std::ofstream(outside.path() / "secret.txt") << "s";
    const std::string rel_out = "..\\" + outside.path().filename().string() + "\\secret.txt";
    const std::string abs_out = (outside.path() / "secret.txt").string();
    EXPECT_FALSE(pf::file_read_all(rel_out));
    EXPECT_EQ(pf::file_last_error(), pf::FileError::outside_project);
    EXPECT_EQ(slurp(abs_out), "s");  // an absolute stored path may be read
    for (const std::string& p : {rel_out, abs_out, std::string("a\\..\\..\\x.txt"), std::string("C:\\x.txt")}) {
        EXPECT_FALSE(pf::file_write_replace(p, "x")) << p;
        EXPECT_EQ(pf::file_last_error(), pf::FileError::outside_project) << p;
        EXPECT_FALSE(pf::file_open(p, "wb")) << p;
        EXPECT_FALSE(pf::file_delete(p)) << p;
        EXPECT_FALSE(pf::file_create_folder(p + "d")) << p;
    }
    EXPECT_EQ(read_host(outside.path() / "secret.txt"), "s");
    // Climbing out and back in is still inside.
    const std::string back_in = "sub\\..\\..\\" + project().filename().string() + "\\in.txt";
    EXPECT_TRUE(pf::file_write_replace(back_in, "in"));
    EXPECT_EQ(slurp("IN.TXT"), "in");
}

TEST_F(FileTest, invalid_cp949_in_a_path_is_a_clear_error) {
    for (std::string bad : {std::string("a\xFF.txt"), std::string("\x81"), std::string("x\x80y"),
                            std::string("a\0b", 3), std::string()}) {
        EXPECT_FALSE(pf::file_open(bad, "rb"));
        EXPECT_EQ(pf::file_last_error(), pf::FileError::bad_name);
        EXPECT_FALSE(pf::file_write_replace(bad, "x"));
        EXPECT_EQ(pf::file_last_error(), pf::FileError::bad_name);
    }
}

TEST_F(FileTest, cp949_names_round_trip_through_utf8_on_disk_and_listing) {
    ASSERT_TRUE(pf::file_create_folder("캐릭터"));
    ASSERT_TRUE(pf::file_write_replace("캐릭터\\주인공.CHP", "k"));
    EXPECT_TRUE(fs::exists(project() / fs::path(u8"캐릭터") / fs::path(u8"주인공.CHP")));
    pf::FileSearch search;
    ASSERT_TRUE(search.start("캐릭터\\*.chp"));
    EXPECT_EQ(search.current().name, "주인공.CHP");
    EXPECT_EQ(search.current().size, 1u);
    EXPECT_FALSE(search.next());
    EXPECT_EQ(slurp("캐릭터/주인공.chp"), "k");
}

TEST_F(FileTest, a_read_only_file_is_not_replaced_and_no_temporary_file_stays) {
    project_file("kept.dat", "old");
    ASSERT_TRUE(pf::file_set_attributes("kept.dat", pf::kFileAttrReadOnly));
    EXPECT_FALSE(pf::file_write_replace("kept.dat", "new"));
    EXPECT_EQ(pf::file_last_error(), pf::FileError::system);
    EXPECT_EQ(slurp("kept.dat"), "old");
    ASSERT_TRUE(pf::file_set_attributes("kept.dat", pf::kFileAttrArchive));
    EXPECT_TRUE(pf::file_write_replace("kept.dat", "new"));
    EXPECT_EQ(slurp("kept.dat"), "new");
    for (const auto& e : fs::directory_iterator(project()))
        EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
}

TEST_F(FileTest, search_lists_matches_in_order_with_dots_and_attributes) {
    project_file("b.BMP", "12");
    project_file("a.bmp", "1");
    project_file("c.txt", "");
    fs::create_directory(project() / "pics.bmp");
    ASSERT_TRUE(pf::file_set_attributes("B.bmp", pf::kFileAttrReadOnly));
    struct Case {
        std::string pattern;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"*.bmp", {"a.bmp", "b.BMP", "pics.bmp"}},
        {"?.BMP", {"a.bmp", "b.BMP"}},
        {"*.*", {".", "..", "a.bmp", "b.BMP", "c.txt", "pics.bmp"}},
        {"*.wav", {}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> names;
        pf::FileSearch s;
        for (bool more = s.start(c.pattern); more; more = s.next()) names.push_back(s.current().name);
        EXPECT_EQ(names, c.names) << c.pattern;
    }
    EXPECT_EQ(pf::file_get_attributes("a.bmp"), pf::kFileAttrArchive);
    EXPECT_EQ(pf::file_get_attributes("b.bmp"), pf::kFileAttrArchive | pf::kFileAttrReadOnly);
    EXPECT_EQ(pf::file_get_attributes("PICS.BMP"), pf::kFileAttrDirectory);
    ASSERT_TRUE(pf::file_set_attributes("b.bmp", pf::kFileAttrArchive));
    EXPECT_EQ(pf::file_get_attributes("b.bmp"), pf::kFileAttrArchive);
}

TEST_F(FileTest, lookups_after_the_first_look_at_a_folder_read_no_folder) {
    for (int i = 0; i < 50; ++i) project_file("gmenu/item" + std::to_string(i) + ".dat", "x");
    ASSERT_TRUE(pf::file_exists("GMENU\\ITEM7.DAT"));
    const auto reads = pf::file_folder_reads();
    for (int i = 0; i < 50; ++i) EXPECT_TRUE(pf::file_host_path("GMenu\\Item" + std::to_string(i) + ".Dat", pf::FileAccess::read));
    EXPECT_EQ(pf::file_folder_reads(), reads);
}

TEST_F(FileTest, listings_follow_our_changes_and_outside_changes_seen_on_a_miss) {
    ASSERT_FALSE(pf::file_exists("new.txt"));
    ASSERT_TRUE(pf::file_write_replace("New.TXT", "1"));
    EXPECT_TRUE(pf::file_exists("NEW.txt"));
    ASSERT_TRUE(pf::file_rename("new.txt", "Moved.txt"));
    EXPECT_FALSE(pf::file_exists("new.txt"));
    EXPECT_EQ(slurp("MOVED.TXT"), "1");
    ASSERT_TRUE(pf::file_delete("moved.TXT"));
    EXPECT_FALSE(pf::file_exists("Moved.txt"));
    EXPECT_FALSE(pf::file_create_folder(".")) ;
    EXPECT_EQ(pf::file_last_error(), pf::FileError::exists);
    project_file("Other.Txt", "o");  // made behind the layer's back
    EXPECT_EQ(slurp("other.txt"), "o");
    fs::rename(project() / "Other.Txt", project() / "OTHER.TXT");  // renamed behind it
    EXPECT_EQ(slurp("other.txt"), "o");
}

TEST_F(FileTest, failed_replace_leaves_nothing_behind) {
    fs::create_directory(project() / "dir");
    EXPECT_FALSE(pf::file_write_replace("dir", "x"));
    int entries = 0;
    for ([[maybe_unused]] auto& e : fs::directory_iterator(project())) ++entries;
    EXPECT_EQ(entries, 1);
    EXPECT_TRUE(fs::is_directory(project() / "dir"));
}

TEST_F(FileTest, current_folder_moves_relative_paths) {
    project_file("saveload/s1.sav", "s");
    ASSERT_TRUE(pf::file_set_current_folder("SaveLoad"));
    EXPECT_EQ(slurp("S1.SAV"), "s");
    EXPECT_EQ(pf::file_current_folder(), (project() / "saveload").string());
    EXPECT_TRUE(pf::file_exists("..\\saveload\\s1.sav"));  // still inside the project
    EXPECT_FALSE(pf::file_set_current_folder("missing"));
}

}  // namespace
