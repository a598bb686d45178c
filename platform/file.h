// Files through the layer. Paths are CP949 in the system's stored form: backslashes or
// slashes, relative to the current folder (normally the project folder), or absolute
// ("/..." or with a drive, "C:\...", whose drive is dropped). On disk names are UTF-8;
// where the exact name does not exist each component is matched without regard to case.
//
// Sandbox: writing, creating, deleting, renaming or changing attributes is refused for a
// path that lands outside the project folder (absolute or through ".."); reading an
// absolute path is allowed, but a relative path whose ".." climbs above the folder it is
// relative to is refused.
//
// Listings of folders are cached: after the first look at a folder, lookups in it make no
// system call. Our own creates, writes, renames and deletes keep the cache right; a change
// made by another program is seen when a lookup misses (the folder is listed again then)
// or after file_forget_listings().
#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pf {

// Why the last call of this module on this thread failed.
enum class FileError {
    none,
    not_found,        // no such file or folder, even without regard to case
    outside_project,  // the sandbox refused the path
    bad_name,         // invalid CP949, an embedded NUL, or an empty path
    exists,           // creating something that is already there
    system,           // the operating system refused (permissions, disk full, ...)
};

// The error of the last failing call on this thread (calls that succeed leave it alone).
FileError file_last_error();

// What a path is resolved for: reading only, or anything that changes the disk.
enum class FileAccess { read, write };

// Attributes in the values the system's files use.
inline constexpr std::uint32_t kFileAttrReadOnly = 0x01;
inline constexpr std::uint32_t kFileAttrHidden = 0x02;
inline constexpr std::uint32_t kFileAttrSystem = 0x04;
inline constexpr std::uint32_t kFileAttrDirectory = 0x10;
inline constexpr std::uint32_t kFileAttrArchive = 0x20;

// The project folder as a host path (UTF-8). Until set, the working folder at the first
// call of this module.
std::string file_project_folder();

// The programs' folder in the user's configuration folder: $XDG_CONFIG_HOME/quorvane
// (when absolute), else $HOME/.config/quorvane; an absolute path (CP949) for
// file_read_all, empty when neither variable is set. Nothing is made there.
std::string file_user_config_folder();

// Sets the project folder from a host path (UTF-8); made absolute and normalised.
void file_set_project_folder(std::string_view host_path);

// True when the stored path is absolute: starts with '/' or '\', or has a drive ("C:").
bool file_is_absolute(std::string_view path);

// Resolves a stored CP949 path to a host path (UTF-8), matching components without
// regard to case; components that do not exist are kept as given (converted). nullopt
// when refused (see file_last_error()).
std::optional<std::string> file_host_path(std::string_view path, FileAccess access);

// An open file; closes itself.
struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f) std::fclose(f);
    }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// Opens like fopen (modes "r", "rb", "w", "wb", "a", "r+b", ...); any mode that can write
// goes through the write sandbox. A file written to keeps the case of an existing name.
// Null on failure (see file_last_error()).
FileHandle file_open(std::string_view path, const char* mode);

// True when the path names a file (not a folder) that can be opened for reading.
bool file_exists(std::string_view path);

// True when the path names a folder.
bool file_is_folder(std::string_view path);

// The whole file; nullopt when it cannot be read.
std::optional<std::string> file_read_all(std::string_view path);

// A whole file's bytes, read straight into storage of their size (not cleared first:
// for large files that are parsed at once).
class FileBytes {
public:
    const std::uint8_t* data() const { return bytes_.get(); }
    std::size_t size() const { return size_; }
    std::span<const std::uint8_t> span() const { return {bytes_.get(), size_}; }
    std::string_view view() const { return {reinterpret_cast<const char*>(bytes_.get()), size_}; }

private:
    friend std::optional<FileBytes> file_read_bytes(std::string_view path);
    std::unique_ptr<std::uint8_t[]> bytes_;
    std::size_t size_ = 0;
};

// The whole file as file_read_all reads it; nullopt when it cannot be read.
std::optional<FileBytes> file_read_bytes(std::string_view path);

// The whole file into buffer from its start, the buffer grown as needed (bytes past the
// file's end are left as they were): the file's size, or nullopt when it cannot be read
// (a folder among them). For a loader that reads many files through one buffer.
std::optional<std::size_t> file_read_into(std::string_view path, std::vector<std::uint8_t>& buffer);

// Writes bytes to a temporary file beside path and renames it over path only when every
// byte was written; true on success, and the old file is untouched on failure.
bool file_write_replace(std::string_view path, std::string_view bytes);

// Creates a folder; false when it exists already or cannot be made.
bool file_create_folder(std::string_view path);

// Deletes a file; false when missing or refused.
bool file_delete(std::string_view path);

// Renames from to to, replacing an existing file at to; false on failure.
bool file_rename(std::string_view from, std::string_view to);

// The attributes of a file or folder (kFileAttr*), or nullopt when missing. Files that
// are not read-only carry the archive attribute.
std::optional<std::uint32_t> file_get_attributes(std::string_view path);

// Sets attributes: read-only clears every write bit, its absence gives the owner the
// write bit back; the other attributes cannot be kept on this file system and are
// ignored. False when missing or refused.
bool file_set_attributes(std::string_view path, std::uint32_t attributes);

// The current folder as a CP949 path with slashes; empty when it cannot be told in CP949.
std::string file_current_folder();

// Makes path the current folder (chdir too); false when it is no folder. Any folder can
// be made current (reading there is allowed); writes are still held to the project folder.
// The layer keeps the current folder itself (read once, at its first call), so relative
// paths cost no system call: change the working folder only through this call.
bool file_set_current_folder(std::string_view path);

// One entry found by a search.
struct FileFound {
    std::string name;  // CP949, without folder
    std::uint32_t attributes = 0;
    std::uint64_t size = 0;  // bytes; 0 for folders
};

// A search over one folder with a pattern of '*' and '?' ("*.*" matches every name),
// compared without regard to case. Entries come in name order; a folder other than the
// file system's root also yields "." and "..", as the system's callers expect. Names
// that cannot be told in CP949 are left out.
class FileSearch {
public:
    // Starts a search; true when something matched (then current() is the first match).
    bool start(std::string_view pattern);
    // Moves to the next match; false when there is none (current() then stays the last).
    bool next();
    // The entry the search stands on; only after a start that returned true.
    const FileFound& current() const { return found_[pos_]; }
    // Ends the search.
    void close();
    // True between a successful start and close().
    bool is_open() const { return open_; }

private:
    std::vector<FileFound> found_;
    std::size_t pos_ = 0;
    bool open_ = false;
};

// True when name matches pattern ('*', '?', without regard to case, CP949-aware).
bool file_name_matches(std::string_view pattern, std::string_view name);

// Forgets the current and project folders and every listing: the next call takes the
// working folder again, as at a program's start (tests).
void file_reset();

// Drops every cached listing, so that changes made by other programs are seen.
void file_forget_listings();

// How many times a folder has been read from the disk (for tests of the cache).
std::uint64_t file_folder_reads();

}  // namespace pf
