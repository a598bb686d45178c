// Talk faces: the project's list of face kinds (ctk.key) with dialog 197 "대화얼굴종류"
// (the kind editor and the kind picker), and a character's talk faces (CETEM00\<name>.ctd,
// "CTK1.0") with dialog 198 "대화 등록", which pairs kinds with 140 x 140 face sprites.
#pragma once
#include <array>
#include <string>

#include "platform/types.h"

constexpr int kFaceKindDialogId = 197, kFaceCharDialogId = 198;
constexpr int kFaceKinds = 100, kFaceKindTopLast = 91;
constexpr int kFaceRows = 50, kFaceRowTopLast = 41, kFaceVisible = 10;
constexpr int kFaceTextMax = 299;
constexpr int kFaceWidth = 140, kFaceHeight = 140;
constexpr int kFaceKindScrollBar = 1545, kFaceKindOk = 2061;
constexpr int kFaceCharScrollBar = 1543, kFaceCharOk = 1544;
constexpr int kFaceToolbarButton = 40183;
inline constexpr const char* kFaceKindFile = "ctk.key";
inline constexpr const char* kCtdMagic = "CTK1.0";

// Row r (0..9) of both dialogs.
constexpr int face_kind_field_id(int r) { return 1444 + r; }
constexpr int face_number_id(int r) { return 1454 + r; }
constexpr int face_picture_field_id(int r) { return 1464 + r; }
constexpr int face_kind_clear_id(int r) { return 1480 + r; }
constexpr int face_picture_choose_id(int r) { return 1490 + r; }
constexpr int face_picture_clear_id(int r) { return 1500 + r; }

using FaceKindTable = std::array<std::string, kFaceKinds>;
struct TalkFace {
    std::string kind, picture;
    friend bool operator==(const TalkFace&, const TalkFace&) = default;
};
using TalkFaceTable = std::array<TalkFace, kFaceRows>;

FaceKindTable& face_kind_table();
TalkFaceTable& face_rows();

// ctk.key: the non-empty kinds in slot order.
std::string ctkkey_file_bytes(const FaceKindTable& kinds);
// Empties the table and reads ctk.key; a missing or damaged file (a count past 100, a
// text past 299 bytes, a short file) leaves it empty. 1 when read.
int ctkkey_read();
int ctkkey_write();

// A .ctd: the magic, the count and the rows with a kind or a picture.
std::string ctd_file_bytes(const TalkFaceTable& rows);
// Reads a .ctd's bytes into rows 0..count-1 (emptied first); 1, or 0 for another magic, a
// count past 50, a text past 299 bytes or a short file (rows left empty).
int ctd_parse(const std::string& bytes, TalkFaceTable* rows);

// The kind editor, modal without owner; nothing while dialog 197 is open.
void face_open();
void face_close();
pf::Hwnd face_get_hwnd();
// The kind picker over owner; face_picked_kind then holds the pick (empty for none).
void face_pick_kind(pf::Hwnd owner);
const char* face_picked_kind();
// The talk registration of the character name (its CETEM00\<name>.ctd) over owner.
void face_char_open(pf::Hwnd owner, const char* char_name);
