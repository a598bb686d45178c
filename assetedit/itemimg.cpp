#include "assetedit/itemimg.h"

#include "assetedit/picwnd.h"
#include "platform/msg.h"
#include "platform/wnd.h"
#include "registry/itemmk.h"
#include "shell/app_state.h"
#include "shell/childwnd.h"
#include "shell/edu.h"
#include "shell/pbox.h"
#include "shell/ret.h"
#include "shell/toolbar.h"

namespace {

PicWindow item_pic;
bool closing = false;  // the window is closing and closes the item editor on its way

int cut_band() {
    int w = 0, h = 0;
    pf::SurfaceRef piece = picwnd_cut_band(item_pic, &w, &h);
    if (!piece) return 0;
    itemmk_set_picture(item_pic.window, piece.get(), w, h);
    return 1;
}

void load_picture() {
    char name[kFileNameBufSize] = {};
    if (pbox_open(item_pic.window, name, "이미지화일 *.BMP\0*.bmp\0\0", "Item 이미지화일 로드", "BMP",
                  childwnd_get_char_dir(), kPreviewBmp))
        itemimg_set_picture(name);
}

pf::Lresult window_proc(pf::Hwnd h, std::uint32_t msg, pf::Wparam wp, pf::Lparam lp) {
    switch (msg) {
        case pf::WM_CREATE:
            toolbar_check_bar3(1, kItemimgToolbarButton);
            return 0;
        case pf::WM_CLOSE:
            if (closing) return 0;  // the editor, closing, asks again
            closing = true;
            toolbar_check_bar3(0, kItemimgToolbarButton);
            ret_save_window(kChildItem, h);
            if (const pf::Hwnd editor = itemmk_get_hwnd()) pf::send_message(editor, pf::WM_CLOSE, 0, 0);
            picwnd_close(item_pic);
            closing = false;
            return pf::def_window_proc(h, msg, wp, lp);
        default:
            if (item_pic.window == h &&
                picwnd_common_message(item_pic, itemmk_get_hwnd(), msg, wp, lp, cut_band, load_picture))
                return 0;
            return pf::def_window_proc(h, msg, wp, lp);
    }
}

}  // namespace

void itemimg_open(pf::Hwnd owner) {
    if (item_pic.window) return;
    const pf::Hwnd w = childwnd_open_item(owner, window_proc, kItemimgMenu, kItemimgCaption);
    if (!w) return;
    picwnd_init(item_pic, w);
    item_pic.band_limit = kItemimgBandLimit;
    itemmk_open(w);
}

pf::Hwnd itemimg_get_hwnd() { return item_pic.window; }

void itemimg_close() {
    if (item_pic.window) pf::post_message(item_pic.window, pf::WM_CLOSE, 0, 0);
}

void itemimg_repaint() {
    if (item_pic.window) pf::send_message(item_pic.window, pf::WM_PAINT, 0, 0);
}

int itemimg_set_picture(const char* path) { return picwnd_set_picture(item_pic, path); }

int itemimg_cut(int left, int top, int right, int bottom) {
    if (!item_pic.window) return 0;
    item_pic.band = {left, top, right, bottom};
    const int cut = cut_band();
    edu_send_paint(item_pic.window);
    return cut;
}

const int* itemimg_band() { return item_pic.band.data(); }
