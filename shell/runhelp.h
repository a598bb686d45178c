// The test-play help dialog: the test-play keys on six buttons that do nothing.
#pragma once
#include <cstdint>

#include "platform/types.h"

// The help dialog's template id.
constexpr int kRunHelpDialog = 299;

// Runs the help dialog modally over owner; its result (1 when closed, -1 when the
// template is missing).
std::intptr_t runhelp_open(pf::Hwnd owner);
// The dialog's procedure: "확인" closes it; closing ends it with 1.
std::intptr_t runhelp_proc(pf::Hwnd dlg, std::uint32_t msg, pf::Wparam wp, pf::Lparam lp);
