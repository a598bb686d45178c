// The picture-preview file box: an open box that shows, beside its list, a 160 x 160
// preview of the selected file, read by the reader of the file's type and stretched into
// the preview area. Each open box holds one of 20 preview slots (its own display object,
// primary, clipper and preview surface). The readers belong to the formats' owners, who
// fill pbox_readers() when they start; a type without its reader shows the black preview
// of an unreadable file. Whatever happens, the working folder is start_folder again when
// pbox_open returns.
#pragma once
#include <array>
#include <cstdint>

#include "platform/commdlg.h"
#include "platform/ddraw.h"
#include "platform/msg.h"
#include "platform/types.h"
#include "shell/app_state.h"

constexpr int kPboxSlotCount = 20;
constexpr int kPreviewSize = 160;       // pixels, both ways
constexpr int kPreviewDx = 507;         // preview's left from the box window's left
constexpr int kPreviewDy = 29;          // preview's top from the box window's top
constexpr int kPboxTemplate = 162;      // most types
constexpr int kPboxItemTemplate = 254;  // items: adds the name, description and kind edits
constexpr int kPboxTextTemplate = 295;  // dialogue files: a text edit instead of a picture
constexpr int kPboxItemNameEdit = 2078, kPboxItemDescEdit = 2079, kPboxItemKindEdit = 2080;
constexpr int kPboxTextEdit = 2303;
// Bytes of the item texts (terminator included).
constexpr int kItemNameSize = 100, kItemDescSize = 200, kItemKindSize = 100;

// The preview types callers pass (0 and 7 are not assigned).
enum PreviewType : int {
    kPreviewOsc = 1,   // .OSC objects
    kPreviewChp = 2,   // .CHP character packages
    kPreviewChr = 3,   // .CHR animations
    kPreviewItm = 4,   // .ITM items, with their texts
    kPreview16i = 5,   // .16i pictures
    kPreviewSsp = 6,   // .SSP selected sprites
    kPreviewMnu = 8,   // .MNU menus
    kPreviewSpr = 9,   // .SPR "SPR1.0" sprites
    kPreviewTim = 10,  // .TIM talk pictures
    kPreviewBsp = 11,  // .BSP black sprites
    kPreviewBmp = 12,  // .BMP pictures
    kPreviewPic = 13,  // .BMP or .16I by the name's ending
    kPreviewVtk = 14,  // .VTK dialogue files, as text
    kPreviewJbp = 15,  // .JBP battle backgrounds
    kPreviewTypeCount = 16
};

// A picture reader: a new 16-bit surface of the file's first picture, or null when the
// file cannot be read.
using PboxPictureReader = pf::SurfaceRef (*)(pf::DdDisplay* dd, const char* path);
// The item reader: as a picture reader, also filling the item's name, description and
// weapon kind (buffers of kItemNameSize, kItemDescSize, kItemKindSize bytes).
using PboxItemReader = pf::SurfaceRef (*)(pf::DdDisplay* dd, const char* path, char* name, char* description,
                                          char* kind);
// The dialogue-file reader: puts the file's lines into edit edit_id of dialog box.
using PboxTextReader = void (*)(pf::Hwnd box, int edit_id, const char* path);

// The readers by preview type, filled by the formats' owners. Wired here: 5 and the
// .16i side of 13 (img16i_read_alt), 12 and the .BMP side of 13 (bmp_load_surface).
// A null entry reads nothing.
struct PboxReaders {
    std::array<PboxPictureReader, kPreviewTypeCount> picture{};
    PboxItemReader item = nullptr;
    PboxTextReader text = nullptr;
    // Called after every preview change and repaint (box window, slot); for hosts that
    // want to know and for tests. Null: nothing.
    void (*shown)(pf::Hwnd box, int slot) = nullptr;
};
PboxReaders& pbox_readers();

// One preview slot; free while dd is null.
struct PreviewSlot {
    pf::DisplayRef dd;
    pf::SurfaceRef primary;
    pf::ClipperRef clipper;
    pf::SurfaceRef preview;
};

// The open box with preview. file_name: kFileNameBufSize bytes, zero-filled by the
// caller, receives the chosen path. folder: kPathBufSize bytes, the starting folder; after
// a choice the chosen file's folder (no trailing separator), unchanged when cancelled.
// type: a PreviewType. 1 when a file was chosen, else 0.
int pbox_open(pf::Hwnd owner, char* file_name, pf::FileFilter filter, const char* title, const char* default_ext,
              char* folder, int type);

// Nulls the 20 slots (at start-up).
void pbox_reset_slots();
// The first free slot, or -1.
int pbox_find_free_slot();
// Makes the slot's display object, primary and clipper for the box window; 1, or 0 as
// soon as one fails (keeping what was made).
int pbox_create_slot(pf::Hwnd box, int slot);
// Releases the preview, clipper, primary and display object of a slot in use.
void pbox_free_slot(int slot);
// The slot map: binds a box window to a slot; 1, or 0 when the map is full.
int pbox_bind_slot(pf::Hwnd box, int slot);
// The slot bound to a box window, or -1.
int pbox_slot_of(pf::Hwnd box);
// Frees the box window's entry of the map.
void pbox_unbind_slot(pf::Hwnd box);
// A slot's record (null outside 0..19), for the host and tests.
const PreviewSlot* pbox_slot(int slot);
// Recomputes the preview rectangle from the box window (screen pixels) and returns it.
pf::Rect pbox_preview_rect(pf::Hwnd box);
// Stretches the slot's preview surface into the preview rectangle on its primary.
void pbox_repaint(pf::Hwnd box, int slot);
// The loader of a picture type: reads path with the type's reader (black 160 x 160 when
// it reads nothing), fixes it for a 555 display and blits it into the preview rectangle.
void pbox_show(int type, pf::Hwnd box, const char* path, int slot);
// The dialogue-file loader: empties edit 2303, then the text reader fills it.
void pbox_show_vtk(pf::Hwnd box, const char* path);
// Empties edit 2303 of the box.
void pbox_clear_vtk_text(pf::Hwnd box);
// The hook procedure of a type (null for an unassigned type).
using PboxHookProc = std::intptr_t (*)(pf::Hwnd, std::uint32_t, pf::Wparam, pf::Lparam);
PboxHookProc pbox_hook_for(int type);
// The template of a type's box: 254 items, 295 dialogue files, 162 the rest.
int pbox_template_for(int type);
// The item texts the last item selection left (name, description, weapon kind).
const char* pbox_item_name();
const char* pbox_item_description();
const char* pbox_item_kind();

