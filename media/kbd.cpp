#include "media/kbd.h"

#include <cstring>
#include <memory>
#include <string_view>

#include "platform/ctl.h"
#include "platform/dinput.h"
#include "platform/dlg.h"
#include "platform/msg.h"

namespace {

struct NamedKey {
    std::uint8_t code;
    std::string_view name;
};

constexpr NamedKey kNamedKeys[] = {
    {0x01, "ESC"}, {0x02, "1"}, {0x03, "2"}, {0x04, "3"}, {0x05, "4"}, {0x06, "5"}, {0x07, "6"}, {0x08, "7"},
    {0x09, "8"}, {0x0A, "9"}, {0x0B, "0"}, {0x0C, "-"}, {0x0D, "+"}, {0x0E, "BACKSPACE"}, {0x0F, "Tab"},
    {0x10, "Q"}, {0x11, "W"}, {0x12, "E"}, {0x13, "R"}, {0x14, "T"}, {0x15, "Y"}, {0x16, "U"}, {0x17, "I"},
    {0x18, "O"}, {0x19, "P"}, {0x1A, "{"}, {0x1B, "}"}, {0x1C, "Enter"}, {0x1D, "LEFT-Ctrl"}, {0x1E, "A"},
    {0x1F, "S"}, {0x20, "D"}, {0x21, "F"}, {0x22, "G"}, {0x23, "H"}, {0x24, "J"}, {0x25, "K"}, {0x26, "L"},
    {0x27, ";"}, {0x28, "'"}, {0x29, "~"}, {0x2A, "LEFT-Shift"}, {0x2B, "|"}, {0x2C, "Z"}, {0x2D, "X"},
    {0x2E, "C"}, {0x2F, "V"}, {0x30, "B"}, {0x31, "N"}, {0x32, "M"}, {0x33, "<"}, {0x34, ">"}, {0x35, "/"},
    {0x36, "RIGHT_Shift"}, {0x37, "KP_*"}, {0x38, "LEFT-Alt"}, {0x39, "SPACE"}, {0x3A, "Caps Lock"},
    {0x3B, "F1"}, {0x3C, "F2"}, {0x3D, "F3"}, {0x3E, "F4"}, {0x3F, "F5"}, {0x40, "F6"}, {0x41, "F7"},
    {0x42, "F8"}, {0x43, "F9"}, {0x44, "F10"}, {0x45, "Num Lock(Pause)"}, {0x46, "Scroll Lock"},
    {0x47, "KP_7"}, {0x48, "KP_8"}, {0x49, "KP_9"}, {0x4A, "KP_-"}, {0x4B, "KP_4"}, {0x4C, "KP_5"},
    {0x4D, "KP_6"}, {0x4E, "KP_+"}, {0x4F, "KP_1"}, {0x50, "KP_2"}, {0x51, "KP_3"}, {0x52, "KP_0"},
    {0x53, "KP_Del"}, {0x57, "F11"}, {0x58, "F12"}, {0x9C, "KP_Enter"}, {0x9D, "RIGHT-Ctrl"},
    {0xB5, "KP_/"}, {0xB7, "Print Scrn"}, {0xB8, "RIGHT-Alt"}, {0xC7, "Home"}, {0xC8, "UP"},
    {0xC9, "Page Up"}, {0xCB, "LEFT"}, {0xCD, "RIGHT"}, {0xCF, "End"}, {0xD0, "DOWN"}, {0xD1, "Page Down"},
    {0xD2, "Insert"}, {0xD3, "Delete"}, {0xDB, "LEFT-WIN"}, {0xDC, "RIGHT_WIN"}, {0xDD, "MOUSE-CURSOR"},
};

constexpr KeyNameRow row_of(std::string_view name) {
    KeyNameRow row{};
    for (std::size_t i = 0; i < name.size() && i + 1 < row.size(); ++i) row[i] = name[i];
    return row;
}

constexpr std::array<KeyNameRow, KBD_KEYS> build_names() {
    std::array<KeyNameRow, KBD_KEYS> table{};
    for (KeyNameRow& row : table) row = row_of("NULL");
    for (const NamedKey& k : kNamedKeys) table[k.code] = row_of(k.name);
    return table;
}

struct KbdState {
    std::unique_ptr<pf::KeyboardDevice> device;
    std::array<std::int32_t, KBD_KEYS> keys{};
    std::array<std::int32_t, KBD_RING> ring{};
    int read = 0;
    int write = 0;
    std::array<pf::KeyEvent, KBD_RING> events{};
};

KbdState& state() {
    static KbdState s;
    return s;
}

int next_index(int i) { return (i + 1) % KBD_RING; }

// Appends a typed key; with the ring full the new key is dropped so the waiting ones stay.
void ring_push(KbdState& s, std::int32_t code) {
    if (next_index(s.write) == s.read) return;
    s.ring[static_cast<std::size_t>(s.write)] = code;
    s.write = next_index(s.write);
}

}  // namespace

