// The dialogue content editor: dialog 292 "대화 내용 입력기", run modally without owner,
// with ten rows over a buffer of 100 lines (speaker, text or keyword line, face), the two
// speakers and the talk kind; it loads and saves .VTK files through runtime/talkfile.h.
// Also the talk keyword picker (dialog 294 with its page 307), the two help pages (291,
// 296) and the text preview of dialogue files in the open box.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "platform/types.h"
#include "runtime/talk.h"
#include "runtime/talkfile.h"
#include "shell/app_state.h"

constexpr int kVtkedDialog = 292;
constexpr const char* kVtkedCaption = "대화 내용 입력기";
constexpr int VTK_MAX_LINES = kTalkLinesMax;
constexpr int kVtkedRows = 10;
constexpr int kVtkedTopLast = VTK_MAX_LINES - kVtkedRows + 1;  // 91
constexpr std::size_t kVtkedFieldMax = 99;                     // bytes a row's text or face keeps
constexpr std::size_t kVtkedSpeakerMax = 199;

// The controls of one row.
struct VtkedRowIds {
    int number, speaker, text, keyword, file, face_pick, face_clear, face, insert, remove;
};
constexpr std::array<VtkedRowIds, kVtkedRows> kVtkedRowIds{{
    {1642, 2266, 1644, 1648, 1668, 1645, 1646, 1647, 2276, 2277},
    {1656, 2267, 1652, 1649, 1669, 1653, 1655, 1654, 2278, 2279},
    {1666, 2268, 1662, 1650, 1670, 1663, 1665, 1664, 2280, 2281},
    {1676, 2269, 1672, 1651, 1671, 1673, 1675, 1674, 2282, 2283},
    {1686, 2270, 1682, 1657, 1677, 1683, 1685, 1684, 2284, 2285},
    {1696, 2271, 1692, 1658, 1678, 1693, 1695, 1694, 2286, 2287},
    {1706, 2272, 1702, 1659, 1679, 1703, 1705, 1704, 2288, 2289},
    {1716, 2273, 1712, 1660, 1680, 1713, 1715, 1714, 2290, 2291},
    {1726, 2274, 1722, 1661, 1681, 1723, 1725, 1724, 2292, 2293},
    {1736, 2275, 1732, 1667, 1687, 1733, 1735, 1734, 2294, 2295},
}};
enum VtkedIds : int {
    kVtkedKindPlain = 2036, kVtkedKindCurse = 2035, kVtkedScroll = 1737,
    kVtkedMeField = 1803, kVtkedMePick = 1552, kVtkedMeClear = 1553,
    kVtkedOppField = 1801, kVtkedOppPick = 1800, kVtkedOppClear = 1802,
    kVtkedSave = 1738, kVtkedLoad = 1754, kVtkedNew = 2299, kVtkedOk = 1739, kVtkedHelp = 2296,
};

// The keyword picker's select buttons on page 307, in table order.
constexpr std::array<int, kTalkKeywordCount> kVtkkwSelectIds = {2300, 2301, 2303, 2304, 2305, 2306,
                                                                2307, 2308, 2309, 2310, 2311};
constexpr int kVtkkwDialog = 294, kVtkkwPage = 307, kVtkkwFrame = 2315, kVtkkwOk = 2302;
constexpr const char* kVtkkwCaption = "대화키워드 선택";
constexpr int kVtkedHelpDialog = 291, kVttedHelpDialog = 296, kTalkHelpOk = 2297;

// One line of the buffer.
struct VtkLine {
    std::int32_t speaker = 0;  // 0 me ("나"), 1 the opponent ("상대")
    std::string text;          // at most 99 bytes from the editor
    std::string face;          // a talk face kind or empty
};

// The folders the two talk editors share while the program runs.
struct TalkFolders {
    char chp[kPathBufSize] = {};         // character packages ("gtk_chp.dir")
    char talk[kPathBufSize] = {};        // dialogues named by keywords and tables ("vtk.dir")
    char item[kPathBufSize] = {};        // items ("itemdlg.ret")
    char item_group[kPathBufSize] = {};  // item groups ("gtitem.ret")
    char script[kPathBufSize] = {};      // scripts ("script.ret")
};
extern TalkFolders talk_folders;

// The dialogue buffer, kept for the whole run (emptied when the dialog opens).
struct DialogueEditor {
    std::int32_t kind = 0;  // 0 "보통대화", 1 "저주를 푸는대화"
    std::string me_speaker, opponent_speaker;
    std::array<VtkLine, VTK_MAX_LINES> lines;
    int top = 1;                           // line shown in the first row, 1..91
    char stem[kPathBufSize] = {};          // the last loaded or saved file, no folder or ending
    char folder[kPathBufSize] = {};        // load and save ("vtk1.ret")
    char extra_folder[kPathBufSize] = {};  // kept as read ("vtk.ret")
    pf::Hwnd dialog = 0;
};
extern DialogueEditor vtked_ed;

// Runs dialog 292 and returns when it closes; when it is open already it is activated
// instead (0), else 1.
int vtked_open(pf::Hwnd owner = 0);
// Posts WM_CLOSE to the editor when open.
void vtked_close();
// The editor's window, or 0.
pf::Hwnd vtked_get_hwnd();

// Empties the buffer: kind 0, no speakers, 100 empty lines (top and stem stay).
void vtked_clear_buffer();
// 1 + the index of the last line with a text or a face; 0 when there is none.
int vtked_line_count();
// Lines line..99 move one down (line 100 is dropped) and line becomes empty; line 1..100.
void vtked_insert_line(int line);
// The lines after line move one up and line 100 becomes empty; line 1..100.
void vtked_delete_line(int line);
// The first fault of the "HOSPITAL" and "HOTEL" lines among the first count lines, as the
// text shown; empty when none. Files are looked up from the current folder.
std::string vtked_check_keywords(int count);
// Reads the rows and the speaker fields of the open dialog into the buffer.
void vtked_collect();
// Shows the buffer in the rows and the speaker fields of the open dialog.
void vtked_show();
// Moves the rows to top (held within 1..91), collecting first.
void vtked_scroll_to(int top);

// The save command: 1 when a file was written; 0 when there was nothing to save, a
// keyword fault was shown, the box was cancelled or the file could not be written (said).
int vtk_save(pf::Hwnd dialog);
// The load command: 1 when a file was read into the editor, else 0 with the editor as it was.
int vtk_load(pf::Hwnd dialog);

// The keyword picker over owner: the picked keyword, or null when nothing was picked.
const char* vtkkw_pick(pf::Hwnd owner);
// The keyword page of the open picker, and its top inside the frame (pixels, 0 or above);
// 0 while the picker is closed.
pf::Hwnd vtkkw_page();
int vtkkw_page_top();
// The help pages over owner, modal.
void vtked_help_open(pf::Hwnd owner);
void vtted_help_open(pf::Hwnd owner);

// The open box's text preview: appends each line's text and CR LF to edit edit_id of
// dialog; a file that does not open adds nothing; another format adds "VTK화일 형식이
// 다릅니다." and beeps.
void vtked_preview_text(pf::Hwnd dialog, int edit_id, const char* path);
