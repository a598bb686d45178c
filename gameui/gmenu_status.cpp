#include "gameui/gmenu_status.h"

#include "gameui/gmenu.h"
#include "gameui/status.h"
#include "media/dd.h"
#include "runtime/present.h"

std::int32_t gmenu_open_status(pf::DdDisplay* dd, pf::DdSurface* source) {
    pf::SurfaceRef backdrop = dd_create_offscreen(dd, kGmenuScreenW, kGmenuScreenH);
    if (!backdrop) return -1;
    if (source) backdrop->blt_fast(0, 0, source, nullptr, pf::DDBLTFAST_NOCOLORKEY);
    gmenu_dim_screen(backdrop.get());
    status_screen_run(dd, present_get_primary(), backdrop.get());
    return -1;
}
