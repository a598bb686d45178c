#include "tests/testkit/ffmpeg.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

extern char** environ;

namespace testkit {

bool ffmpeg_available() {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::stringstream dirs(path);
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        if (!dir.empty() && access((dir + "/ffmpeg").c_str(), X_OK) == 0) return true;
    }
    return false;
}

bool ffmpeg_run(std::vector<std::string> args) {
    args.insert(args.begin(), {"ffmpeg", "-hide_banner", "-loglevel", "error", "-nostdin", "-y"});
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "ffmpeg", nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool ffmpeg_red_green_movie(const std::string& path, int w, int h) {
    const std::string size = std::to_string(w) + "x" + std::to_string(h);
    return ffmpeg_run({"-f", "lavfi", "-i", "color=c=red:s=" + size + ":r=10:d=0.5", "-f", "lavfi", "-i",
                       "color=c=green:s=" + size + ":r=10:d=0.5", "-f", "lavfi", "-i",
                       "sine=frequency=440:duration=1:sample_rate=22050", "-filter_complex",
                       "[0:v][1:v]concat=n=2:v=1:a=0[v]", "-map", "[v]", "-map", "2:a", "-c:a", "aac", "-c:v",
                       "mpeg4", "-pix_fmt", "yuv420p", path});
}

}  // namespace testkit
