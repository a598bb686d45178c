#include "platform/sdl/sdl_internal.h"

namespace pf {

void sdl_draw_model(SdlHost::Impl& impl) { (void)impl; }

}  // namespace pf
