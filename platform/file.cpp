#include "platform/file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>
#include <utility>

#include "platform/cp949.h"
#include "platform/fd.h"

namespace pf {
namespace {

thread_local FileError t_last_error = FileError::none;

template <typename T>
T fail(FileError e, T value) {
    t_last_error = e;
    return value;
}

FileError error_from_errno() {
    return (errno == ENOENT || errno == ENOTDIR) ? FileError::not_found
           : errno == EEXIST                     ? FileError::exists
                                                 : FileError::system;
}

// Host paths are kept as vectors of UTF-8 components below the root.
using Parts = std::vector<std::string>;

Parts split_host(std::string_view p) {
    Parts out;
    std::size_t i = 0;
    while (i < p.size()) {
        std::size_t j = p.find('/', i);
        if (j == std::string_view::npos) j = p.size();
        std::string_view c = p.substr(i, j - i);
        if (c == "..") {
            if (!out.empty()) out.pop_back();
        } else if (!c.empty() && c != ".") {
            out.emplace_back(c);
        }
        i = j + 1;
    }
    return out;
}

std::string join_host(const Parts& parts, std::size_t count) {
    if (count == 0) return "/";
    std::string out;
    for (std::size_t i = 0; i < count; ++i) out += "/" + parts[i];
    return out;
}

std::string join_host(const Parts& parts) { return join_host(parts, parts.size()); }

bool has_prefix(const Parts& whole, const Parts& prefix) {
    return prefix.size() <= whole.size() && std::equal(prefix.begin(), prefix.end(), whole.begin());
}

std::string getcwd_string() {
    std::string buf(PATH_MAX, '\0');
    if (!::getcwd(buf.data(), buf.size())) return "/";
    buf.resize(std::strlen(buf.c_str()));
    return buf;
}

struct Entry {
    std::string host_name;  // UTF-8, as on disk
    bool is_dir = false;
};

// One folder's names, looked up exactly and without regard to case.
struct Listing {
    std::vector<Entry> entries;
    std::unordered_map<std::string, std::size_t> exact;   // host name -> entry
    std::unordered_map<std::string, std::size_t> folded;  // lower-cased CP949 -> first entry
};

struct FileState {
    std::mutex mutex;
    bool started = false;
    std::string cwd;
    Parts cwd_parts;
    std::string project;
    Parts project_parts;
    std::unordered_map<std::string, Listing> listings;
    std::uint64_t folder_reads = 0;
};

FileState& state() {
    static FileState s;
    return s;
}

// Called with the mutex held: takes the working folder on first use.
void ensure_started(FileState& s) {
    if (s.started) return;
    s.started = true;
    s.cwd = getcwd_string();
    s.cwd_parts = split_host(s.cwd);
    s.project = s.cwd;
    s.project_parts = s.cwd_parts;
}

bool stat_is_dir(const std::string& host) {
    struct stat st {};
    return ::stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Reads a folder from the disk; nullopt when it cannot be opened.
std::optional<Listing> read_listing(FileState& s, const std::string& dir) {
    ++s.folder_reads;
    DIR* d = ::opendir(dir.c_str());
    if (!d) return std::nullopt;
    Listing l;
    while (dirent* e = ::readdir(d)) {
        std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        bool is_dir = e->d_type == DT_DIR;
        if (e->d_type == DT_UNKNOWN || e->d_type == DT_LNK) is_dir = stat_is_dir(dir + "/" + name);
        l.entries.push_back({std::move(name), is_dir});
    }
    ::closedir(d);
    std::sort(l.entries.begin(), l.entries.end(),
              [](const Entry& a, const Entry& b) { return a.host_name < b.host_name; });
    for (std::size_t i = 0; i < l.entries.size(); ++i) {
        l.exact.emplace(l.entries[i].host_name, i);
        if (auto cp = utf8_to_cp949(l.entries[i].host_name)) l.folded.emplace(cp949_lower(*cp), i);
    }
    return l;
}

// Called with the mutex held: the cached listing of dir, read when missing or when fresh
// is asked for; null when the folder cannot be read.
const Listing* listing_of(FileState& s, const std::string& dir, bool fresh) {
    auto it = s.listings.find(dir);
    if (it != s.listings.end() && !fresh) return &it->second;
    auto l = read_listing(s, dir);
    if (!l) {
        if (it != s.listings.end()) s.listings.erase(it);
        return nullptr;
    }
    auto& slot = s.listings[dir];
    slot = std::move(*l);
    return &slot;
}

// Called with the mutex held: the name on disk of component (host name wanted_utf8, CP949
// wanted_cp949) in dir, exactly or without regard to case. A miss re-reads the folder
// once, so that files made by other programs are found.
std::optional<std::string> find_in_folder(FileState& s, const std::string& dir, const std::string& wanted_utf8,
                                          const std::string& folded_cp949) {
    const bool cached = s.listings.count(dir) != 0;
    for (bool fresh : {false, true}) {
        if (fresh && !cached) break;
        const Listing* l = listing_of(s, dir, fresh);
        if (!l) return std::nullopt;
        if (l->exact.count(wanted_utf8)) return wanted_utf8;
        if (auto f = l->folded.find(folded_cp949); f != l->folded.end()) return l->entries[f->second].host_name;
    }
    return std::nullopt;
}

// Called with the mutex held: forgets what we know of the folder holding host.
void forget_parent(FileState& s, const std::string& host) {
    auto slash = host.find_last_of('/');
    s.listings.erase(slash == 0 ? std::string("/") : host.substr(0, slash));
}

struct Parsed {
    bool absolute = false;
    std::vector<std::string> cp949_parts;  // as given, "." dropped, ".." kept
};

std::optional<Parsed> parse_stored(std::string_view path) {
    if (path.empty() || path.find('\0') != std::string_view::npos || !cp949_is_valid(path)) return std::nullopt;
    std::string p(path);
    std::replace(p.begin(), p.end(), '\\', '/');  // '\' is never a CP949 trail byte
    Parsed out;
    if (p.size() >= 2 && p[1] == ':' && std::isalpha(static_cast<unsigned char>(p[0]))) {
        p.erase(0, 2);
        out.absolute = true;
    }
    if (!p.empty() && p[0] == '/') out.absolute = true;
    std::size_t i = 0;
    while (i <= p.size()) {
        std::size_t j = p.find('/', i);
        if (j == std::string::npos) j = p.size();
        std::string c = p.substr(i, j - i);
        if (!c.empty() && c != ".") out.cp949_parts.push_back(std::move(c));
        i = j + 1;
    }
    return out;
}

// Called with the mutex held: the stored path as a host path, cases matched, sandbox held.
std::optional<std::string> resolve_locked(FileState& s, std::string_view path, FileAccess access) {
    ensure_started(s);
    auto parsed = parse_stored(path);
    if (!parsed) return fail(FileError::bad_name, std::optional<std::string>());
    Parts full = parsed->absolute ? Parts{} : s.cwd_parts;
    const std::size_t base_size = full.size();
    // Lower-cased CP949 of each component; empty for the base's, folded when needed.
    std::vector<std::string> folded(full.size());
    bool climbed_above_base = false;
    for (const auto& c : parsed->cp949_parts) {
        if (c == "..") {
            if (full.size() <= base_size) climbed_above_base = true;
            if (!full.empty()) {
                full.pop_back();
                folded.pop_back();
            }
            continue;
        }
        auto utf8 = cp949_to_utf8(c);
        if (!utf8) return fail(FileError::bad_name, std::optional<std::string>());
        full.push_back(std::move(*utf8));
        folded.push_back(cp949_lower(c));
    }
    const bool inside_project = has_prefix(full, s.project_parts);
    if (access == FileAccess::write && !inside_project)
        return fail(FileError::outside_project, std::optional<std::string>());
    if (!parsed->absolute && climbed_above_base && !inside_project)
        return fail(FileError::outside_project, std::optional<std::string>());
    // Components below a folder we know exactly (the project or the current folder) are
    // matched without regard to case; those above it are real already.
    std::size_t known = 0;
    if (inside_project) known = s.project_parts.size();
    if (!parsed->absolute && has_prefix(full, s.cwd_parts)) known = std::max(known, s.cwd_parts.size());
    known = std::min(known, full.size());
    auto folded_at = [&](std::size_t i) -> std::string {
        if (!folded[i].empty()) return folded[i];
        auto cp = utf8_to_cp949(full[i]);
        return cp ? cp949_lower(*cp) : std::string();
    };
    std::string host = join_host(full, known);
    for (std::size_t i = known; i < full.size(); ++i) {
        auto found = find_in_folder(s, host, full[i], folded_at(i));
        if (!found) {
            for (std::size_t k = i; k < full.size(); ++k) host += (host == "/" ? "" : "/") + full[k];
            return host;
        }
        host += (host == "/" ? "" : "/") + *found;
    }
    return host;
}

std::optional<std::string> resolve(std::string_view path, FileAccess access) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return resolve_locked(s, path, access);
}

bool mode_writes(const char* mode) {
    return std::strpbrk(mode, "wa+") != nullptr;
}

void forget_parent_of(const std::string& host) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    forget_parent(s, host);
}

bool write_all(std::FILE* f, std::string_view bytes) {
    return bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
}

// CP949-aware glob on whole characters; '?' is one character, '*' any run.
bool glob(std::string_view pat, std::string_view name) {
    if (pat.empty()) return name.empty();
    if (pat[0] == '*') {
        for (std::size_t i = 0;; i += cp949_char_length(name, i)) {
            if (glob(pat.substr(1), name.substr(std::min(i, name.size())))) return true;
            if (i >= name.size()) return false;
        }
    }
    if (name.empty()) return false;
    const std::size_t lp = cp949_char_length(pat, 0), ln = cp949_char_length(name, 0);
    if (pat[0] == '?') return glob(pat.substr(1), name.substr(ln));
    if (lp != ln || !cp949_equal_nocase(pat.substr(0, lp), name.substr(0, ln))) return false;
    return glob(pat.substr(lp), name.substr(ln));
}

std::optional<FileFound> found_entry(const std::string& host_dir, const std::string& host_name) {
    auto cp = utf8_to_cp949(host_name);
    if (!cp) return std::nullopt;
    struct stat st {};
    const std::string full = (host_dir == "/" ? "" : host_dir) + "/" + host_name;
    if (::stat(full.c_str(), &st) != 0) return std::nullopt;
    FileFound f;
    f.name = *cp;
    if (S_ISDIR(st.st_mode)) {
        f.attributes = kFileAttrDirectory;
    } else {
        f.size = static_cast<std::uint64_t>(st.st_size);
        f.attributes = kFileAttrArchive;
    }
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) f.attributes |= kFileAttrReadOnly;
    return f;
}

}  // namespace

