#include "platform/xreg.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <utility>

#include "platform/fd.h"
#include "platform/host.h"

namespace pf {
namespace {

constexpr std::string_view kMagic = "QVWIN1\n";
constexpr std::size_t kMaxEntryBytes = 64 * 1024;
constexpr std::size_t kMaxRequestBytes = 4096;
constexpr auto kPendingLimit = std::chrono::seconds(5);

struct Pending {
    Fd fd;
    std::string buf;
    std::chrono::steady_clock::time_point since;
};

struct XregState {
    std::mutex mutex;
    bool folder_chosen = false;
    std::string folder;  // empty: unusable
    Fd listener;
    std::vector<std::string> titles;
    std::vector<Pending> pending;
    XregHandler handler;
};

XregState& state() {
    static XregState s;
    return s;
}

// Makes path a folder only we can open; refuses a link, another owner or a non-folder.
bool make_private_folder(const std::string& path) {
    if (path.empty()) return false;
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) return false;
    if ((st.st_mode & 077) != 0 && ::chmod(path.c_str(), 0700) != 0) return false;
    return true;
}

// The display the programs show on (X's DISPLAY, else Wayland's), as a name part: each
// display has its own registry, so copies on two displays do not see each other.
std::string display_part() {
    const char* d = std::getenv("DISPLAY");
    if (!d || !*d) d = std::getenv("WAYLAND_DISPLAY");
    if (!d || !*d) return {};
    std::string part = "-";
    for (const char* c = d; *c && part.size() < 64; ++c)
        part += std::isalnum(static_cast<unsigned char>(*c)) || *c == '.' || *c == '_' ? *c : '_';
    return part;
}

std::string default_folder() {
    const std::string display = display_part();
    const char* xdg = std::getenv("XDG_RUNTIME_DIR");
    if (xdg && xdg[0] == '/') {
        struct stat st {};
        if (::lstat(xdg, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0)
            return std::string(xdg) + "/qv-windows" + display;
    }
    return "/tmp/qv-windows-" + std::to_string(::geteuid()) + display;
}

// Called with the mutex held.
const std::string& folder_locked(XregState& s) {
    if (!s.folder_chosen) {
        if (host().is_headless()) {
            s.folder.clear();
            return s.folder;
        }
        s.folder_chosen = true;
        s.folder = default_folder();
        if (!make_private_folder(s.folder)) s.folder.clear();
    }
    return s.folder;
}

std::string entry_path(const std::string& folder, int pid) { return folder + "/" + std::to_string(pid) + ".win"; }
std::string socket_path(const std::string& folder, int pid) { return folder + "/" + std::to_string(pid) + ".sock"; }

bool fill_address(sockaddr_un& addr, const std::string& path) {
    std::memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    if (path.size() >= sizeof addr.sun_path) return false;
    std::memcpy(addr.sun_path, path.data(), path.size());
    return true;
}

// The peer's credentials of a connected local socket, or nullopt.
std::optional<ucred> peer_of(int fd) {
    ucred cred{};
    socklen_t len = sizeof cred;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || len != sizeof cred) return std::nullopt;
    return cred;
}

bool write_file_replace(const std::string& path, const std::string& bytes) {
    const std::string tmp = path + ".tmp";
    Fd fd(::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!fd.ok()) return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd.get(), bytes.data() + done, bytes.size() - done);
        if (n <= 0) {
            ::unlink(tmp.c_str());
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    fd.reset();
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}

std::optional<std::string> read_small_file(const std::string& path) {
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    if (!fd.ok()) return std::nullopt;
    std::string out;
    char buf[4096];
    ssize_t n;
    while ((n = ::read(fd.get(), buf, sizeof buf)) > 0) {
        out.append(buf, static_cast<std::size_t>(n));
        if (out.size() > kMaxEntryBytes) return std::nullopt;
    }
    return n < 0 ? std::nullopt : std::optional<std::string>(out);
}

std::vector<std::string> titles_of_entry(const std::string& bytes) {
    std::vector<std::string> titles;
    if (bytes.compare(0, kMagic.size(), kMagic) != 0) return titles;
    std::size_t i = kMagic.size();
    while (i < bytes.size()) {
        std::size_t j = bytes.find('\n', i);
        if (j == std::string::npos) break;  // an unfinished line is not trusted
        titles.push_back(bytes.substr(i, j - i));
        i = j + 1;
    }
    return titles;
}

// Called with the mutex held.
bool open_listener(XregState& s) {
    if (s.listener.ok()) return true;
    const std::string path = socket_path(s.folder, ::getpid());
    sockaddr_un addr{};
    if (!fill_address(addr, path)) return false;
    Fd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!fd.ok()) return false;
    ::unlink(path.c_str());
    if (::bind(fd.get(), reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) return false;
    ::chmod(path.c_str(), 0600);
    if (::listen(fd.get(), 16) != 0) return false;
    s.listener = std::move(fd);
    return true;
}

void remove_entry(const std::string& folder, int pid) {
    ::unlink(entry_path(folder, pid).c_str());
    ::unlink(socket_path(folder, pid).c_str());
}

bool process_alive(int pid) { return ::kill(pid, 0) == 0; }

// Called with the mutex held: takes new connections, refusing other users.
void accept_waiting(XregState& s) {
    while (true) {
        Fd c(::accept4(s.listener.get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
        if (!c.ok()) return;
        auto cred = peer_of(c.get());
        if (!cred || !xreg_peer_allowed(cred->uid)) continue;  // closed unanswered
        s.pending.push_back({std::move(c), std::string(), std::chrono::steady_clock::now()});
    }
}

// Called with the mutex held: reads what has arrived; returns the connections whose
// request line is complete, and drops broken, oversized or too slow ones.
std::vector<Pending> take_complete(XregState& s) {
    std::vector<Pending> complete, still;
    const auto now = std::chrono::steady_clock::now();
    for (auto& p : s.pending) {
        bool broken = false;
        char buf[512];
        while (p.buf.find('\n') == std::string::npos) {
            const ssize_t n = ::recv(p.fd.get(), buf, sizeof buf, MSG_DONTWAIT);
            if (n > 0) {
                p.buf.append(buf, static_cast<std::size_t>(n));
                if (p.buf.size() > kMaxRequestBytes) broken = true;
                if (broken) break;
                continue;
            }
            if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) broken = true;
            break;
        }
        if (p.buf.find('\n') != std::string::npos)
            complete.push_back(std::move(p));
        else if (!broken && now - p.since < kPendingLimit)
            still.push_back(std::move(p));
    }
    s.pending = std::move(still);
    return complete;
}

bool request(const RemoteWindow& window, char kind, unsigned timeout_ms) {
    if (window.title.find_first_of("\r\n") != std::string::npos) return false;
    std::string folder = xreg_folder();
    if (folder.empty() || window.pid <= 0) return false;
    sockaddr_un addr{};
    if (!fill_address(addr, socket_path(folder, window.pid))) return false;
    Fd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!fd.ok()) return false;
    if (::connect(fd.get(), reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        if ((errno == ECONNREFUSED || errno == ENOENT) && !process_alive(window.pid)) remove_entry(folder, window.pid);
        return false;
    }
    auto cred = peer_of(fd.get());
    if (!cred || !xreg_peer_allowed(cred->uid) || cred->pid != window.pid) return false;
    const std::string line = std::string(1, kind) + " " + window.title + "\n";
    if (::send(fd.get(), line.data(), line.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(line.size())) return false;
    std::string reply;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (reply.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd pfd{fd.get(), POLLIN, 0};
        if (::poll(&pfd, 1, static_cast<int>(left.count())) <= 0) continue;
        char buf[16];
        const ssize_t n = ::recv(fd.get(), buf, sizeof buf, 0);
        if (n <= 0) return false;
        reply.append(buf, static_cast<std::size_t>(n));
        if (reply.size() > 16) return false;
    }
    return reply == "OK\n";
}

}  // namespace

bool xreg_peer_allowed(uid_t peer_uid) { return peer_uid == ::geteuid(); }

std::string xreg_folder() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return folder_locked(s);
}

void xreg_reset() {
    xreg_withdraw();
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.folder_chosen = false;
    s.folder.clear();
    s.listener.reset();
    s.pending.clear();
    s.titles.clear();
    s.handler = nullptr;
}

bool xreg_set_folder(std::string_view host_path) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.folder_chosen = true;
    s.folder = std::string(host_path);
    if (!make_private_folder(s.folder)) s.folder.clear();
    s.listener.reset();
    s.pending.clear();
    return !s.folder.empty();
}

