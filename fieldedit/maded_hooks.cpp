#include "fieldedit/maded_hooks.h"

namespace {
MadedHooks g_hooks;
}  // namespace

MadedHooks& maded_hooks() { return g_hooks; }

void maded_hooks_reset() { g_hooks = MadedHooks{}; }