FileError file_last_error() { return t_last_error; }

std::string file_user_config_folder() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    std::string base;
    if (xdg && xdg[0] == '/') base = xdg;
    else if (const char* home = std::getenv("HOME"); home && home[0] == '/') base = std::string(home) + "/.config";
    if (base.empty()) return {};
    return utf8_to_cp949_lossy(base + "/quorvane");
}

std::string file_project_folder() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    ensure_started(s);
    return s.project;
}

void file_set_project_folder(std::string_view host_path) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    ensure_started(s);
    Parts p = (!host_path.empty() && host_path[0] == '/') ? Parts{} : s.cwd_parts;
    for (auto& c : split_host(std::string(host_path))) p.push_back(c);
    s.project_parts = split_host(join_host(p));
    s.project = join_host(s.project_parts);
}

bool file_is_absolute(std::string_view path) {
    if (!path.empty() && (path[0] == '/' || path[0] == '\\')) return true;
    return path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]));
}

std::optional<std::string> file_host_path(std::string_view path, FileAccess access) { return resolve(path, access); }

namespace {

// Whether the open file is a folder (a folder opens for reading on this system, but it
// is no file to the callers).
bool is_folder_fd(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
}

// Opens the stored path with open_host (a handle, empty with errno set on failure). A
// folder opened for reading is refused as not found: the open itself tells, so no stat
// of the path goes before it (a caller whose first read refuses a folder skips that
// check too). A miss may be a rename by another program: the listings are read again
// once. Writes forget the folder's listing.
enum class FolderCheck { on_open, by_the_read };
template <typename Handle, typename OpenHost, typename FdOf>
Handle open_stored(std::string_view path, FileAccess access, OpenHost open_host, FdOf fd_of,
                   FolderCheck folders = FolderCheck::on_open) {
    const bool writes = access == FileAccess::write;
    auto host = resolve(path, access);
    if (!host) return Handle();
    Handle h = open_host(*host);
    int err = errno;
    if (!h && err == ENOENT) {
        file_forget_listings();
        auto again = resolve(path, access);
        if (again && *again != *host) {
            host = std::move(again);
            h = open_host(*host);
            err = errno;
        }
    }
    if (!h) {
        errno = err;
        return fail(error_from_errno(), Handle());
    }
    if (!writes && folders == FolderCheck::on_open && is_folder_fd(fd_of(h))) return fail(FileError::not_found, Handle());
    if (writes) forget_parent_of(*host);
    return h;
}

Fd open_for_reading(std::string_view path, FolderCheck folders) {
    return open_stored<Fd>(
        path, FileAccess::read, [](const std::string& host) { return Fd(::open(host.c_str(), O_RDONLY | O_CLOEXEC)); },
        [](const Fd& f) { return f.get(); }, folders);
}

// Reads up to n bytes at out, past interruptions; the count read, or -1 on an error.
std::ptrdiff_t read_fully(int fd, std::uint8_t* out, std::size_t n) {
    std::size_t have = 0;
    while (have < n) {
        const ssize_t got = ::read(fd, out + have, n - have);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return -1;
        if (got == 0) break;
        have += static_cast<std::size_t>(got);
    }
    return static_cast<std::ptrdiff_t>(have);
}

}  // namespace

