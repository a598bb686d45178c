#include "media/mouse.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <system_error>

#include "media/kbd.h"
#include "media/mbox.h"
#include "platform/clock.h"
#include "platform/dinput.h"

pf::CriticalSection pointer_lock;
std::int32_t present_busy = 0;

MouseHooks mouse_hooks{kbd_pump_default, nullptr, nullptr, nullptr};

namespace {

// One button's part of the state.
struct Button {
    bool held = false;
    bool pressed_before = false;  // the first press after mouse_init is never a double
    std::uint32_t last_press = 0;
};

// What pointer_lock guards.
struct Pointer {
    std::int32_t x = MOUSE_SCREEN_W / 2;
    std::int32_t y = MOUSE_SCREEN_H / 2;
    std::int32_t prev_x = MOUSE_SCREEN_W / 2;
    std::int32_t prev_y = MOUSE_SCREEN_H / 2;
    bool moved = false;
    Button left;
    Button right;
    std::int32_t speed = 100;
    std::int32_t factor = 90;
    std::array<MouseEvent, MOUSE_RING> ring{};
    int read = 0;
    int write = 0;
};

// The devices and the thread: the interface thread alone changes these.
struct MouseDevices {
    std::unique_ptr<pf::MouseDevice> device;
    // Shared with the device's notification, so a notification already on its way never
    // signals an event that is gone.
    std::shared_ptr<pf::Event> notify;
    std::unique_ptr<pf::Event> stop;
    pf::Thread thread;
    bool initialised = false;
    pf::Hwnd window = 0;
    int event_pos = 0;
};

Pointer& ptr() {
    static Pointer p;
    return p;
}
MouseDevices& dev() {
    static MouseDevices d;
    return d;
}
std::atomic<int> cursor_on{0};

using Guard = std::lock_guard<pf::CriticalSection>;

int next_index(int i) { return (i + 1) % MOUSE_RING; }

void push_locked(Pointer& p, std::uint8_t code) {
    if (next_index(p.write) == p.read) return;  // full: the waiting events stay
    p.ring[static_cast<std::size_t>(p.write)] = MouseEvent{code, p.x, p.y};
    p.write = next_index(p.write);
}

// Takes the oldest event; false (and *e zero) when none waits.
bool take_locked(Pointer& p, MouseEvent* e) {
    *e = MouseEvent{};
    if (p.read == p.write) return false;
    MouseEvent& slot = p.ring[static_cast<std::size_t>(p.read)];
    *e = slot;
    slot = MouseEvent{};
    p.read = next_index(p.read);
    return true;
}

std::int32_t scaled(std::int32_t raw, std::int32_t factor, std::int32_t limit) {
    const std::int64_t d = static_cast<std::int64_t>(raw) + static_cast<std::int64_t>(raw) * factor / 100;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(d, -limit, limit));
}

// A press queues down or, within the double-click time of the last single press, double.
void button_step(Pointer& p, Button& b, bool down, std::uint8_t down_code, std::uint8_t double_code,
                 std::uint8_t up_code) {
    if (down) {
        if (!b.held) {
            const std::uint32_t now = pf::tick_count();
            if (!b.pressed_before || now - b.last_press > MOUSE_DOUBLE_MS) {
                push_locked(p, down_code);
                b.last_press = now;
                b.pressed_before = true;
            } else {
                push_locked(p, double_code);
            }
        }
        b.held = true;
    } else {
        if (b.held) push_locked(p, up_code);
        b.held = false;
    }
}

pf::Point point_for(const Pointer& p, const MouseEvent& e, bool taken) {
    if (taken && dev().event_pos) return {e.x, e.y};
    return {p.x, p.y};
}

void stop_thread() {
    MouseDevices& d = dev();
    if (d.stop) d.stop->set();
    if (d.thread.joinable()) d.thread.join();
    d.thread = pf::Thread();
    d.stop.reset();
}

}  // namespace

// ---- start and stop

int mouse_init(pf::Hwnd window) {
    MouseDevices& d = dev();
    // A second start must not replace the device under a thread still reading it.
    if (d.device) mouse_shutdown();
    {
        Guard g(pointer_lock);
        ptr().moved = false;
    }
    d.initialised = false;
    d.device = std::make_unique<pf::MouseDevice>();
    if (d.device->set_cooperative_level(window, pf::INPUT_COOP_EXCLUSIVE | pf::INPUT_COOP_FOREGROUND) != pf::INPUT_OK ||
        d.device->acquire() != pf::INPUT_OK) {
        mouse_shutdown();
        return 0;
    }
    mouse_handle();
    d.initialised = true;
    cursor_on.store(1);
    {
        // The buttons start afresh: a press made before this start is no half of a double.
        Guard g(pointer_lock);
        ptr().left = Button{};
        ptr().right = Button{};
    }
    d.window = window;
    d.event_pos = 0;
    return 1;
}

