#include "spritetool/st_hooks.h"

#include <algorithm>
#include <cstring>

#include "media/bmp.h"
#include "media/snd.h"
#include "platform/commdlg.h"
#include "spritetool/st_frame.h"

namespace {

void copy_out(char* dst, std::size_t capacity, const std::string& s) {
    const std::size_t n = std::min(s.size(), capacity - 1);
    std::memcpy(dst, s.data(), n);
    dst[n] = 0;
}

std::string folder_of(const std::string& path) {
    const auto cut = path.find_last_of("/\\");
    return cut == std::string::npos ? std::string() : path.substr(0, cut);
}

int plain_open(pf::Hwnd owner, char* path, char* folder, const char* filter, const char* title) {
    pf::FileBoxRequest r;
    r.owner = owner;
    r.title = title;
    r.filter = filter;
    r.initial_folder = folder ? folder : "";
    r.flags = pf::OFN_EXPLORER | pf::OFN_FILEMUSTEXIST | pf::OFN_HIDEREADONLY;
    const pf::FileBoxResult res = pf::open_file_box(r);
    if (!res.ok || res.path.empty()) return 0;
    copy_out(path, 500, res.path);
    if (folder) copy_out(folder, 260, folder_of(res.path));
    return 1;
}

int default_image_box(pf::Hwnd owner, char* path, char* folder) {
    return plain_open(owner, path, folder, "그림화일 (*.PCX;*.BMP;*.16I)\0*.pcx;*.bmp;*.16i\0\0", "그림화일 열기");
}

int default_spr_box(pf::Hwnd owner, char* path, char* folder) {
    return plain_open(owner, path, folder, "sprite화일 *.SPR\0*.spr\0\0", "sprite화일 열기");
}

pf::SurfaceRef default_load(pf::DdDisplay* dd, const char* path) { return bmp_load_surface(dd, path); }

void default_draw_layer(pf::DdSurface* dest, const StFrame& frame, int overlay) {
    const StLayer& l = overlay ? frame.overlay : frame.base;
    pf::DdSurface* src = l.picture.get();
    if (!dest || !src) return;
    pf::Rect s{0, 0, src->width(), src->height()};
    int x = l.rect.left, y = l.rect.top;
    if (x < 0) { s.left = -x; x = 0; }
    if (y < 0) { s.top = -y; y = 0; }
    s.right = std::min(s.right, s.left + dest->width() - x);
    s.bottom = std::min(s.bottom, s.top + dest->height() - y);
    if (s.right <= s.left || s.bottom <= s.top) return;
    const std::uint32_t key = l.opaque ? pf::DDBLTFAST_NOCOLORKEY : pf::DDBLTFAST_SRCCOLORKEY;
    dest->blt_fast(x, y, src, &s, key | pf::DDBLTFAST_WAIT);
}

int default_wav_box(pf::Hwnd owner, char* path, const char* folder) {
    std::string f = folder ? folder : "";
    std::string buf(260, '\0');
    copy_out(buf.data(), buf.size(), f);
    return plain_open(owner, path, buf.data(), "WAV화일 *.WAV\0*.wav\0\0", "WAV화일 선택");
}

int default_snd_start(pf::Hwnd w, int x, int y, int near_range, int far_range) {
    return snd_start(w, x, y, near_range, far_range);
}

void default_snd_stop() { snd_stop(); }

}  // namespace

StHooks& st_hooks() {
    static StHooks h = [] {
        StHooks d;
        d.image_open_box = &default_image_box;
        d.spr_open_box = &default_spr_box;
        d.load_image = &default_load;
        d.draw_layer = &default_draw_layer;
        d.wav_box = &default_wav_box;
        d.snd_start = &default_snd_start;
        d.snd_stop = &default_snd_stop;
        d.init_effect_tables = [] {};
        return d;
    }();
    return h;
}
