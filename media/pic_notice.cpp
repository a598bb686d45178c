#include "media/pic_notice.h"

#include <cstring>

#include "media/msg.h"
#include "platform/msgbox.h"
#include "platform/wnd.h"

namespace media {
namespace {
constexpr const char* kLibraryCaption = "Message(string) for Programing";

std::vector<PicNotice>& notices() {
    static std::vector<PicNotice> list;
    return list;
}
}  // namespace

void pic_notice(const char* caption, const char* text, PicBoxOwner owner) {
    const char* c = caption ? caption : "";
    const char* t = text ? text : "";
    notices().push_back(PicNotice{c, t, false});
    if (std::strcmp(c, kLibraryCaption) == 0) {
        msg_show(t);
        return;
    }
    pf::Hwnd window = owner == PicBoxOwner::active_window ? pf::get_active_window() : pf::kNoWindow;
    pf::message_box(window, t, c, pf::MB_OK);
}

void pic_beep() {
    notices().push_back(PicNotice{"", "", true});
    msg_beep();
}

const std::vector<PicNotice>& pic_notices() { return notices(); }

void pic_notices_clear() { notices().clear(); }

}  // namespace media
