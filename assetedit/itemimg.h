// The item image window (picture window kind 7, "item.ret"): a BMP shown 1:1 with scroll
// bars, over which a band of at most 72 x 72 pixels is dragged; the band, trimmed to the
// picture's non-transparent pixels, becomes the item editor's picture. The window and the
// item editor (dialog 201) open, minimise, restore and close together.
#pragma once
#include "platform/types.h"

inline constexpr const char* kItemimgCaption = "이미지(images)-Item 에디터용";
constexpr int kItemimgMenu = 151;
constexpr int kItemimgToolbarButton = 40194;
constexpr int kItemimgBandLimit = 72;

// Opens the window and runs the item editor beside it, returning when the editor closes;
// nothing while the window is open.
void itemimg_open(pf::Hwnd owner);
// The window, 0 while it is closed.
pf::Hwnd itemimg_get_hwnd();
// Posts WM_CLOSE to the window when it is open.
void itemimg_close();
// Asks the window to redraw when it is open.
void itemimg_repaint();
// Loads a BMP into the window (band and scroll cleared); 1, or 0 when it does not load.
int itemimg_set_picture(const char* path);
// Cuts the band (picture pixels, both ends included) as a drag released there does; 1
// when a picture went to the item editor.
int itemimg_cut(int left, int top, int right, int bottom);
// The band in picture pixels (left, top, right, bottom); left is MOTION_NO_RECT while none.
const int* itemimg_band();
