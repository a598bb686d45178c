#include "platform/headless/headless_host.h"

#include "platform/clock.h"

namespace pf {

HeadlessHost::HeadlessHost() { clock_set_virtual(true, 0); }

}  // namespace pf