FileHandle file_open(std::string_view path, const char* mode) {
    if (!mode) return fail(FileError::bad_name, FileHandle());
    const FileAccess access = mode_writes(mode) ? FileAccess::write : FileAccess::read;
    return open_stored<FileHandle>(
        path, access, [mode](const std::string& host) { return FileHandle(std::fopen(host.c_str(), mode)); },
        [](const FileHandle& f) { return ::fileno(f.get()); });
}

bool file_exists(std::string_view path) {
    FileHandle f = file_open(path, "rb");
    return f != nullptr;
}

bool file_is_folder(std::string_view path) {
    auto host = resolve(path, FileAccess::read);
    return host && stat_is_dir(*host);
}

namespace {

// The open file's size now (0 when it cannot be told).
std::size_t size_now(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 && st.st_size > 0 ? static_cast<std::size_t>(st.st_size) : 0;
}

// Reads on to the file's end, each piece handed to append(bytes, count): a whole file is
// read at the size it had when opened, and one that grew meanwhile is read on. False on
// a read error.
template <typename Append>
bool read_rest(int fd, Append append) {
    std::uint8_t step[65536];
    for (;;) {
        const std::ptrdiff_t n = read_fully(fd, step, sizeof step);
        if (n < 0) return false;
        if (n == 0) return true;
        append(step, static_cast<std::size_t>(n));
    }
}

}  // namespace

