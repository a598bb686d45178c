#include "assetedit/playwait.h"

#include "platform/clock.h"
#include "platform/msg.h"

namespace {

bool is_window_input(std::uint32_t m) {
    return m == pf::WM_COMMAND || (m >= pf::WM_KEYDOWN && m <= pf::WM_SYSKEYUP) ||
           (m >= pf::WM_MOUSEMOVE && m <= pf::WM_RBUTTONDBLCLK);
}

// Pumps what waits; true once a mouse button was pressed or a quit came.
bool pump_until_pressed() {
    pf::Msg m;
    while (pf::peek_message(&m, pf::PM_REMOVE)) {
        if (m.message == pf::WM_QUIT) {
            pf::post_quit(static_cast<int>(m.wparam));
            return true;
        }
        if (m.message == pf::WM_LBUTTONDOWN || m.message == pf::WM_RBUTTONDOWN) return true;
        if (is_window_input(m.message)) continue;
        pf::translate_message(m);
        pf::dispatch_message(m);
    }
    return false;
}

}  // namespace

bool playwait_frame(std::uint32_t since, int interval) {
    if (pump_until_pressed()) return true;
    while (pf::tick_count() - since <= static_cast<std::uint32_t>(interval < 0 ? 0 : interval)) {
        pf::sleep_ms(1);
        if (pump_until_pressed()) return true;
    }
    return false;
}

bool playwait_until(std::uint32_t due) {
    for (;;) {
        pf::Msg m;
        while (pf::peek_message(&m, pf::PM_REMOVE)) {
            if (m.message == pf::WM_QUIT) {
                pf::post_quit(static_cast<int>(m.wparam));
                return false;
            }
            pf::translate_message(m);
            pf::dispatch_message(m);
        }
        const std::int32_t left = static_cast<std::int32_t>(due - pf::tick_count());
        if (left <= 0) return true;
        pf::sleep_ms(static_cast<std::uint32_t>(left < 10 ? left : 10));
    }
}
