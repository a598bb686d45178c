// What the editor's step-by-step shots share: the program's screen, the shot's path and
// the steps done and failed so far.
#pragma once
#include <cstdio>
#include <string>

#include "platform/sdl/sdl_host.h"

struct ShotRun {
    pf::SdlHost* sdl = nullptr;
    std::string path;  // FILE.png
    int ticks = 0;     // timer steps so far
    int failures = 0;  // steps or shots that did not work
    int saved = 0;     // pictures saved

    // The shot's path with a suffix before its ".png".
    std::string with_suffix(const char* suffix) const {
        const std::size_t dot = path.rfind(".png");
        return (dot == std::string::npos ? path : path.substr(0, dot)) + suffix + ".png";
    }
    // Saves the screen as file, says so on standard error and counts it saved or failed.
    void save(const std::string& file, const char* what) {
        const bool ok = sdl->save_screenshot(file);
        std::fprintf(stderr, "editor: %s %s %s\n", what, file.c_str(), ok ? "saved" : "failed");
        if (ok) ++saved;
        else ++failures;
    }
};
