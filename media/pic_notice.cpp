#include "media/pic_notice.h"

namespace media {
namespace {
std::vector<PicNotice>& notices() {
    static std::vector<PicNotice> list;
    return list;
}
}  // namespace

void pic_notice(const char* caption, const char* text) {
    notices().push_back(PicNotice{caption ? caption : "", text ? text : "", false});
}

void pic_beep() { notices().push_back(PicNotice{"", "", true}); }

const std::vector<PicNotice>& pic_notices() { return notices(); }

void pic_notices_clear() { notices().clear(); }

}  // namespace media