std::optional<std::string> file_read_all(std::string_view path) {
    Fd fd = open_for_reading(path, FolderCheck::on_open);
    if (!fd) return std::nullopt;
    // One read of the size the file has now; a file that grows meanwhile is read on to
    // its end, one that shrinks is cut where the read ended.
    std::string out(size_now(fd.get()), '\0');
    const std::ptrdiff_t have = read_fully(fd.get(), reinterpret_cast<std::uint8_t*>(out.data()), out.size());
    if (have < 0) return fail(FileError::system, std::optional<std::string>());
    const bool whole = static_cast<std::size_t>(have) == out.size();
    out.resize(static_cast<std::size_t>(have));
    if (whole && !read_rest(fd.get(), [&out](const std::uint8_t* p, std::size_t n) {
            out.append(reinterpret_cast<const char*>(p), n);
        }))
        return fail(FileError::system, std::optional<std::string>());
    return out;
}

std::optional<FileBytes> file_read_bytes(std::string_view path) {
    Fd fd = open_for_reading(path, FolderCheck::on_open);
    if (!fd) return std::nullopt;
    // As file_read_all, into storage that is not cleared first.
    const std::size_t size = size_now(fd.get());
    FileBytes out;
    try {
        out.bytes_ = std::make_unique_for_overwrite<std::uint8_t[]>(size);
    } catch (const std::bad_alloc&) {
        return fail(FileError::system, std::optional<FileBytes>());
    }
    const std::ptrdiff_t have = read_fully(fd.get(), out.bytes_.get(), size);
    if (have < 0) return fail(FileError::system, std::optional<FileBytes>());
    out.size_ = static_cast<std::size_t>(have);
    if (out.size_ < size) return out;
    std::vector<std::uint8_t> more;
    if (!read_rest(fd.get(), [&more](const std::uint8_t* p, std::size_t n) { more.insert(more.end(), p, p + n); }))
        return fail(FileError::system, std::optional<FileBytes>());
    if (more.empty()) return out;
    auto grown = std::make_unique_for_overwrite<std::uint8_t[]>(out.size_ + more.size());
    std::memcpy(grown.get(), out.bytes_.get(), out.size_);
    std::memcpy(grown.get() + out.size_, more.data(), more.size());
    out.bytes_ = std::move(grown);
    out.size_ += more.size();
    return out;
}

