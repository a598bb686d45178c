#include "shell/pbox.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <span>
#include <string>

#include "media/bmp.h"
#include "media/dd.h"
#include "media/img16i.h"
#include "media/surf.h"
#include "platform/commdlg.h"
#include "platform/cp949.h"
#include "platform/ctl.h"
#include "platform/dlg.h"
#include "platform/file.h"
#include "platform/wnd.h"
#include "shell/edu.h"

namespace {

std::array<PreviewSlot, kPboxSlotCount> slots{};

struct SlotMapEntry {
    pf::Hwnd box = pf::kNoWindow;
    int slot = -1;
};
std::array<SlotMapEntry, kPboxSlotCount> slot_map{};

pf::Rect preview_rect{};

// What each type keeps between its hook's messages; shared by nested boxes of one type
// (the last selection wins).
struct TypeState {
    std::array<char, kPathBufSize> path{};
    const pf::FileBoxRequest* request = nullptr;
};
std::array<TypeState, kPreviewTypeCount> type_states{};

std::array<char, kItemNameSize> item_name{};
std::array<char, kItemDescSize> item_desc{};
std::array<char, kItemKindSize> item_kind{};

bool valid_slot(int slot) { return slot >= 0 && slot < kPboxSlotCount; }

bool is_picture_type(int type) {
    return type >= 1 && type < kPreviewTypeCount && type != 7 && type != kPreviewVtk;
}

void clear_item_texts() {
    item_name.fill('\0');
    item_desc.fill('\0');
    item_kind.fill('\0');
}

// Reads the preview of one file with the type's reader; null when it reads nothing.
pf::SurfaceRef read_preview(int type, pf::Hwnd box, pf::DdDisplay* dd, const char* path) {
    const PboxReaders& r = pbox_readers();
    if (type == kPreviewItm) {
        clear_item_texts();
        if (!r.item) return nullptr;
        std::array<char, kItemNameSize> name{};
        std::array<char, kItemDescSize> desc{};
        std::array<char, kItemKindSize> kind{};
        pf::SurfaceRef s = r.item(dd, path, name.data(), desc.data(), kind.data());
        name.back() = desc.back() = kind.back() = '\0';
        if (s) {
            item_name = name;
            item_desc = desc;
            item_kind = kind;
            edu_set_dlg_text(box, kPboxItemNameEdit, item_name.data());
            edu_set_dlg_text(box, kPboxItemDescEdit, item_desc.data());
            edu_set_dlg_text(box, kPboxItemKindEdit, item_kind.data());
        }
        return s;
    }
    int reader_type = type;
    if (type == kPreviewPic) {
        const int kind = edu_get_picture_kind(path);
        if (kind == 2) reader_type = kPreviewBmp;
        else if (kind == 3) reader_type = kPreview16i;
        else return nullptr;
    }
    PboxPictureReader reader = r.picture[static_cast<std::size_t>(reader_type)];
    return reader ? reader(dd, path) : nullptr;
}

void blit_preview(PreviewSlot& s) {
    if (!s.primary || !s.preview) return;
    const pf::Rect dst = preview_rect;
    if (s.primary->blt(&dst, s.preview.get(), nullptr, pf::DDBLT_WAIT, nullptr) != pf::DD_OK) {
        s.primary->restore();
        s.primary->blt(&dst, s.preview.get(), nullptr, pf::DDBLT_WAIT, nullptr);
    }
}

void notify_shown(pf::Hwnd box, int slot) {
    if (pbox_readers().shown) pbox_readers().shown(box, slot);
}

// Asks the box (the hook's parent) for the selected path into the type's buffer; true
// when it fitted.
bool fetch_selected_path(pf::Hwnd hook, int type) {
    TypeState& t = type_states[static_cast<std::size_t>(type)];
    t.path.fill('\0');
    const pf::Lresult n = pf::send_message(pf::get_parent(hook), pf::CDM_GETFILEPATH, t.path.size(),
                                           reinterpret_cast<pf::Lparam>(t.path.data()));
    return n > 0 && n <= static_cast<pf::Lresult>(t.path.size()) && t.path[0] != '\0';
}

bool is_selection_change(pf::Lparam lp) {
    const auto* hdr = reinterpret_cast<const pf::NmHdr*>(lp);
    return hdr && hdr->code == pf::CDN_SELCHANGE;
}

std::intptr_t picture_hook(int type, pf::Hwnd hook, std::uint32_t msg, pf::Lparam lp) {
    TypeState& t = type_states[static_cast<std::size_t>(type)];
    switch (msg) {
    case pf::WM_INITDIALOG: {
        if (type == kPreviewItm) clear_item_texts();
        const int slot = pbox_find_free_slot();
        t.request = reinterpret_cast<const pf::FileBoxRequest*>(lp);
        pbox_preview_rect(hook);
        if (slot >= 0 && pbox_bind_slot(hook, slot)) pbox_create_slot(hook, slot);
        return 0;
    }
    case pf::WM_NOTIFY:
        if (is_selection_change(lp) && fetch_selected_path(hook, type)) {
            const int slot = pbox_slot_of(hook);
            if (slot >= 0) pbox_show(type, hook, t.path.data(), slot);
        }
        return 0;
    case pf::WM_PAINT: {
        // The preview is drawn over the box after the box has painted itself.
        const int slot = pbox_slot_of(hook);
        if (slot >= 0) pbox_repaint(hook, slot);
        return 0;
    }
    case pf::WM_DESTROY: {
        const int slot = pbox_slot_of(hook);
        if (slot >= 0) {
            pbox_free_slot(slot);
            pbox_unbind_slot(hook);
        }
        return 0;
    }
    default: return 0;
    }
}

std::intptr_t text_hook(pf::Hwnd hook, std::uint32_t msg, pf::Lparam lp) {
    TypeState& t = type_states[kPreviewVtk];
    if (msg == pf::WM_INITDIALOG) {
        t.request = reinterpret_cast<const pf::FileBoxRequest*>(lp);
    } else if (msg == pf::WM_NOTIFY && is_selection_change(lp) && fetch_selected_path(hook, kPreviewVtk)) {
        pbox_show_vtk(hook, t.path.data());
    }
    return 0;
}

template <int Type>
std::intptr_t hook_of_type(pf::Hwnd hook, std::uint32_t msg, pf::Wparam, pf::Lparam lp) {
    if constexpr (Type == kPreviewVtk) return text_hook(hook, msg, lp);
    else return picture_hook(Type, hook, msg, lp);
}

constexpr std::array<PboxHookProc, kPreviewTypeCount> kHooks = {
    nullptr,          &hook_of_type<1>,  &hook_of_type<2>,  &hook_of_type<3>,
    &hook_of_type<4>, &hook_of_type<5>,  &hook_of_type<6>,  nullptr,
    &hook_of_type<8>, &hook_of_type<9>,  &hook_of_type<10>, &hook_of_type<11>,
    &hook_of_type<12>, &hook_of_type<13>, &hook_of_type<14>, &hook_of_type<15>};

PboxReaders make_default_readers() {
    PboxReaders r;
    r.picture[kPreview16i] = &img16i_read_alt;
    r.picture[kPreviewBmp] = &bmp_load_surface;
    return r;
}

}  // namespace

