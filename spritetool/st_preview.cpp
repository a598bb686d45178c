#include "spritetool/st_preview.h"

#include <cstring>
#include <vector>

#include "media/filebox_run.h"
#include "media/le_bytes.h"
#include "media/msg.h"
#include "media/pic_file.h"
#include "media/sprbox.h"
#include "media/surf.h"
#include "platform/commdlg.h"
#include "platform/cp949.h"
#include "platform/dlg.h"
#include "platform/wnd.h"
#include "spritetool/st_image.h"
#include "spritetool/st_lzss.h"
#include "spritetool/st_spr.h"
#include "spritetool/st_surf.h"

std::string st_start_folder;

namespace {

using SurfaceMaker = pf::SurfaceRef (*)(pf::DdDisplay*, int, int);

// The file's bytes when they start with the magic. A wrong magic beeps when asked to.
bool read_with_magic(const char* path, const char* magic, bool beep, std::vector<std::uint8_t>& bytes) {
    if (!path || !media::pic_read_whole(path, bytes)) return false;
    const std::size_t n = std::strlen(magic);
    if (bytes.size() >= n && std::memcmp(bytes.data(), magic, n) == 0) return true;
    if (beep) msg_beep();
    return false;
}

// A picture of width x height whose rows follow in r; null for a size the file cannot hold.
pf::SurfaceRef rows_picture(pf::DdDisplay* dd, media::ByteReader& r, std::int32_t width, std::int32_t height,
                            SurfaceMaker make) {
    if (!r.ok() || width <= 0 || height <= 0) return nullptr;
    if (static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) * 2 > r.remaining()) return nullptr;
    pf::SurfaceRef s = make(dd, width, height);
    if (!s || st_read_rows(r, s.get(), width, height) != 1) return nullptr;
    return s;
}

// The rectangle at the reader's position and the rows after it.
pf::SurfaceRef rect_picture(pf::DdDisplay* dd, media::ByteReader& r, SurfaceMaker make) {
    const std::int32_t left = r.i32(), top = r.i32(), right = r.i32(), bottom = r.i32();
    const std::int64_t w = static_cast<std::int64_t>(right) - left, h = static_cast<std::int64_t>(bottom) - top;
    if (w <= 0 || h <= 0 || w > INT32_MAX || h > INT32_MAX) return nullptr;
    return rows_picture(dd, r, static_cast<std::int32_t>(w), static_cast<std::int32_t>(h), make);
}

}  // namespace

pf::SurfaceRef st_preview_gcu(pf::DdDisplay* dd, const char* path) {
    std::vector<std::uint8_t> bytes;
    if (!read_with_magic(path, "MC1.00", false, bytes)) return nullptr;
    media::ByteReader flag(bytes);
    flag.skip(10);
    if (flag.i32() == 0) return nullptr;
    media::ByteReader rect(bytes);
    rect.seek(22);
    const std::int32_t left = rect.i32(), top = rect.i32(), right = rect.i32(), bottom = rect.i32();
    rect.skip(4);
    const std::int64_t w = static_cast<std::int64_t>(right) - left, h = static_cast<std::int64_t>(bottom) - top;
    if (w <= 0 || h <= 0 || w > INT32_MAX || h > INT32_MAX) return nullptr;
    return rows_picture(dd, rect, static_cast<std::int32_t>(w), static_cast<std::int32_t>(h), st_create_surface_sys);
}

pf::SurfaceRef st_preview_mne(pf::DdDisplay* dd, const char* path) {
    std::vector<std::uint8_t> bytes;
    if (!read_with_magic(path, "MNE1.0", true, bytes)) return nullptr;
    media::ByteReader r(bytes);
    r.skip(6);
    const std::int32_t at = r.i32();
    if (!r.ok() || at < 0 || !r.seek(static_cast<std::size_t>(at))) return nullptr;
    return rect_picture(dd, r, st_create_surface_sys);
}

pf::SurfaceRef st_preview_mnu(pf::DdDisplay* dd, const char* path) {
    std::vector<std::uint8_t> bytes;
    if (!read_with_magic(path, "MENU1.0", true, bytes)) return nullptr;
    media::ByteReader r(bytes);
    r.skip(7);
    const std::int32_t at = r.i32();
    if (!r.ok() || at < 0 || !r.seek(static_cast<std::size_t>(at))) return nullptr;
    const std::int32_t width = r.i32(), height = r.i32();
    const std::uint32_t packed_len = r.u32();
    const std::uint8_t* packed = r.take(packed_len);
    if (!packed || width <= 0 || height <= 0) return nullptr;
    const std::uint64_t out_bytes = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) * 2;
    if (out_bytes > st_lzss_max_unpacked(packed_len)) return nullptr;
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(out_bytes));
    if (st_lzss_decode(rows, std::span<const std::uint8_t>(packed, packed_len)) != static_cast<std::int64_t>(out_bytes))
        return nullptr;
    media::ByteReader pixels(rows);
    return rows_picture(dd, pixels, width, height, st_create_surface);
}

pf::SurfaceRef st_preview_spr(pf::DdDisplay* dd, const char* path) {
    std::vector<std::uint8_t> bytes;
    if (!read_with_magic(path, "SPR1.00", true, bytes)) return nullptr;
    media::ByteReader r(bytes);
    r.skip(7);
    const std::int32_t at = r.i32();
    if (!r.ok() || at < 0 || !r.seek(static_cast<std::size_t>(at))) return nullptr;
    const std::int32_t width = r.i32(), height = r.i32();
    return rows_picture(dd, r, width, height, st_create_surface);
}

