#include "tests/testkit/testkit.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/clock.h"
#include "platform/host.h"
#include "tests/testkit/ui.h"

namespace testkit {

TempFolder::TempFolder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "qvtest-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    path_ = tmpl;
}

TempFolder::~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TempFolder::write(const std::string& relative, const std::string& bytes) const {
    auto p = path_ / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return p;
}

std::string TempFolder::read(const std::string& relative) const {
    std::ifstream in(path_ / relative, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void HostTest::SetUp() {
    pf::host_install_headless();
    ui_install_failure_reporter();
    project_ = std::make_unique<TempFolder>();
    old_cwd_ = std::filesystem::current_path();
    std::filesystem::current_path(project_->path());
}

void HostTest::TearDown() {
    std::filesystem::current_path(old_cwd_);
    project_.reset();
}

void HostTest::advance(unsigned ms) { pf::clock_advance(ms); }

}  // namespace testkit