bool xreg_publish(const std::vector<std::string>& titles) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (folder_locked(s).empty() || !open_listener(s)) return false;
    s.titles.clear();
    std::string bytes(kMagic);
    for (const auto& t : titles) {
        std::string clean;
        std::copy_if(t.begin(), t.end(), std::back_inserter(clean), [](char c) { return c != '\n' && c != '\r'; });
        bytes += clean + "\n";
        s.titles.push_back(std::move(clean));
    }
    return write_file_replace(entry_path(s.folder, ::getpid()), bytes);
}

void xreg_withdraw() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (!s.folder.empty() && s.listener.ok()) remove_entry(s.folder, ::getpid());
    s.listener.reset();
    s.pending.clear();
    s.titles.clear();
}

void xreg_set_handler(XregHandler handler) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.handler = std::move(handler);
}

int xreg_poll() {
    auto& s = state();
    std::vector<Pending> complete;
    XregHandler handler;
    std::vector<std::string> titles;
    {
        std::lock_guard lock(s.mutex);
        if (!s.listener.ok()) return 0;
        accept_waiting(s);
        complete = take_complete(s);
        handler = s.handler;
        titles = s.titles;
    }
    int handled = 0;
    for (auto& p : complete) {
        // The handler runs without our lock: it may publish new titles.
        const std::string line = p.buf.substr(0, p.buf.find('\n'));
        bool done = false;
        if (line.size() >= 2 && line[1] == ' ' && (line[0] == 'C' || line[0] == 'A')) {
            const std::string title = line.substr(2);
            const bool ours = std::find(titles.begin(), titles.end(), title) != titles.end();
            if (ours && handler) {
                done = handler(line[0] == 'C' ? XregRequest::close : XregRequest::activate, title);
                ++handled;
            }
        }
        const char* reply = done ? "OK\n" : "NO\n";
        ::send(p.fd.get(), reply, 3, MSG_NOSIGNAL | MSG_DONTWAIT);
    }
    return handled;
}

