#include "spritetool/st_install.h"

#include "platform/file.h"
#include "spritetool/st_frame.h"
#include "spritetool/st_fx.h"
#include "spritetool/st_hooks.h"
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

int snd_start(pf::Hwnd window, int x, int y, int near_range, int far_range) {
    return st_snd_start(window, x, y, near_range, far_range);
}

}  // namespace

void st_install_tool_hooks() {
    st_start_folder = pf::file_current_folder();
    StHooks& h = st_hooks();
    h.image_open_box = &st_image_open_box;
    h.spr_open_box = &st_spr_open_box;
    h.load_image = &st_load_image;
    h.draw_layer = &draw_frame_layer;
    h.wav_box = &wav_box;
    h.snd_start = &snd_start;
    h.snd_stop = &st_snd_stop;
    h.init_effect_tables = &st_init_effect_tables;
}
