// The talk table editor: dialog 290 "대화 에디터", run modally without owner, that names the
// dialogues an NPC plays (first, random, curse and conditional talks) and the scripts its
// talk starts, and loads and saves .VTT files through runtime/talkfile.h.
#pragma once
#include <array>
#include <string>

#include "platform/types.h"
#include "runtime/talkfile.h"
#include "shell/app_state.h"

constexpr int kVttedDialog = 290;
constexpr const char* kVttedCaption = "대화 에디터";
enum VttedIds : int {
    kVttedKind = 1778, kVttedGroupPick = 1752, kVttedGroupField = 1779, kVttedGroupClear = 1753,
    kVttedRandomList = 2307, kVttedRandomAdd = 2308, kVttedRandomRemove = 2309,
    kVttedCurseOnce = 2034, kVttedCurseAlways = 2035, kVttedDoneOnce = 2332, kVttedDoneAlways = 2333,
    kVttedScriptOnce = 2334, kVttedScriptAlways = 2335,
    kVttedSave = 1738, kVttedLoad = 1754, kVttedNew = 2299, kVttedCancel = 1739, kVttedContent = 2298,
    kVttedHelp = 2296, kVttedChange = 2331,
};

// Which open box a file field uses.
enum class VttedBox { item_group, dialogue, dialogue_or_table, item, script };

// A read-only file field with its "..." and "X" buttons and its name in the record.
struct VttedField {
    int field, pick, clear;
    std::string VttRecord::*name;
    VttedBox box;
};
inline const std::array<VttedField, 15> kVttedFields{{
    {1779, 1752, 1753, &VttRecord::item_group, VttedBox::item_group},
    {2304, 2305, 2306, &VttRecord::first_talk, VttedBox::dialogue},
    {2310, 2311, 2312, &VttRecord::curse_talk, VttedBox::dialogue},
    {2313, 2314, 2315, &VttRecord::item_cond_item, VttedBox::item},
    {2316, 2317, 2318, &VttRecord::item_cond_talk, VttedBox::dialogue},
    {2319, 2320, 2321, &VttRecord::done_cond_talk, VttedBox::dialogue_or_table},
    {2322, 2323, 2324, &VttRecord::done_cond_reply, VttedBox::dialogue},
    {2325, 2326, 2327, &VttRecord::script_cond_script, VttedBox::script},
    {2328, 2329, 2330, &VttRecord::script_cond_talk, VttedBox::dialogue},
    {2336, 2337, 2338, &VttRecord::start_item, VttedBox::item},
    {2345, 2346, 2347, &VttRecord::start_item_script, VttedBox::script},
    {2339, 2340, 2341, &VttRecord::start_talk, VttedBox::dialogue_or_table},
    {2348, 2349, 2350, &VttRecord::start_talk_script, VttedBox::script},
    {2342, 2343, 2344, &VttRecord::start_script, VttedBox::script},
    {2351, 2352, 2353, &VttRecord::start_script_next, VttedBox::script},
}};

// The five talk kinds, in the combo box's order.
inline constexpr std::array<const char*, 5> kVttedKindNames = {"일반대화", "상점대화", "주점대화", "여관대화",
                                                               "병원대화"};

struct TalkTableEditor {
    VttRecord record;                      // kept for the whole run
    char stem[kPathBufSize] = {};          // the last loaded or saved file, no folder or ending
    char folder[kPathBufSize] = {};        // kept as read ("gametalk.ret")
    pf::Hwnd dialog = 0;
};
extern TalkTableEditor vtted_ed;

// Runs dialog 290 and returns when it closes; when it is open already it is activated
// instead (0), else 1.
int vtted_open(pf::Hwnd owner = 0);
// Posts WM_CLOSE to the editor when open.
void vtted_close();
// The editor's window, or 0.
pf::Hwnd vtted_get_hwnd();

// Fills the record from the open dialog (kind, names, random list, the three flags).
void vtted_collect();
// Shows the record in the open dialog.
void vtted_show();
// The save command: 1 when written; 0 when the table is empty (said nothing), the box was
// cancelled or the file could not be written (said).
int vtt_save(pf::Hwnd dialog);
// The load command: 1 when read; 0 with the dialog unchanged otherwise.
int vtt_load(pf::Hwnd dialog);