std::optional<RemoteWindow> xreg_find(std::string_view title) {
    const std::string folder = xreg_folder();
    if (folder.empty()) return std::nullopt;
    DIR* d = ::opendir(folder.c_str());
    if (!d) return std::nullopt;
    std::vector<int> pids;
    while (dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name.size() < 5 || name.compare(name.size() - 4, 4, ".win") != 0) continue;
        const std::string digits = name.substr(0, name.size() - 4);
        if (digits.size() > 9 || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        pids.push_back(std::atoi(digits.c_str()));
    }
    ::closedir(d);
    std::sort(pids.begin(), pids.end());
    for (int pid : pids) {
        if (pid <= 0 || pid == ::getpid()) continue;
        if (!process_alive(pid)) {
            remove_entry(folder, pid);
            continue;
        }
        auto bytes = read_small_file(entry_path(folder, pid));
        if (!bytes) continue;
        for (const auto& t : titles_of_entry(*bytes))
            if (t == title) return RemoteWindow{pid, t};
    }
    return std::nullopt;
}

bool xreg_request_close(const RemoteWindow& window, unsigned timeout_ms) { return request(window, 'C', timeout_ms); }

bool xreg_request_activate(const RemoteWindow& window, unsigned timeout_ms) {
    return request(window, 'A', timeout_ms);
}

}  // namespace pf
