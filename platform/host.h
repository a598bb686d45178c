// The host turns the platform model into a real screen, speakers and input (sdl), or
// keeps it in memory for tests (headless). The model calls the host only through this.
#pragma once
#include <cstdint>
#include <memory>

namespace pf {

class Host {
public:
    virtual ~Host() = default;
    // True for the headless host: virtual clock, responders, no real devices.
    virtual bool is_headless() const = 0;
    // Called by every message pump and wait of the interface thread, with nothing held:
    // the host draws the model and turns waiting input into model calls here.
    virtual void pump() {}
    // True when the host posts the character messages of typed keys itself (from the
    // keyboard layout and the input method), so translating key-downs would double them.
    virtual bool types_characters() const { return false; }
    // The longest a waiting interface thread sleeps between pumps, in milliseconds, when no
    // timer falls due sooner (a host that sees nothing happening lets it sleep longer).
    virtual unsigned wait_slice_ms() const { return 10; }
    // A beep of the given kind was made (the model records it first). The sdl host plays a
    // short tone; others stay silent.
    virtual void beep(std::uint32_t kind) { (void)kind; }
};

// The current host. Before any host is installed this is a headless host.
Host& host();

// Installs a host (replacing the current one) and returns it.
Host& host_install(std::unique_ptr<Host> h);

// Installs a fresh headless host and puts the clock on virtual time at 0.
Host& host_install_headless();

}  // namespace pf