std::optional<std::size_t> file_read_into(std::string_view path, std::vector<std::uint8_t>& buffer) {
    // A folder opens, but its first read fails: no stat for the check.
    Fd fd = open_for_reading(path, FolderCheck::by_the_read);
    if (!fd) return std::nullopt;
    constexpr std::size_t kStep = 64 * 1024;
    std::size_t size = 0;
    for (;;) {
        if (size == buffer.size()) buffer.resize(buffer.size() + std::max(kStep, buffer.size()));
        const ssize_t got = ::read(fd.get(), buffer.data() + size, buffer.size() - size);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return fail(errno == EISDIR ? FileError::not_found : FileError::system, std::optional<std::size_t>());
        if (got == 0) return size;
        size += static_cast<std::size_t>(got);
    }
}

bool file_write_replace(std::string_view path, std::string_view bytes) {
    auto host = resolve(path, FileAccess::write);
    if (!host) return false;
    // A read-only file is kept as it is, as the desktop's own programs keep it: the rename
    // below would replace it even though nobody may write it.
    struct stat target {};
    if (::stat(host->c_str(), &target) == 0 && (target.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return fail(FileError::system, false);
    std::string tmp = *host + ".tmp-XXXXXX";
    const int fd = ::mkstemp(tmp.data());
    if (fd < 0) return fail(error_from_errno(), false);
    struct stat old {};
    ::fchmod(fd, ::stat(host->c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644);
    FileHandle f(::fdopen(fd, "wb"));
    if (!f) {
        ::close(fd);
        ::unlink(tmp.c_str());
        return fail(FileError::system, false);
    }
    bool ok = write_all(f.get(), bytes) && std::fflush(f.get()) == 0;
    ok = (std::fclose(f.release()) == 0) && ok;
    if (ok) ok = ::rename(tmp.c_str(), host->c_str()) == 0;
    if (!ok) {
        const FileError e = error_from_errno();
        ::unlink(tmp.c_str());
        forget_parent_of(*host);
        return fail(e == FileError::none ? FileError::system : e, false);
    }
    forget_parent_of(*host);
    return true;
}

bool file_create_folder(std::string_view path) {
    auto host = resolve(path, FileAccess::write);
    if (!host) return false;
    if (::mkdir(host->c_str(), 0777) != 0) return fail(error_from_errno(), false);
    forget_parent_of(*host);
    return true;
}

bool file_delete(std::string_view path) {
    auto host = resolve(path, FileAccess::write);
    if (!host) return false;
    if (stat_is_dir(*host)) return fail(FileError::system, false);
    if (::unlink(host->c_str()) != 0) return fail(error_from_errno(), false);
    forget_parent_of(*host);
    return true;
}

bool file_rename(std::string_view from, std::string_view to) {
    auto a = resolve(from, FileAccess::write);
    if (!a) return false;
    auto b = resolve(to, FileAccess::write);
    if (!b) return false;
    const bool was_dir = stat_is_dir(*a);
    if (::rename(a->c_str(), b->c_str()) != 0) return fail(error_from_errno(), false);
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (was_dir) {
        s.listings.clear();  // every listing below the old name is stale
    } else {
        forget_parent(s, *a);
        forget_parent(s, *b);
    }
    return true;
}

std::optional<std::uint32_t> file_get_attributes(std::string_view path) {
    auto host = resolve(path, FileAccess::read);
    if (!host) return std::nullopt;
    auto slash = host->find_last_of('/');
    auto f = found_entry(slash == 0 ? "/" : host->substr(0, slash), host->substr(slash + 1));
    if (!f) return fail(FileError::not_found, std::optional<std::uint32_t>());
    return f->attributes;
}

bool file_set_attributes(std::string_view path, std::uint32_t attributes) {
    auto host = resolve(path, FileAccess::write);
    if (!host) return false;
    struct stat st {};
    if (::stat(host->c_str(), &st) != 0) return fail(error_from_errno(), false);
    mode_t mode = st.st_mode & 07777;
    if (attributes & kFileAttrReadOnly)
        mode &= ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH);
    else
        mode |= S_IWUSR;
    if (::chmod(host->c_str(), mode) != 0) return fail(error_from_errno(), false);
    return true;
}

std::string file_current_folder() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    ensure_started(s);
    return utf8_to_cp949(s.cwd).value_or(std::string());
}

bool file_set_current_folder(std::string_view path) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    auto host = resolve_locked(s, path, FileAccess::read);
    if (!host) return false;
    if (!stat_is_dir(*host) || ::chdir(host->c_str()) != 0) return fail(FileError::not_found, false);
    s.cwd = *host;
    s.cwd_parts = split_host(*host);
    return true;
}

