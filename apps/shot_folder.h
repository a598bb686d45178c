// A shot run works on a copy of the project folder it was started in: whatever its editors
// and test plays write on the way (their window state files, a saved game, a sprite the
// composer saves, the registries' files) lands in the copy, and the project stays byte for
// byte as it was. Only the pictures the command line names are written where it says.
#pragma once
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

class ShotFolder {
public:
    // A folder holding more than this is not copied: the run is refused instead (a shot
    // started in a home folder, not a project).
    static constexpr std::uintmax_t kMaxBytes = std::uintmax_t{1} << 30;

    ShotFolder() = default;
    ShotFolder(const ShotFolder&) = delete;
    ShotFolder& operator=(const ShotFolder&) = delete;
    // Goes back to the project folder and removes the copy.
    ~ShotFolder();

    // Copies the working folder (its folders and regular files; links to files as the
    // files they name, other links and special files left out) into a new folder under
    // the system's temporary folder and makes the copy the working folder and the file
    // layer's project folder. False, with why in *error, when the folder is too big or
    // cannot be copied; nothing is left behind then.
    bool enter(std::string* error);

    // A picture path of the command line, absolute against the project folder, so that
    // the picture lands where it would have without the copy.
    std::string picture_path(const std::string& path) const;
    // A project file of the command line (CP949, stored form or host form): an absolute
    // path inside the project folder becomes the same file's path relative to it, so the
    // run reads the copy; any other path stays as given.
    std::string project_file(const std::string& path) const;

    const std::filesystem::path& project() const { return project_; }
    const std::filesystem::path& copy() const { return copy_; }

private:
    std::filesystem::path project_;  // the folder the run was started in
    std::filesystem::path copy_;     // the copy it works in; empty before enter
};

// A shot run's time: a run that has not ended when it is up (a step waiting for a window
// that never came, say) says so on standard error, removes its copy of the project and
// ends the program with status kStatus. Nobody waits for a shot run to ask for help.
class ShotDeadline {
public:
    static constexpr int kStatus = 14;
    static constexpr int kDefaultSeconds = 90;

    // Starts the count; the copy of folder goes with the program when the time is up.
    ShotDeadline(int seconds, const ShotFolder& folder, const char* program);
    // Stops the count (the run ended in time).
    ~ShotDeadline();
    ShotDeadline(const ShotDeadline&) = delete;
    ShotDeadline& operator=(const ShotDeadline&) = delete;

private:
    std::mutex lock_;
    std::condition_variable ended_;
    bool done_ = false;
    std::thread thread_;
};
