// What the character editor's list pages share: the per-row control ids of dialogs 226,
// 227, 228 and 289, choosing a sprite file for a row, and the stored-text list files.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "media/le_bytes.h"
#include "platform/types.h"
#include "runtime/chartype.h"

constexpr int kCharsprRows = 10;
constexpr int kCharsprScrollBar = 1896, kCharsprOk = 1895;
constexpr int kCharsprSpriteMax = 99;  // bytes of a stored sprite path on most pages
// Bytes of a path or text the package's sections 6 to 14 hold (the menu face, the
// magic, skill and pose sprites, the base and level names, the starting items).
constexpr int kCharsprPackageTextMax = CHAR_SLOT_TEXT_MAX;
constexpr int charspr_label_id(int i) { return 1552 + i; }
constexpr int charspr_name_id(int i) { return 1865 + 3 * i; }
constexpr int charspr_name_pick_id(int i) { return 1866 + 3 * i; }
constexpr int charspr_name_clear_id(int i) { return 1867 + 3 * i; }
constexpr int charspr_sprite_id(int i) { return 1897 + 3 * i; }
constexpr int charspr_sprite_pick_id(int i) { return 1898 + 3 * i; }
constexpr int charspr_sprite_clear_id(int i) { return 1899 + 3 * i; }

// Runs the sprite box over owner; true with the chosen file's path relative to the
// project folder in *path (empty for a file outside it). A path longer than max_len bytes
// is refused with a beep (false, *path untouched), as is a cancelled box (no beep).
bool charspr_choose_sprite(pf::Hwnd owner, int max_len, std::string* path);
// The new scroll position of a WM_VSCROLL request over 1..last (page step 5, thumb
// tracking taken), or position when it moves nothing.
int charspr_scroll(pf::Wparam wp, int position, int last);

// Appends each text as int32 length and bytes.
void charspr_put_texts(std::string& out, const std::vector<std::string>& texts);
// Reads n texts of at most max_len bytes into texts[0..n-1]; with stop_at_end, texts
// missing at the end of the bytes stay as they are. False for a negative length, one past
// max_len or a cut text.
bool charspr_read_texts(media::ByteReader& r, int n, int max_len, bool stop_at_end, std::vector<std::string>* texts);