void mouse_shutdown() {
    MouseDevices& d = dev();
    cursor_on.store(0);
    if (d.device && d.notify) {
        d.device->unacquire();
        d.device->set_event_notification(nullptr);
    }
    stop_thread();
    d.notify.reset();
    if (d.device) d.device->unacquire();
    d.device.reset();
    d.initialised = false;
}

int mouse_handle() {
    MouseDevices& d = dev();
    if (!d.device) return 0;
    if (d.notify) return 1;
    d.notify = std::make_shared<pf::Event>(false, false);
    d.stop = std::make_unique<pf::Event>(true, false);
    try {
        pf::Event* notify = d.notify.get();
        pf::Event* stop = d.stop.get();
        d.thread = pf::Thread([notify, stop] { mouse_thread_proc(notify, stop); });
    } catch (const std::system_error&) {
        mouse_handle_stop();
        mbox_show("CreateThread error", "Mouse Error");
        return 0;
    }
    const char* failure = nullptr;
    if (d.device->unacquire() != pf::INPUT_OK) {
        failure = "Unacquire error";
    } else {
        std::shared_ptr<pf::Event> notify = d.notify;
        if (d.device->set_event_notification([notify] { notify->set(); }) != pf::INPUT_OK) {
            d.device->acquire();
            failure = "SetEventNotification error";
        } else if (d.device->acquire() != pf::INPUT_OK) {
            failure = "Acquire error";
        }
    }
    if (failure) {
        mouse_handle_stop();
        mbox_show(failure, "Mouse Error");
        return 0;
    }
    return 1;
}

void mouse_handle_stop() {
    MouseDevices& d = dev();
    if (d.device && d.notify) {
        d.device->unacquire();
        d.device->set_event_notification(nullptr);
        d.device->acquire();
    }
    stop_thread();
    d.notify.reset();
}

void mouse_handle_enable(int flag) {
    if (flag)
        mouse_handle();
    else
        mouse_handle_stop();
}

int mouse_handle_active() { return dev().notify ? 1 : 0; }
int mouse_thread_running() { return dev().thread.joinable() ? 1 : 0; }

void mouse_thread_proc(pf::Event* notify, pf::Event* stop) {
    std::array<pf::Event*, 2> events{stop, notify};
    while (true) {
        if (pf::wait_any(events, pf::kWaitInfinite) != 1) return;
        Guard g(pointer_lock);
        if (!cursor_on.load()) continue;
        std::int32_t moved = 0;
        mouse_poll(&moved);
        if (!present_busy && moved && mouse_hooks.pointer_update_from_thread)
            mouse_hooks.pointer_update_from_thread(ptr().x, ptr().y);
    }
}

// ---- reading

void mouse_poll(std::int32_t* moved) {
    Guard g(pointer_lock);
    if (moved) *moved = 0;
    pf::MouseDevice* device = dev().device.get();
    if (!device) return;
    pf::MouseState raw;
    const int r = device->get_state(&raw);
    if (r != pf::INPUT_OK) {
        if (r == pf::DIERR_INPUTLOST) device->acquire();
        return;
    }
    Pointer& p = ptr();
    if (raw.placed) {
        // On a desktop the pointer stands under the desktop's own pointer, which the person
        // sees and whose speed the desktop sets; the speed factor is for motion alone.
        p.x = std::clamp(raw.x, 0, MOUSE_SCREEN_W - 1);
        p.y = std::clamp(raw.y, 0, MOUSE_SCREEN_H - 1);
    } else {
        p.x = std::clamp(p.x + scaled(raw.dx, p.factor, MOUSE_SCREEN_W / 2), 0, MOUSE_SCREEN_W - 1);
        p.y = std::clamp(p.y + scaled(raw.dy, p.factor, MOUSE_SCREEN_H / 2), 0, MOUSE_SCREEN_H - 1);
    }
    const bool changed = p.x != p.prev_x || p.y != p.prev_y;
    if (changed) p.moved = true;
    if (moved) *moved = changed ? 1 : 0;
    p.prev_x = p.x;
    p.prev_y = p.y;
    const bool left_down = raw.buttons[0] & pf::INPUT_DOWN;
    button_step(p, p.left, left_down, MOUSE_LEFT_DOWN, MOUSE_LEFT_DOUBLE, MOUSE_LEFT_UP);
    if (!left_down && mouse_hooks.maineff_arm_click) mouse_hooks.maineff_arm_click();
    button_step(p, p.right, raw.buttons[1] & pf::INPUT_DOWN, MOUSE_RIGHT_DOWN, MOUSE_RIGHT_DOUBLE, MOUSE_RIGHT_UP);
}

