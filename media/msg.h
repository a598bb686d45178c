// Message boxes that every editor shows, and the simple beep of every refusal. Texts are
// CP949 and shown as they are.
#pragma once
#include <cstdint>

#include "platform/types.h"

// An OK box with the text on the active window; the box's answer.
int msg_show(const char* text);
// An OK box with the text on the window; the box's answer.
int msg_show_owned(pf::Hwnd window, const char* text);
// An OK box with the value in decimal on the active window; the box's answer.
int msg_show_int(std::int32_t value);
// A Yes/No box on the active window; 1 for Yes, 0 otherwise.
int msg_ask(const char* text);
// The simple beep.
void msg_beep();
