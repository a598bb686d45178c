#include "media/mbox.h"

#include "platform/msgbox.h"
#include "platform/wnd.h"

int mbox_show(const char* text, const char* caption) {
    return pf::message_box(pf::get_active_window(), text ? text : "", caption ? caption : "", pf::MB_OK);
}