const std::array<KeyNameRow, KBD_KEYS> key_name_table = build_names();

void kbd_pump_default() {
    pf::Msg m;
    while (pf::peek_message(&m, pf::PM_REMOVE)) {
        if (m.message == pf::WM_QUIT) {
            pf::post_quit(static_cast<int>(m.wparam));
            return;
        }
        pf::translate_message(m);
        pf::dispatch_message(m);
    }
}

KbdHooks kbd_hooks{kbd_pump_default};

int kbd_init(pf::Hwnd window) {
    KbdState& s = state();
    kbd_ring_clear();
    auto device = std::make_unique<pf::KeyboardDevice>();
    if (device->set_cooperative_level(window, pf::INPUT_COOP_NONEXCLUSIVE | pf::INPUT_COOP_FOREGROUND) != pf::INPUT_OK)
        return 0;
    if (device->set_buffer_size(KBD_RING) != pf::INPUT_OK) return 0;
    if (device->acquire() != pf::INPUT_OK) return 0;
    s.device = std::move(device);
    kbd_clear_states();
    return 1;
}

void kbd_shutdown() {
    KbdState& s = state();
    if (s.device) s.device->unacquire();
    s.device.reset();
}

void kbd_poll() {
    KbdState& s = state();
    if (!s.device) return;
    std::uint32_t count = KBD_RING;
    int r = s.device->get_data(s.events.data(), &count);
    if (r == pf::DIERR_INPUTLOST) {
        s.device->acquire();
        count = KBD_RING;
        r = s.device->get_data(s.events.data(), &count);
    }
    if (r != pf::INPUT_OK) return;
    for (std::uint32_t i = 0; i < count; ++i) {
        const pf::KeyEvent& e = s.events[i];
        const std::size_t code = e.scan_code & 0xFF;
        if (e.data & pf::INPUT_DOWN) {
            s.keys[code] = static_cast<std::int32_t>(code);
            ring_push(s, static_cast<std::int32_t>(code));
        } else {
            s.keys[code] = 0;
        }
    }
}

int kbd_pop() {
    KbdState& s = state();
    if (s.read == s.write) return 0;
    std::int32_t& entry = s.ring[static_cast<std::size_t>(s.read)];
    if (entry == 0) return 0;
    const int code = entry;
    entry = 0;
    s.read = next_index(s.read);
    return code;
}

int kbd_is_down(int scan_code) {
    if (scan_code < 0 || scan_code >= KBD_KEYS) return 0;
    return state().keys[static_cast<std::size_t>(scan_code)] != 0 ? 1 : 0;
}

void kbd_clear_states() { state().keys.fill(0); }

void kbd_ring_clear() {
    KbdState& s = state();
    s.ring.fill(0);
    s.read = 0;
    s.write = 0;
}

void kbd_flush() {
    do {
        if (kbd_hooks.app_pump_messages) kbd_hooks.app_pump_messages();
        kbd_poll();
    } while (kbd_pop() != 0);
    kbd_clear_states();
    kbd_ring_clear();
}

int kbd_code_by_name(const char* name) {
    if (!name || std::strcmp(name, "NULL") == 0) return 0;
    for (int i = 0; i < KBD_KEYS; ++i)
        if (std::strcmp(key_name_table[static_cast<std::size_t>(i)].data(), name) == 0) return i;
    return 0;
}

void kbd_fill_combo(pf::Hwnd dialog, int control_id) {
    for (const KeyNameRow& row : key_name_table)
        pf::send_dlg_item_message(dialog, control_id, pf::CB_ADDSTRING, 0,
                                  static_cast<pf::Lparam>(reinterpret_cast<std::uintptr_t>(row.data())));
}

void kbd_set_item_name(pf::Hwnd dialog, int control_id, int scan_code) {
    const bool known = scan_code >= 0 && scan_code < KBD_KEYS;
    pf::set_dlg_item_text(dialog, control_id, known ? key_name_table[static_cast<std::size_t>(scan_code)].data() : "NULL");
}

int kbd_active() { return state().device ? 1 : 0; }
