#include "media/msg.h"

#include <cstdio>

#include "platform/ctl.h"
#include "platform/msgbox.h"
#include "platform/wnd.h"

namespace {

constexpr const char* kStringCaption = "Message(string) for Programing";
constexpr const char* kIntCaption = "Message(int) for Programing";
constexpr const char* kAskCaption = "선택 하세요";

}  // namespace

int msg_show(const char* text) { return msg_show_owned(pf::get_active_window(), text); }

int msg_show_owned(pf::Hwnd window, const char* text) {
    return pf::message_box(window, text ? text : "", kStringCaption, pf::MB_OK);
}

int msg_show_int(std::int32_t value) {
    char text[80];
    std::snprintf(text, sizeof text, "%d", value);
    return pf::message_box(pf::get_active_window(), text, kIntCaption, pf::MB_OK);
}

int msg_ask(const char* text) {
    return pf::message_box(pf::get_active_window(), text ? text : "", kAskCaption, pf::MB_YESNO) == pf::IDYES ? 1 : 0;
}

void msg_beep() { pf::message_beep(0xFFFFFFFF); }