pf::SurfaceRef st_preview_load(pf::DdDisplay* dd, const char* path) {
    switch (st_file_type(path)) {
    case ST_TYPE_PCX:
    case ST_TYPE_BMP:
    case ST_TYPE_16I: return st_load_image(dd, path);
    case ST_TYPE_GCU: return st_preview_gcu(dd, path);
    case ST_TYPE_MNE: return st_preview_mne(dd, path);
    case ST_TYPE_MNU: return st_preview_mnu(dd, path);
    case ST_TYPE_SPR: return st_preview_spr(dd, path);
    default: return nullptr;
    }
}

// ---- the preview of a running box

namespace {

// What the tool keeps beside the shared preview of the media library's box.
struct Preview {
    std::string last_path;
    pf::Point size;  // of the picture previewed last
};
Preview preview;

pf::Hwnd box_window(pf::Hwnd hook) {
    const pf::Hwnd parent = pf::get_parent(hook);
    return parent ? parent : hook;
}

// The picture stretched over the preview, or "Non" on black; converted once for a 555
// display, since repaints show the same preview again.
void draw_into_preview(pf::DdSurface* picture) {
    pf::DdSurface* shown = sprbox_preview().picture.get();
    surf_clear(shown);
    if (!picture || !surf_blt(shown, nullptr, picture, nullptr, 0)) st_text(shown, 0, 0, "Non", pf::rgb(255, 255, 0));
    st_convert_555(shown);
}

}  // namespace

int st_preview_init(pf::Hwnd hook) {
    preview = Preview{};
    sprbox_preview_free();
    SprBoxPreview& p = sprbox_preview();
    p.rect = sprbox_preview_rect(hook);
    const pf::Hwnd box = box_window(hook);
    p.dd = surf_create_dd_last(box);
    if (p.dd) p.primary = surf_create_primary(p.dd.get());
    if (p.primary) p.picture = st_create_surface(p.dd.get(), kSprBoxPreviewW, kSprBoxPreviewH);
    if (p.picture) p.clipper = surf_create_clipper(box, p.dd.get(), p.primary.get());
    if (!p.clipper) {
        sprbox_preview_free();
        return 0;
    }
    st_probe_display_format(p.picture.get());
    return 1;
}

void st_preview_file(pf::Hwnd hook, const char* path) {
    if (!sprbox_preview().picture || !path) return;
    if (path == preview.last_path) {
        sprbox_preview_paint(hook);
        return;
    }
    preview.size = pf::Point{0, 0};
    pf::SurfaceRef picture = st_preview_load(sprbox_preview().dd.get(), path);
    if (picture) preview.size = pf::Point{picture->width(), picture->height()};
    draw_into_preview(picture.get());
    preview.last_path = path;
    sprbox_preview_paint(hook);
}

pf::Point st_preview_size() { return preview.size; }

std::intptr_t st_preview_hook_proc(pf::Hwnd hook, std::uint32_t msg, pf::Wparam, pf::Lparam lp) {
    switch (msg) {
    case pf::WM_INITDIALOG: st_preview_init(hook); return 0;
    case pf::WM_NOTIFY: {
        const auto* n = reinterpret_cast<const pf::NmHdr*>(lp);
        std::string path;
        if (n && n->code == pf::CDN_SELCHANGE && filebox_selected_path(hook, &path)) {
            st_preview_file(hook, path.c_str());
            pf::set_dlg_item_int(hook, ST_BOX_WIDTH_FIELD, preview.size.x);
            pf::set_dlg_item_int(hook, ST_BOX_HEIGHT_FIELD, preview.size.y);
        }
        return 0;
    }
    case pf::WM_PAINT:
        sprbox_preview_paint(hook);
        pf::validate_window(hook);
        return 1;
    case pf::WM_DESTROY:
        sprbox_preview_free();
        preview = Preview{};
        return 0;
    default: return 0;
    }
}

// ---- the boxes

namespace {

const FileBoxKind kImageKind{"Image files(*.pcx;*.bmp;*.16i;)\0*.pcx;*.bmp;*.16i;\0\0", "이미지화일 - 선택", "IMG",
                             &st_preview_hook_proc};
const FileBoxKind kSprKind{"Sprite화일(*.spr;)\0*.spr;\0\0", "Sprite화일 - 선택", "SPR", &st_preview_hook_proc};

int run_box(pf::Hwnd owner, char* path_buf, char* folder_buf, int template_id, const FileBoxKind& kind) {
    std::string folder = folder_buf ? pf::cp949_cut(std::string(folder_buf, strnlen(folder_buf, ST_FOLDER_BYTES)),
                                                    ST_FOLDER_BYTES - 1)
                                    : std::string();
    const char* back_to = st_start_folder.empty() ? nullptr : st_start_folder.c_str();
    const int chosen = filebox_run(owner, path_buf, back_to, template_id, folder, kind);
    sprbox_preview_free();
    preview = Preview{};
    if (chosen && folder_buf) {
        std::memset(folder_buf, 0, ST_FOLDER_BYTES);
        const std::string path(path_buf);
        const std::size_t cut = path.find_last_of('\\');
        if (cut != std::string::npos)
            pf::cp949_copy_cut(folder_buf, ST_FOLDER_BYTES, std::string_view(path).substr(0, cut));
    }
    return chosen;
}

}  // namespace

int st_image_open_box(pf::Hwnd owner, char* path_buf, char* folder_buf) {
    return run_box(owner, path_buf, folder_buf, ST_IMAGE_BOX_TEMPLATE, kImageKind);
}

int st_spr_open_box(pf::Hwnd owner, char* path_buf, char* folder_buf) {
    return run_box(owner, path_buf, folder_buf, ST_SPR_BOX_TEMPLATE, kSprKind);
}
