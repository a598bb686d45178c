// Test movies made with the ffmpeg command-line tool, for tests of code that plays them.
#pragma once
#include <string>
#include <vector>

namespace testkit {

// True when an ffmpeg program is on PATH.
bool ffmpeg_available();
// Runs ffmpeg with the arguments (no shell, quiet, overwriting); true when it succeeded.
bool ffmpeg_run(std::vector<std::string> args);
// Writes a w x h movie at 10 pictures a second, red for half a second and then green for
// half a second, with a 440 Hz tone; true when it was made.
bool ffmpeg_red_green_movie(const std::string& path, int w = 64, int h = 48);

}  // namespace testkit
