#include "apps/shot_folder.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <vector>

#include "platform/cp949.h"
#include "platform/file.h"

namespace fs = std::filesystem;

namespace {

// A new, empty folder under the system's temporary folder; empty when none can be made.
fs::path make_temporary_folder() {
    std::error_code ec;
    const fs::path base = fs::temp_directory_path(ec);
    if (ec) return {};
    std::string pattern = (base / "quorvane-shot-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!::mkdtemp(name.data())) return {};
    return fs::path(name.data());
}

// Copies the folders and regular files under from into to (which exists); false, with
// why, on the first failure or when the files pass the size limit.
bool copy_tree(const fs::path& from, const fs::path& to, std::string* error) {
    std::error_code ec;
    std::uintmax_t bytes = 0;
    fs::recursive_directory_iterator it(from, fs::directory_options::none, ec);
    for (const fs::recursive_directory_iterator end; !ec && it != end; it.increment(ec)) {
        const fs::directory_entry& e = *it;
        const fs::path target = to / fs::relative(e.path(), from, ec);
        if (ec) break;
        if (e.is_symlink(ec)) {
            // A link to a folder is not followed (it may lead outside, or back up).
            it.disable_recursion_pending();
            if (!e.is_regular_file(ec)) continue;
        } else if (e.is_directory(ec)) {
            fs::create_directory(target, ec);
            continue;
        } else if (!e.is_regular_file(ec)) {
            continue;
        }
        bytes += e.file_size(ec);
        if (ec) break;
        if (bytes > ShotFolder::kMaxBytes) {
            *error = "the folder holds more than " + std::to_string(ShotFolder::kMaxBytes >> 20) +
                     " MB; a shot run works on a copy of its project folder";
            return false;
        }
        fs::copy_file(e.path(), target, ec);
    }
    if (ec) {
        *error = "cannot copy the folder: " + ec.message();
        return false;
    }
    return true;
}

// Makes a host folder the file layer's project and current folder, and the working folder.
bool work_in(const fs::path& folder) {
    std::error_code ec;
    fs::current_path(folder, ec);
    if (ec) return false;
    pf::file_set_project_folder(folder.string());
    return pf::file_set_current_folder(pf::utf8_to_cp949_lossy(folder.string()));
}

}  // namespace

ShotFolder::~ShotFolder() {
    if (copy_.empty()) return;
    work_in(project_);
    std::error_code ec;
    fs::remove_all(copy_, ec);
}

bool ShotFolder::enter(std::string* error) {
    std::error_code ec;
    project_ = fs::current_path(ec);
    if (ec) {
        *error = "cannot tell the working folder: " + ec.message();
        return false;
    }
    const fs::path copy = make_temporary_folder();
    if (copy.empty()) {
        *error = "cannot make a temporary folder for the copy";
        return false;
    }
    if (!copy_tree(project_, copy, error) || !work_in(copy)) {
        if (error->empty()) *error = "cannot enter the copy " + copy.string();
        work_in(project_);
        fs::remove_all(copy, ec);
        return false;
    }
    copy_ = copy;
    return true;
}

std::string ShotFolder::picture_path(const std::string& path) const {
    if (path.empty()) return path;
    return (project_ / path).lexically_normal().string();
}

std::string ShotFolder::project_file(const std::string& path) const {
    if (path.empty() || (path[0] != '/' && path[0] != '\\')) return path;
    std::string host = pf::cp949_to_utf8_lossy(path);
    for (char& c : host)
        if (c == '\\') c = '/';
    const fs::path inside = fs::path(host).lexically_normal().lexically_relative(project_);
    if (inside.empty() || *inside.begin() == "..") return path;
    return pf::utf8_to_cp949(inside.string()).value_or(path);
}

ShotDeadline::ShotDeadline(int seconds, const ShotFolder& folder, const char* program) {
    thread_ = std::thread([this, seconds, copy = folder.copy(), program] {
        std::unique_lock hold(lock_);
        if (ended_.wait_for(hold, std::chrono::seconds(seconds), [this] { return done_; })) return;
        std::fprintf(stderr, "%s: the shot run did not end within %d s; it ends here\n", program, seconds);
        std::error_code ec;
        if (!copy.empty()) fs::remove_all(copy, ec);
        std::fflush(stderr);
        std::_Exit(kStatus);
    });
}

ShotDeadline::~ShotDeadline() {
    {
        std::lock_guard hold(lock_);
        done_ = true;
    }
    ended_.notify_all();
    thread_.join();
}
