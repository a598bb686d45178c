// The test kit: a fresh headless host on virtual time and a temporary project folder
// that is the working folder for the length of a test.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace testkit {

// A temporary folder, removed with everything in it when the object goes.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }
    // Writes bytes to a file below the folder (folders made as needed); returns its path.
    std::filesystem::path write(const std::string& relative, const std::string& bytes) const;
    // Reads a whole file below the folder; empty when it is missing.
    std::string read(const std::string& relative) const;

private:
    std::filesystem::path path_;
};

// A path in the form the platform's file boxes hand it out: '/' turned into '\'.
std::string system_path(std::string path);

// Puts the platform back as a program finds it at start: a fresh headless host on virtual
// time 0, no windows, classes, dialogs, menus, templates, queued answers or steps, and
// the file layer's folders taken anew from the working folder.
void reset_platform();

// Base fixture for tests of every room: a fresh headless host (reset_platform), the clock at virtual
// time 0, and a temporary project folder made the working folder.
class HostTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    const std::filesystem::path& project() const { return project_->path(); }
    // Moves virtual time forward, firing timers and the mixer on the way.
    void advance(unsigned ms);

private:
    std::unique_ptr<TempFolder> project_;
    std::filesystem::path old_cwd_;
};

}  // namespace testkit
