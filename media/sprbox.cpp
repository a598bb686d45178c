#include "media/sprbox.h"

#include "media/filebox_run.h"
#include "media/sprite.h"
#include "media/surf.h"
#include "platform/commdlg.h"
#include "platform/wnd.h"

namespace {

// What the sprite box keeps beside the shared preview while it runs.
struct SprBoxState {
    std::string last_path;
    bool display_565 = true;
};

std::string last_folder;
SprBoxState box_state;
SprBoxPreview shared_preview;

// The box's own window: the hook is its child.
pf::Hwnd box_window(pf::Hwnd hook) {
    const pf::Hwnd parent = pf::get_parent(hook);
    return parent ? parent : hook;
}

void release_preview() {
    sprbox_preview_free();
    box_state = SprBoxState{};
}

bool make_preview(pf::Hwnd hook) {
    SprBoxPreview& preview = sprbox_preview();
    const pf::Hwnd box = box_window(hook);
    preview.dd = surf_create_dd_last(box);
    if (!preview.dd) return false;
    preview.primary = surf_create_primary(preview.dd.get());
    if (!preview.primary) return false;
    preview.picture = surf_create_offscreen(preview.dd.get(), kSprBoxPreviewW, kSprBoxPreviewH);
    if (!preview.picture) return false;
    preview.clipper = surf_create_clipper(box, preview.dd.get(), preview.primary.get());
    if (!preview.clipper) return false;
    // An off-screen surface comes uncleared; an empty preview is black.
    surf_clear(preview.picture.get());
    box_state.display_565 = (surf_probe_pixel(preview.picture.get(), pf::rgb(255, 255, 255)) & 0x8000) != 0;
    return true;
}

// The first frame stretched over the whole preview, or black when it cannot be had.
void draw_first_frame(const std::string& path) {
    SprBoxPreview& preview = sprbox_preview();
    pf::SurfaceRef frame = sprbox_load_first_frame(preview.dd.get(), path.c_str());
    if (!frame || !surf_blt(preview.picture.get(), nullptr, frame.get(), nullptr, 0)) surf_clear(preview.picture.get());
    if (!box_state.display_565) surf_to555(preview.picture.get());
}

void update_preview(pf::Hwnd hook, const std::string& path) {
    if (!sprbox_preview().picture) return;
    if (sprbox_is_spr(path.c_str())) {
        if (path == box_state.last_path) {
            sprbox_preview_paint(hook);
            return;
        }
        draw_first_frame(path);
    }
    box_state.last_path = path;
    sprbox_preview_paint(hook);
}

std::intptr_t sprbox_hook(pf::Hwnd hook, std::uint32_t msg, pf::Wparam, pf::Lparam lp) {
    switch (msg) {
    case pf::WM_INITDIALOG:
        release_preview();
        sprbox_preview().rect = sprbox_preview_rect(hook);
        if (!make_preview(hook)) release_preview();
        return 0;
    case pf::WM_NOTIFY: {
        const auto* n = reinterpret_cast<const pf::NmHdr*>(lp);
        std::string path;
        if (n && n->code == pf::CDN_SELCHANGE && filebox_selected_path(hook, &path)) update_preview(hook, path);
        return 0;
    }
    case pf::WM_PAINT:
        sprbox_preview_paint(hook);
        pf::validate_window(hook);
        return 1;
    case pf::WM_DESTROY:
        release_preview();
        return 0;
    default:
        return 0;
    }
}

const FileBoxKind kSprKind{"Sprite화일(*.spr;)\0*.spr;\0\0", "Sprite화일 - 선택", "SPR", &sprbox_hook};

}  // namespace

SprBoxPreview& sprbox_preview() { return shared_preview; }

pf::Rect sprbox_preview_rect(pf::Hwnd box) {
    const pf::Rect w = pf::get_window_rect(box);
    const int x = w.left + kSprBoxPreviewAt.x, y = w.top + kSprBoxPreviewAt.y;
    return pf::Rect{x, y, x + kSprBoxPreviewW, y + kSprBoxPreviewH};
}

void sprbox_preview_paint(pf::Hwnd box) {
    SprBoxPreview& p = sprbox_preview();
    if (!p.picture || !p.primary) return;
    p.rect = sprbox_preview_rect(box);
    if (surf_blt(p.primary.get(), &p.rect, p.picture.get(), nullptr, 0)) return;
    p.primary->restore();
    surf_blt(p.primary.get(), &p.rect, p.picture.get(), nullptr, 0);
}

void sprbox_preview_free() {
    SprBoxPreview& p = sprbox_preview();
    // The picture and the clipper go before the primary surface and the display they belong to.
    p.picture.reset();
    p.clipper.reset();
    p.primary.reset();
    p.dd.reset();
}

int sprbox_open(pf::Hwnd owner, char* path_buf, const char* initial_folder, std::uintptr_t, int template_id) {
    return filebox_run(owner, path_buf, initial_folder, template_id, last_folder, kSprKind);
}

pf::SurfaceRef sprbox_load_first_frame(pf::DdDisplay* dd, const char* path) {
    return spr_load_first_frame(dd, path, &surf_create_offscreen);
}

int sprbox_is_spr(const char* path) { return filebox_has_extension(path, ".SPR") ? 1 : 0; }

const std::string& sprbox_last_folder() { return last_folder; }
