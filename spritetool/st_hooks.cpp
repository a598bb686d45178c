#include "spritetool/st_hooks.h"

#include "spritetool/st_frame.h"
#include "spritetool/st_fx.h"
#include "spritetool/st_image.h"
#include "spritetool/st_preview.h"
#include "spritetool/st_snd.h"

namespace {

void draw_frame_layer(pf::DdSurface* dest, const StFrame& frame, int overlay) {
    st_draw_layer(dest, overlay ? frame.overlay : frame.base);
}

int wav_box(pf::Hwnd owner, char* path, const char* folder) {
    return st_wavbox_open(owner, path, folder && *folder ? folder : nullptr, 0, ST_WAVBOX_TEMPLATE);
}

int snd_start_for(pf::Hwnd w, int x, int y, int near_range, int far_range) {
    return st_snd_start(w, x, y, near_range, far_range);
}

}  // namespace

StHooks st_tool_hooks() {
    StHooks d;
    d.image_open_box = &st_image_open_box;
    d.spr_open_box = &st_spr_open_box;
    d.load_image = &st_load_image;
    d.draw_layer = &draw_frame_layer;
    d.wav_box = &wav_box;
    d.snd_start = &snd_start_for;
    d.snd_stop = &st_snd_stop;
    d.init_effect_tables = &st_init_effect_tables;
    return d;
}

StHooks& st_hooks() {
    static StHooks h = st_tool_hooks();
    return h;
}