// The hook procedures by type, under their own names (pbox_hook_for gives the same).
inline std::intptr_t pbox_hook_osc(pf::Hwnd h, std::uint32_t m, pf::Wparam w, pf::Lparam l) { return pbox_hook_for(1)(h, m, w, l); }
inline std::intptr_t pbox_hook_chp(pf::Hwnd h, std::uint32_t m, pf::Wparam w, pf::Lparam l) { return pbox_hook_for(2)(h, m, w, l); }
inline std::intptr_t pbox_hook_chr(pf::Hwnd h, std::uint32_t m, pf::Wparam w, pf::Lparam l) { return pbox_hook_for(3)(h, m, w, l); }
inline std::intptr_t pbox_hook_itm(pf::Hwnd h, std::uint32_t m, pf::Wparam w, pf::Lparam l) { return pbox_hook_for(4)(h, m, w, l); }
inline std::intptr_t pbox_hook_16i(pf::Hwnd h, std::uint32_t m, pf::Wparam w, pf::Lparam l) { return pbox_hook_for(5)(h, m, w, l); }
inline std::intptr_t pbox_hook_ssp(pf::Hwnd h, std::uint32_t m, pf::Wparam w, pf::Lparam l) { return pbox_hook_for(6)(h, m, w, l); }
inline std::intptr_t pbox_hook_mnu(pf::Hwnd h, std::uint32_t m, pf::Wparam w, pf::Lparam l) { return pbox_hook_for(8)(h, m, w, l); }
inline std::intptr_t pbox_hook_spr(pf::Hwnd h, std::uint32_t m, pf::Wparam w, pf::Lparam l) { return pbox_hook_for(9)(h, m, w, l); }
inline std::intptr_t pbox_hook_tim(pf::Hwnd h, std::uint32_t m, pf::Wparam w, pf::Lparam l) { return pbox_hook_for(10)(h, m, w, l); }
inline std::intptr_t pbox_hook_bsp(pf::Hwnd h, std::uint32_t m, pf::Wparam w, pf::Lparam l) { return pbox_hook_for(11)(h, m, w, l); }
inline std::intptr_t pbox_hook_bmp(pf::Hwnd h, std::uint32_t m, pf::Wparam w, pf::Lparam l) { return pbox_hook_for(12)(h, m, w, l); }
inline std::intptr_t pbox_hook_pic(pf::Hwnd h, std::uint32_t m, pf::Wparam w, pf::Lparam l) { return pbox_hook_for(13)(h, m, w, l); }
inline std::intptr_t pbox_hook_vtk(pf::Hwnd h, std::uint32_t m, pf::Wparam w, pf::Lparam l) { return pbox_hook_for(14)(h, m, w, l); }
inline std::intptr_t pbox_hook_jbp(pf::Hwnd h, std::uint32_t m, pf::Wparam w, pf::Lparam l) { return pbox_hook_for(15)(h, m, w, l); }
// The picture loaders by type, under their own names (pbox_show with the type).
inline void pbox_show_osc(pf::Hwnd box, const char* path, int slot) { pbox_show(1, box, path, slot); }
inline void pbox_show_chp(pf::Hwnd box, const char* path, int slot) { pbox_show(2, box, path, slot); }
inline void pbox_show_chr(pf::Hwnd box, const char* path, int slot) { pbox_show(3, box, path, slot); }
inline void pbox_show_itm(pf::Hwnd box, const char* path, int slot) { pbox_show(4, box, path, slot); }
inline void pbox_show_16i(pf::Hwnd box, const char* path, int slot) { pbox_show(5, box, path, slot); }
inline void pbox_show_ssp(pf::Hwnd box, const char* path, int slot) { pbox_show(6, box, path, slot); }
inline void pbox_show_mnu(pf::Hwnd box, const char* path, int slot) { pbox_show(8, box, path, slot); }
inline void pbox_show_spr(pf::Hwnd box, const char* path, int slot) { pbox_show(9, box, path, slot); }
inline void pbox_show_tim(pf::Hwnd box, const char* path, int slot) { pbox_show(10, box, path, slot); }
inline void pbox_show_bsp(pf::Hwnd box, const char* path, int slot) { pbox_show(11, box, path, slot); }
inline void pbox_show_bmp(pf::Hwnd box, const char* path, int slot) { pbox_show(12, box, path, slot); }
inline void pbox_show_pic(pf::Hwnd box, const char* path, int slot) { pbox_show(13, box, path, slot); }
inline void pbox_show_jbp(pf::Hwnd box, const char* path, int slot) { pbox_show(15, box, path, slot); }
