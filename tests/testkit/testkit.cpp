#include "tests/testkit/testkit.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/clock.h"
#include "platform/commdlg.h"
#include "platform/ddraw.h"
#include "platform/dinput.h"
#include "platform/dsound.h"
#include "platform/file.h"
#include "platform/headless/responder.h"
#include "platform/host.h"
#include "platform/process.h"
#include "platform/restpl.h"
#include "platform/wnd.h"
#include "platform/xreg.h"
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

std::string system_path(std::string path) {
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

void reset_platform() {
    pf::host_install_headless();
    pf::wnd_reset_all();
    pf::res_clear();
    pf::responder_clear();
    pf::transcript_clear();
    pf::headless_clear_steps();
    pf::file_reset();
    pf::dd_desktop() = pf::DdDesktop{};
    pf::box_hooks() = pf::BoxHooks{};
    pf::snd_set_output_present(true);
    pf::snd_set_host_pulls(false);
    pf::input_lose_focus();  // no key or button held over from before
    pf::xreg_reset();
    pf::process_clear_log();
    pf::process_set_really_start(false);
}

void HostTest::SetUp() {
    reset_platform();
    ui_install_failure_reporter();
    project_ = std::make_unique<TempFolder>();
    old_cwd_ = std::filesystem::current_path();
    std::filesystem::current_path(project_->path());
    pf::file_reset();  // the layer takes the new working folder as the project folder
}

void HostTest::TearDown() {
    pf::wnd_reset_all();  // no window of this test outlives the objects its procedures use
    std::filesystem::current_path(old_cwd_);
    project_.reset();
    pf::file_reset();
}

void HostTest::advance(unsigned ms) { pf::clock_advance(ms); }

}  // namespace testkit
