#include "platform/wnd_internal.h"
namespace pf { std::uint32_t wmi_menu_for_class(int) { return 0; } }
