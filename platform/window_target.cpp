#include "platform/window_target.h"

namespace pf {

WindowTargetHooks& window_target_hooks() {
    static WindowTargetHooks hooks;
    return hooks;
}

}  // namespace pf
