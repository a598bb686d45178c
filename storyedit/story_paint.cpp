#include "storyedit/story_paint.h"

#include "platform/wnd.h"
#include "shell/edu.h"

void story_blit_to_dialog(pf::Hwnd dialog, pf::DdSurface* primary, pf::DdSurface* work, int dx, int dy, int w, int h) {
    const pf::Rect wr = pf::get_window_rect(dialog);
    const pf::Rect dst{wr.left + dx, wr.top + dy, wr.left + dx + w, wr.top + dy + h};
    edu_blt_fixed(primary, &dst, work, nullptr);
}
