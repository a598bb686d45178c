#include "media/dlgi.h"

#include "platform/menu.h"

void dlgi_menu_check(pf::Hwnd window, int command) {
    pf::check_menu_item(pf::get_menu(window), static_cast<std::uint32_t>(command), pf::MF_BYCOMMAND | pf::MF_CHECKED);
}

void dlgi_menu_uncheck(pf::Hwnd window, int command) {
    pf::check_menu_item(pf::get_menu(window), static_cast<std::uint32_t>(command), pf::MF_BYCOMMAND | pf::MF_UNCHECKED);
}