void mouse_cursor_off() { cursor_on.store(0); }
void mouse_cursor_on() { cursor_on.store(1); }
int mouse_cursor_is_on() { return dev().initialised ? cursor_on.load() : 0; }

void mouse_get_pos(pf::Point* out) {
    Guard g(pointer_lock);
    *out = {ptr().x, ptr().y};
}

void mouse_set_pos(pf::Point pt) {
    if (!dev().initialised) return;
    Guard g(pointer_lock);
    Pointer& p = ptr();
    p.x = std::clamp(pt.x, 0, MOUSE_SCREEN_W - 1);
    p.y = std::clamp(pt.y, 0, MOUSE_SCREEN_H - 1);
}

int mouse_moved() {
    Guard g(pointer_lock);
    const bool was = ptr().moved;
    ptr().moved = false;
    return was ? 1 : 0;
}

void mouse_get_event(pf::Point* point, std::int32_t* code, std::int32_t* left_held, std::int32_t* right_held) {
    Guard g(pointer_lock);
    Pointer& p = ptr();
    MouseEvent e;
    const bool taken = take_locked(p, &e);
    *point = point_for(p, e, taken);
    *code = e.code;
    *left_held = taken && p.left.held ? 1 : 0;
    *right_held = taken && p.right.held ? 1 : 0;
}

void mouse_get_state(pf::Point* point, std::int32_t* left_event, std::int32_t* right_event,
                     std::int32_t* left_held, std::int32_t* right_held) {
    Guard g(pointer_lock);
    Pointer& p = ptr();
    MouseEvent e;
    const bool taken = take_locked(p, &e);
    *point = point_for(p, e, taken);
    *left_event = e.code >= MOUSE_LEFT_DOWN && e.code <= MOUSE_LEFT_DOUBLE ? e.code : 0;
    *right_event = e.code >= MOUSE_RIGHT_DOWN && e.code <= MOUSE_RIGHT_DOUBLE ? e.code : 0;
    *left_held = taken && p.left.held ? 1 : 0;
    *right_held = taken && p.right.held ? 1 : 0;
}

void mouse_get_clicks(pf::Point* point, std::int32_t* left, std::int32_t* right) {
    Guard g(pointer_lock);
    Pointer& p = ptr();
    MouseEvent e;
    take_locked(p, &e);
    *point = {p.x, p.y};
    *left = e.code == MOUSE_LEFT_DOWN ? 1 : e.code == MOUSE_LEFT_UP ? 2 : 0;
    *right = e.code == MOUSE_RIGHT_DOWN ? 2 : 0;
}

void mouse_queue_push(std::uint8_t code) {
    Guard g(pointer_lock);
    push_locked(ptr(), code);
}

void mouse_push_left_down() { mouse_queue_push(MOUSE_LEFT_DOWN); }

void mouse_queue_clear() {
    Guard g(pointer_lock);
    Pointer& p = ptr();
    p.ring.fill(MouseEvent{});
    p.read = 0;
    p.write = 0;
}

void mouse_read_clear() {
    Guard g(pointer_lock);
    mouse_poll(nullptr);
    mouse_queue_clear();
}

void mouse_wait_release() {
    while (true) {
        bool held = false;
        {
            Guard g(pointer_lock);
            mouse_poll(nullptr);
            // Without a device nothing could ever let go of a held button.
            held = dev().device && (ptr().left.held || ptr().right.held);
        }
        if (!held) break;
        if (mouse_hooks.app_pump_messages) mouse_hooks.app_pump_messages();
    }
    mouse_read_clear();
}

void mouse_reset() {
    mouse_read_clear();
    mouse_wait_release();
    if (mouse_hooks.panel_release_button) mouse_hooks.panel_release_button();
}

std::int32_t mouse_get_speed() {
    Guard g(pointer_lock);
    return ptr().speed;
}

std::int32_t mouse_default_speed() { return 100; }

void mouse_set_speed(std::int32_t speed) {
    Guard g(pointer_lock);
    ptr().speed = std::clamp(speed, 0, 100);
    ptr().factor = ptr().speed * 90 / 100;
}

int mouse_uses_event_pos() { return dev().event_pos; }
void mouse_use_event_pos(int option) { dev().event_pos = option; }
