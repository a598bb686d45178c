// The headless host: no display, no sound card; the clock is virtual.
#pragma once
#include "platform/host.h"

namespace pf {

class HeadlessHost : public Host {
public:
    HeadlessHost();
    bool is_headless() const override { return true; }
};

}  // namespace pf