bool file_name_matches(std::string_view pattern, std::string_view name) {
    if (pattern == "*.*") pattern = "*";
    return glob(pattern, name);
}

bool FileSearch::start(std::string_view pattern) {
    close();
    std::string p(pattern);
    std::replace(p.begin(), p.end(), '\\', '/');
    const auto slash = p.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : p.substr(0, slash));
    const std::string name_pattern = slash == std::string::npos ? p : p.substr(slash + 1);
    auto host = resolve(folder, FileAccess::read);
    if (!host) return false;
    std::vector<Entry> entries;
    {
        auto& s = state();
        std::lock_guard lock(s.mutex);
        const Listing* l = listing_of(s, *host, true);  // a search always looks afresh
        if (!l) return fail(FileError::not_found, false);
        entries = l->entries;
    }
    if (*host != "/") {
        for (const char* dots : {".", ".."})
            if (file_name_matches(name_pattern, dots)) found_.push_back({dots, kFileAttrDirectory, 0});
    }
    std::vector<FileFound> files;
    for (const auto& e : entries) {
        auto cp = utf8_to_cp949(e.host_name);
        if (!cp || !file_name_matches(name_pattern, *cp)) continue;
        if (auto f = found_entry(*host, e.host_name)) files.push_back(std::move(*f));
    }
    std::sort(files.begin(), files.end(),
              [](const FileFound& a, const FileFound& b) { return cp949_compare_nocase(a.name, b.name) < 0; });
    for (auto& f : files) found_.push_back(std::move(f));
    if (found_.empty()) return fail(FileError::not_found, false);
    open_ = true;
    return true;
}

bool FileSearch::next() {
    if (!open_ || pos_ + 1 >= found_.size()) return false;
    ++pos_;
    return true;
}

void FileSearch::close() {
    found_.clear();
    pos_ = 0;
    open_ = false;
}

void file_reset() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.started = false;
    s.cwd.clear();
    s.cwd_parts.clear();
    s.project.clear();
    s.project_parts.clear();
    s.listings.clear();
}

void file_forget_listings() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.listings.clear();
}

std::uint64_t file_folder_reads() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.folder_reads;
}

}  // namespace pf
