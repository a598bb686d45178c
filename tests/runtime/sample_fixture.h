// The sample project the sample maker writes, made in a test's folder and entered as the
// program's start-up enters a project: the start folder filled and the ability names read.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "runtime/sinreg.h"
#include "shell/app_state.h"

namespace rttest {

// Writes the sample into project (the current folder) and enters it; the caller clears
// the ability names at its end (sinreg_clear).
inline void make_sample_project(const std::filesystem::path& project) {
    const std::string command = std::string("\"") + QV_MAKE_SAMPLE_PROGRAM + "\" \"" + project.string() + "\" >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    app_fill_start_folder();
    sinreg_load();
}

}  // namespace rttest
