// Puts the sprite tool's own picture readers, open boxes, layer effects and sound into the
// program's seams (st_hooks.h); the program's entry calls it once before the tool starts.
#pragma once

// Puts back st_tool_hooks() (st_image_open_box, st_spr_open_box, st_load_image, the effect
// drawing of st_draw_layer, st_wavbox_open (template 127), st_snd_start, st_snd_stop and
// st_init_effect_tables), and takes the working folder as the tool's start folder.
void st_install_tool_hooks();