PboxReaders& pbox_readers() {
    static PboxReaders readers = make_default_readers();
    return readers;
}

void pbox_reset_slots() {
    for (PreviewSlot& s : slots) s = PreviewSlot{};
    slot_map.fill(SlotMapEntry{});
}

int pbox_find_free_slot() {
    for (int i = 0; i < kPboxSlotCount; ++i)
        if (!slots[static_cast<std::size_t>(i)].dd) {
            // A slot whose display could not be made stays free but is still bound; skip it.
            bool bound = false;
            for (const SlotMapEntry& e : slot_map) bound = bound || (e.box && e.slot == i);
            if (!bound) return i;
        }
    return -1;
}

int pbox_create_slot(pf::Hwnd box, int slot) {
    if (!valid_slot(slot)) return 0;
    PreviewSlot& s = slots[static_cast<std::size_t>(slot)];
    s.dd = dd_create(box);
    if (!s.dd) return 0;
    s.primary = dd_create_primary(s.dd.get());
    if (!s.primary) return 0;
    s.clipper = dd_create_clipper(box, s.dd.get(), s.primary.get());
    return s.clipper ? 1 : 0;
}

void pbox_free_slot(int slot) {
    if (!valid_slot(slot)) return;
    PreviewSlot& s = slots[static_cast<std::size_t>(slot)];
    if (!s.dd) return;
    pf::dd_release(s.preview);
    pf::dd_release(s.clipper);
    pf::dd_release(s.primary);
    pf::dd_release(s.dd);
}

int pbox_bind_slot(pf::Hwnd box, int slot) {
    for (SlotMapEntry& e : slot_map)
        if (!e.box) {
            e = SlotMapEntry{box, slot};
            return 1;
        }
    return 0;
}

int pbox_slot_of(pf::Hwnd box) {
    if (!box) return -1;
    for (const SlotMapEntry& e : slot_map)
        if (e.box == box) return e.slot;
    return -1;
}

