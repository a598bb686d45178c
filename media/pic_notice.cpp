#include "media/pic_notice.h"

#include <cstdio>
#include <cstring>

#include "media/msg.h"

namespace media {
namespace {
constexpr const char* kLibraryCaption = "Message(string) for Programing";

std::vector<PicNotice>& notices() {
    static std::vector<PicNotice> list;
    return list;
}
}  // namespace

void pic_notice(const char* caption, const char* text) {
    notices().push_back(PicNotice{caption ? caption : "", text ? text : "", false});
    if (caption && std::strcmp(caption, kLibraryCaption) == 0) {
        msg_show(text);
        return;
    }
    // Boxes with their own caption wait for the window model's message boxes; until then
    // they go to the log like the library's other boxes.
    std::fprintf(stderr, "[box %s] %s\n", caption ? caption : "", text ? text : "");
}

void pic_beep() {
    notices().push_back(PicNotice{"", "", true});
    msg_beep();
}

const std::vector<PicNotice>& pic_notices() { return notices(); }

void pic_notices_clear() { notices().clear(); }

}  // namespace media
