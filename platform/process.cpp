#include "platform/process.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <mutex>

#include "platform/cp949.h"
#include "platform/file.h"
#include "platform/host.h"

extern char** environ;

namespace pf {
namespace {

struct ProcessState {
    std::mutex mutex;
    bool really_start_headless = false;
    std::vector<StartedProgram> log;
    std::vector<int> children;
};

ProcessState& state() {
    static ProcessState s;
    return s;
}

bool is_executable_file(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

std::string self_folder() {
    std::string buf(PATH_MAX, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    if (n <= 0) return std::string();
    buf.resize(static_cast<std::size_t>(n));
    return buf.substr(0, buf.find_last_of('/'));
}

ProcessStart refused(std::string why) {
    ProcessStart r;
    r.error = std::move(why);
    return r;
}

}  // namespace

std::string process_find_beside_self(std::string_view name_cp949) {
    auto name = cp949_to_utf8(name_cp949);
    if (!name || name->empty() || name->find('/') != std::string::npos || *name == "." || *name == "..")
        return std::string();
    const std::string folder = self_folder();
    if (folder.empty()) return std::string();
    std::vector<std::string> candidates{*name};
    if (name->size() > 4 && cp949_equal_nocase(name->substr(name->size() - 4), ".exe"))
        candidates.push_back(name->substr(0, name->size() - 4));
    for (const auto& c : candidates) {
        const std::string path = folder + "/" + c;
        if (is_executable_file(path)) return path;
    }
    return std::string();
}

std::vector<std::string> process_split_command_line(std::string_view line) {
    std::vector<std::string> words;
    std::string word;
    bool in_word = false, quoted = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
            in_word = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (in_word) words.push_back(std::move(word));
            word.clear();
            in_word = false;
        } else {
            word += c;
            in_word = true;
        }
    }
    if (in_word) words.push_back(std::move(word));
    return words;
}

ProcessStart process_start(const std::string& program, const std::vector<std::string>& argv,
                           std::string_view folder) {
    process_reap();
    if (argv.empty()) return refused("no arguments");
    if (!is_executable_file(program)) return refused("program not found");
    std::string dir;
    if (folder.empty()) {
        auto here = file_host_path(".", FileAccess::read);
        dir = here.value_or(".");
    } else {
        auto host_dir = file_host_path(folder, FileAccess::read);
        if (!host_dir || !file_is_folder(folder)) return refused("working folder not found");
        dir = *host_dir;
    }
    std::vector<std::string> args;
    for (const auto& a : argv) {
        auto u = cp949_to_utf8(a);
        if (!u || u->find('\0') != std::string::npos) return refused("argument not valid CP949");
        args.push_back(std::move(*u));
    }
    auto& s = state();
    const bool really = !host().is_headless() || [&] {
        std::lock_guard lock(s.mutex);
        return s.really_start_headless;
    }();
    ProcessStart result;
    if (really) {
        std::vector<char*> cargv;
        for (auto& a : args) cargv.push_back(a.data());
        cargv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
        pid_t pid = 0;
        const int rc = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, cargv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (rc != 0) return refused(std::string("start failed: ") + std::strerror(rc));
        result.pid = pid;
        std::lock_guard lock(s.mutex);
        s.children.push_back(pid);
    }
    result.started = true;
    std::lock_guard lock(s.mutex);
    s.log.push_back({program, argv, dir});
    return result;
}

void process_reap() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.children, [](int pid) {
        int status = 0;
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        return r == pid || (r < 0 && errno == ECHILD);
    });
}

int process_wait(int pid) {
    auto& s = state();
    {
        std::lock_guard lock(s.mutex);
        auto it = std::find(s.children.begin(), s.children.end(), pid);
        if (it == s.children.end()) return -1;
        s.children.erase(it);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

void process_set_really_start(bool really) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.really_start_headless = really;
}

std::vector<StartedProgram> process_started_log() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.log;
}

void process_clear_log() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.log.clear();
}

}  // namespace pf
