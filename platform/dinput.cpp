#include "platform/dinput.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <vector>

#include "platform/clock.h"
#include "platform/thread.h"

namespace pf {

// One device; guarded by the hub's mutex.
struct InputDeviceState {
    bool keyboard = false;
    unsigned flags = 0;
    Hwnd window = 0;
    bool acquired = false;
    bool lost = false;
    // Keyboard.
    std::uint32_t buffer_size = 0;
    std::deque<KeyEvent> events;
    bool overflowed = false;
    // Mouse.
    MouseState motion;
    // The button states the mouse went through since the last read, oldest first: a
    // press let go before the reader came still reaches it, one state a read.
    std::deque<std::array<std::uint8_t, 4>> button_steps;
    std::function<void()> notify;
};

namespace {

// More button changes than this between two reads keep only the newest ones.
constexpr std::size_t kMaxButtonSteps = 64;

// What the person holds and every device there is.
struct InputHub {
    std::mutex mutex;
    std::vector<InputDeviceState*> devices;
    std::array<std::uint8_t, 256> keys{};
    std::array<std::uint8_t, 4> buttons{};
    std::uint32_t sequence = 0;
};

InputHub& hub() {
    static InputHub h;
    return h;
}

bool one_of_each_pair(unsigned flags) {
    const bool excl = flags & INPUT_COOP_EXCLUSIVE, nonexcl = flags & INPUT_COOP_NONEXCLUSIVE;
    const bool fg = flags & INPUT_COOP_FOREGROUND, bg = flags & INPUT_COOP_BACKGROUND;
    return excl != nonexcl && fg != bg;
}

// Why a read fails, or INPUT_OK.
int readable(const InputDeviceState& s) {
    if (s.lost) return DIERR_INPUTLOST;
    if (!s.acquired) return INPUT_ERR_NOT_ACQUIRED;
    return INPUT_OK;
}

// Applies a mouse change to every acquired mouse, then calls their notifications with the
// mutex released (a notification may read the device at once).
template <typename Change>
void change_mice(Change change) {
    std::vector<std::function<void()>> to_notify;
    {
        InputHub& h = hub();
        std::lock_guard lock(h.mutex);
        change(h);
        for (InputDeviceState* d : h.devices) {
            if (d->keyboard || !d->acquired) continue;
            if (d->notify) to_notify.push_back(d->notify);
        }
    }
    for (auto& n : to_notify) n();
}

}  // namespace

InputDevice::InputDevice(bool keyboard) : state_(std::make_unique<InputDeviceState>()) {
    state_->keyboard = keyboard;
    InputHub& h = hub();
    std::lock_guard lock(h.mutex);
    h.devices.push_back(state_.get());
}

InputDevice::~InputDevice() {
    InputHub& h = hub();
    std::lock_guard lock(h.mutex);
    h.devices.erase(std::remove(h.devices.begin(), h.devices.end(), state_.get()), h.devices.end());
}

int InputDevice::set_cooperative_level(Hwnd window, unsigned flags) {
    if (!one_of_each_pair(flags)) return INPUT_ERR_INVALID_PARAM;
    std::lock_guard lock(hub().mutex);
    state_->flags = flags;
    state_->window = window;
    return INPUT_OK;
}

unsigned InputDevice::cooperative_flags() const {
    std::lock_guard lock(hub().mutex);
    return state_->flags;
}

Hwnd InputDevice::cooperative_window() const {
    std::lock_guard lock(hub().mutex);
    return state_->window;
}

int InputDevice::acquire() {
    std::lock_guard lock(hub().mutex);
    if (!state_->acquired) {
        state_->acquired = true;
        state_->lost = false;
        state_->motion = MouseState{};
        state_->button_steps.clear();
    }
    return INPUT_OK;
}

int InputDevice::unacquire() {
    std::lock_guard lock(hub().mutex);
    state_->acquired = false;
    state_->lost = false;
    state_->events.clear();
    state_->overflowed = false;
    state_->motion = MouseState{};
    state_->button_steps.clear();
    return INPUT_OK;
}

bool InputDevice::acquired() const {
    std::lock_guard lock(hub().mutex);
    return state_->acquired;
}

KeyboardDevice::KeyboardDevice() : InputDevice(true) {}

int KeyboardDevice::set_buffer_size(std::uint32_t events) {
    std::lock_guard lock(hub().mutex);
    if (state_->acquired) return INPUT_ERR_ACQUIRED;
    state_->buffer_size = events;
    return INPUT_OK;
}

std::uint32_t KeyboardDevice::buffer_size() const {
    std::lock_guard lock(hub().mutex);
    return state_->buffer_size;
}

int KeyboardDevice::get_data(KeyEvent* out, std::uint32_t* count, bool peek) {
    std::lock_guard lock(hub().mutex);
    const std::uint32_t room = *count;
    *count = 0;
    InputDeviceState& s = *state_;
    if (int r = readable(s); r != INPUT_OK) return r;
    if (s.buffer_size == 0) return INPUT_ERR_NOT_BUFFERED;
    const std::uint32_t n = std::min<std::uint32_t>(room, static_cast<std::uint32_t>(s.events.size()));
    if (out) std::copy_n(s.events.begin(), n, out);
    *count = n;
    if (peek) return s.overflowed ? INPUT_BUFFER_OVERFLOW : INPUT_OK;
    s.events.erase(s.events.begin(), s.events.begin() + n);
    const bool overflowed = s.overflowed;
    s.overflowed = false;
    return overflowed ? INPUT_BUFFER_OVERFLOW : INPUT_OK;
}

int KeyboardDevice::get_state(std::array<std::uint8_t, 256>* keys) {
    InputHub& h = hub();
    std::lock_guard lock(h.mutex);
    keys->fill(0);
    if (int r = readable(*state_); r != INPUT_OK) return r;
    *keys = h.keys;
    return INPUT_OK;
}

MouseDevice::MouseDevice() : InputDevice(false) {}

int MouseDevice::get_state(MouseState* out) {
    std::function<void()> notify_again;
    {
        InputHub& h = hub();
        std::lock_guard lock(h.mutex);
        *out = MouseState{};
        InputDeviceState& s = *state_;
        if (int r = readable(s); r != INPUT_OK) return r;
        *out = s.motion;
        s.motion = MouseState{};
        if (s.button_steps.empty()) {
            out->buttons = h.buttons;
            return INPUT_OK;
        }
        out->buttons = s.button_steps.front();
        s.button_steps.pop_front();
        // The reader waits for the notification before it reads again, and the changes
        // still held back were all signalled before this read.
        if (!s.button_steps.empty()) notify_again = s.notify;
    }
    if (notify_again) notify_again();
    return INPUT_OK;
}

int MouseDevice::set_event_notification(std::function<void()> notify) {
    std::lock_guard lock(hub().mutex);
    if (state_->acquired) return INPUT_ERR_ACQUIRED;
    state_->notify = std::move(notify);
    return INPUT_OK;
}

int MouseDevice::set_event_notification(Event* event) {
    if (!event) return set_event_notification(std::function<void()>{});
    return set_event_notification([event] { event->set(); });
}

void input_key(std::uint8_t scan_code, bool down) {
    const std::uint32_t now = tick_count();
    InputHub& h = hub();
    std::lock_guard lock(h.mutex);
    h.keys[scan_code] = down ? INPUT_DOWN : 0;
    const KeyEvent e{scan_code, down ? INPUT_DOWN : 0u, now, ++h.sequence};
    for (InputDeviceState* d : h.devices) {
        if (!d->keyboard || !d->acquired || d->buffer_size == 0) continue;
        if (d->events.size() >= d->buffer_size) {
            d->overflowed = true;  // the newest events are the ones lost
            continue;
        }
        d->events.push_back(e);
    }
}

void input_mouse_move(int dx, int dy) {
    if (dx == 0 && dy == 0) return;
    change_mice([&](InputHub& h) {
        for (InputDeviceState* d : h.devices) {
            if (d->keyboard || !d->acquired) continue;
            d->motion.dx += dx;
            d->motion.dy += dy;
        }
    });
}

void input_mouse_move_to(int x, int y, int dx, int dy) {
    change_mice([&](InputHub& h) {
        for (InputDeviceState* d : h.devices) {
            if (d->keyboard || !d->acquired) continue;
            d->motion.dx += dx;
            d->motion.dy += dy;
            d->motion.placed = true;
            d->motion.x = x;
            d->motion.y = y;
        }
    });
}

void input_mouse_wheel(int dz) {
    if (dz == 0) return;
    change_mice([&](InputHub& h) {
        for (InputDeviceState* d : h.devices)
            if (!d->keyboard && d->acquired) d->motion.dz += dz;
    });
}

void input_mouse_button(int button, bool down) {
    if (button < 0 || button >= 4) return;
    change_mice([&](InputHub& h) {
        std::uint8_t& held = h.buttons[static_cast<std::size_t>(button)];
        const std::uint8_t now = down ? INPUT_DOWN : 0;
        if (held == now) return;
        held = now;
        for (InputDeviceState* d : h.devices) {
            if (d->keyboard || !d->acquired) continue;
            if (d->button_steps.size() >= kMaxButtonSteps) d->button_steps.pop_front();
            d->button_steps.push_back(h.buttons);
        }
    });
}

bool input_button_is_down(int button) {
    if (button < 0 || button >= 4) return false;
    InputHub& h = hub();
    std::lock_guard lock(h.mutex);
    return h.buttons[static_cast<std::size_t>(button)] != 0;
}

void input_lose_focus() {
    InputHub& h = hub();
    std::lock_guard lock(h.mutex);
    h.keys.fill(0);
    h.buttons.fill(0);
    for (InputDeviceState* d : h.devices) {
        if (!d->acquired) continue;
        d->acquired = false;
        d->lost = true;
        d->events.clear();
        d->overflowed = false;
        d->motion = MouseState{};
        d->button_steps.clear();
    }
}

void input_regain_focus() {
    std::vector<std::function<void()>> to_notify;
    {
        InputHub& h = hub();
        std::lock_guard lock(h.mutex);
        for (InputDeviceState* d : h.devices)
            if (!d->keyboard && d->lost && d->notify) to_notify.push_back(d->notify);
    }
    for (auto& n : to_notify) n();
}

std::uint8_t input_scan_code_from_hid(int usage) {
    // Letters A..Z are usages 4..29; digits 1..9, 0 are 30..39.
    static constexpr std::array<std::uint8_t, 26> letters{
        SC_A, SC_B, SC_C, SC_D, SC_E, SC_F, SC_G, SC_H, SC_I, SC_J, SC_K, SC_L, SC_M,
        SC_N, SC_O, SC_P, SC_Q, SC_R, SC_S, SC_T, SC_U, SC_V, SC_W, SC_X, SC_Y, SC_Z};
    if (usage >= 4 && usage <= 29) return letters[static_cast<std::size_t>(usage - 4)];
    if (usage >= 30 && usage <= 39) return static_cast<std::uint8_t>(SC_1 + (usage - 30));
    if (usage >= 58 && usage <= 67) return static_cast<std::uint8_t>(SC_F1 + (usage - 58));
    struct Pair {
        int usage;
        std::uint8_t code;
    };
    static constexpr Pair others[] = {
        {40, SC_RETURN},     {41, SC_ESCAPE},      {42, SC_BACKSPACE},  {43, SC_TAB},        {44, SC_SPACE},
        {45, SC_MINUS},      {46, SC_EQUALS},      {47, SC_LBRACKET},   {48, SC_RBRACKET},   {49, SC_BACKSLASH},
        {50, SC_BACKSLASH},  {51, SC_SEMICOLON},   {52, SC_APOSTROPHE}, {53, SC_GRAVE},      {54, SC_COMMA},
        {55, SC_PERIOD},     {56, SC_SLASH},       {57, SC_CAPSLOCK},   {68, SC_F11},        {69, SC_F12},
        {70, SC_PRINTSCREEN}, {71, SC_SCROLLLOCK}, {72, SC_PAUSE},      {73, SC_INSERT},     {74, SC_HOME},
        {75, SC_PAGEUP},     {76, SC_DELETE},      {77, SC_END},        {78, SC_PAGEDOWN},   {79, SC_RIGHT},
        {80, SC_LEFT},       {81, SC_DOWN},        {82, SC_UP},         {83, SC_NUMLOCK},    {84, SC_DIVIDE},
        {85, SC_MULTIPLY},   {86, SC_SUBTRACT},    {87, SC_ADD},        {88, SC_NUMPADENTER}, {89, SC_NUMPAD1},
        {90, SC_NUMPAD2},    {91, SC_NUMPAD3},     {92, SC_NUMPAD4},    {93, SC_NUMPAD5},    {94, SC_NUMPAD6},
        {95, SC_NUMPAD7},    {96, SC_NUMPAD8},     {97, SC_NUMPAD9},    {98, SC_NUMPAD0},    {99, SC_DECIMAL},
        {101, SC_APPS},      {224, SC_LCONTROL},   {225, SC_LSHIFT},    {226, SC_LALT},      {227, SC_LWIN},
        {228, SC_RCONTROL},  {229, SC_RSHIFT},     {230, SC_RALT},      {231, SC_RWIN},
    };
    for (const Pair& p : others)
        if (p.usage == usage) return p.code;
    return 0;
}

}  // namespace pf
