// The WAV file box: the standard open box for WAV files with a listen preview. While its
// check box is on, selecting a WAV file plays it once; the preview stops when the check
// box goes off, at the next selection and when the box closes. Two variants keep their
// own state: wavbox_open (check box 1049) and wavbox_open_ex (the caller's check box,
// and a second click of the same file after re-checking plays it again).
#pragma once
#include <cstdint>
#include <string>

#include "platform/types.h"

// The templates callers pass, and their listen check box.
inline constexpr int kWavBoxTemplate = 127;
inline constexpr int kWavBoxTemplateAlt = 240;
inline constexpr int kWavBoxListenCheck = 1049;

// Runs the box over owner. path_buf holds 500 bytes; initial_folder (null: the current
// folder) is the working folder again after the box; module is kept for callers' sake
// (templates are found by id). 1 with the chosen full path in path_buf; 0 on Cancel or
// for a null path_buf (after the "filename==NULL" box).
int wavbox_open(pf::Hwnd owner, char* path_buf, const char* initial_folder, std::uintptr_t module, int template_id);
// The same with the listen check box's id given.
int wavbox_open_ex(pf::Hwnd owner, char* path_buf, const char* initial_folder, std::uintptr_t module,
                   int template_id, int check_id);
// The folder the next box of that variant starts in; empty before its first box.
const std::string& wavbox_last_folder();
const std::string& wavbox_ex_last_folder();
