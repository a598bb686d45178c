#include "platform/wnd_internal.h"
namespace pf {
void ctl_register_builtin_classes() {}
void ctl_notify_parent(Hwnd, int) {}
std::uint32_t wmi_menu_for_class(int) { return 0; }
}
