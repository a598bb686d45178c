#include "media/msg.h"

#include <cstdio>

#include "platform/wnd.h"

// Stand-in until the window model's message boxes are in: the text goes to the log and
// the box counts as answered with OK (1) or No (0).
int msg_show(const char* text) {
    std::fprintf(stderr, "[box] %s\n", text ? text : "");
    return 1;
}
int msg_show_owned(pf::Hwnd, const char* text) { return msg_show(text); }
int msg_show_int(std::int32_t value) {
    char text[80];
    std::snprintf(text, sizeof text, "%d", value);
    return msg_show(text);
}
int msg_ask(const char* text) {
    msg_show(text);
    return 0;
}
void msg_beep() { pf::message_beep(0xFFFFFFFF); }
