#include "platform/host.h"

#include "platform/headless/headless_host.h"

namespace pf {
namespace {
std::unique_ptr<Host>& current() {
    static std::unique_ptr<Host> h;
    return h;
}
}  // namespace

Host& host() {
    auto& h = current();
    if (!h) h = std::make_unique<HeadlessHost>();
    return *h;
}

Host& host_install(std::unique_ptr<Host> h) {
    current() = std::move(h);
    return *current();
}

Host& host_install_headless() { return host_install(std::make_unique<HeadlessHost>()); }

}  // namespace pf