void pbox_unbind_slot(pf::Hwnd box) {
    for (SlotMapEntry& e : slot_map)
        if (box && e.box == box) e = SlotMapEntry{};
}

const PreviewSlot* pbox_slot(int slot) { return valid_slot(slot) ? &slots[static_cast<std::size_t>(slot)] : nullptr; }

pf::Rect pbox_preview_rect(pf::Hwnd box) {
    const pf::Rect w = pf::get_window_rect(box);
    preview_rect = pf::Rect{w.left + kPreviewDx, w.top + kPreviewDy, w.left + kPreviewDx + kPreviewSize,
                            w.top + kPreviewDy + kPreviewSize};
    return preview_rect;
}

void pbox_repaint(pf::Hwnd box, int slot) {
    pbox_preview_rect(box);
    if (!valid_slot(slot)) return;
    PreviewSlot& s = slots[static_cast<std::size_t>(slot)];
    if (!s.preview) return;
    blit_preview(s);
    notify_shown(box, slot);
}

void pbox_show(int type, pf::Hwnd box, const char* path, int slot) {
    if (!is_picture_type(type) || !valid_slot(slot) || !path) return;
    PreviewSlot& s = slots[static_cast<std::size_t>(slot)];
    // A slot whose display, primary or clipper could not be made previews nothing.
    if (!s.dd || !s.primary || !s.clipper) return;
    pbox_preview_rect(box);
    pf::dd_release(s.preview);
    s.preview = read_preview(type, box, s.dd.get(), path);
    if (!s.preview) {
        s.preview = dd_create_offscreen(s.dd.get(), kPreviewSize, kPreviewSize);
        if (!s.preview) return;
        surf_clear(s.preview.get());
    }
    edu_fix_surface_555(s.preview.get());
    blit_preview(s);
    notify_shown(box, slot);
}

void pbox_clear_vtk_text(pf::Hwnd box) {
    pf::send_dlg_item_message(box, kPboxTextEdit, pf::EM_SETSEL, 0, static_cast<pf::Lparam>(-1));
    pf::send_dlg_item_message(box, kPboxTextEdit, pf::EM_REPLACESEL, 0, reinterpret_cast<pf::Lparam>(""));
}

void pbox_show_vtk(pf::Hwnd box, const char* path) {
    pbox_clear_vtk_text(box);
    if (pbox_readers().text && path) pbox_readers().text(box, kPboxTextEdit, path);
}

PboxHookProc pbox_hook_for(int type) {
    return type >= 0 && type < kPreviewTypeCount ? kHooks[static_cast<std::size_t>(type)] : nullptr;
}

int pbox_template_for(int type) {
    if (type == kPreviewItm) return kPboxItemTemplate;
    if (type == kPreviewVtk) return kPboxTextTemplate;
    return kPboxTemplate;
}

const char* pbox_item_name() { return item_name.data(); }
const char* pbox_item_description() { return item_desc.data(); }
const char* pbox_item_kind() { return item_kind.data(); }

int pbox_open(pf::Hwnd owner, char* file_name, pf::FileFilter filter, const char* title, const char* default_ext,
              char* folder, int type) {
    pf::FileBoxRequest req;
    req.owner = owner;
    req.title = title ? title : "";
    req.filter = filter;
    req.filter_index = 1;
    req.initial_folder = folder ? std::string(folder, strnlen(folder, kPathBufSize)) : std::string();
    req.file_name = file_name ? std::string(file_name, strnlen(file_name, kFileNameBufSize)) : std::string();
    req.default_ext = default_ext ? default_ext : "";
    req.cust_data = 2;
    req.hook = pbox_hook_for(type);
    req.template_id = req.hook ? pbox_template_for(type) : 0;
    req.flags = pf::OFN_EXPLORER | pf::OFN_FILEMUSTEXIST | (req.hook ? pf::OFN_ENABLEHOOK | pf::OFN_ENABLETEMPLATE : 0);
    const pf::FileBoxResult r = pf::open_file_box(req);
    app_restore_working_folder();
    if (!r.ok || r.path.empty() || !file_name) return 0;
    std::memset(file_name, 0, kFileNameBufSize);
    pf::cp949_copy_cut(file_name, kFileNameBufSize, r.path);
    const int last = edu_find_last_char(file_name, '\\') > edu_find_last_char(file_name, '/')
                         ? edu_find_last_char(file_name, '\\')
                         : edu_find_last_char(file_name, '/');
    if (folder && last >= 1) {
        std::memset(folder, 0, kPathBufSize);
        pf::cp949_copy_cut(folder, kPathBufSize, std::string_view(file_name, static_cast<std::size_t>(last)));
    }
    return file_name[0] ? 1 : 0;
}
