// NPC events: 1000 records that the field's non-player characters point at by index
// (-1 none): the talk table that runs when the player touches the NPC, the action it
// shows when its field is entered again, and an item file. The field file carries one
// event block per character; the field editor's character tool edits a record in the
// "NPC캐릭터 이벤트" dialog.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "media/le_bytes.h"
#include "platform/types.h"

inline constexpr int kNpcEventCount = 1000;
inline constexpr std::size_t kNpcItemFileMax = 49;  // bytes of the item file
inline constexpr std::size_t kNpcTextMax = 299;     // bytes of the keyword and the talk file
inline constexpr int kNpcEventDialog = 209;

// One record.
struct NpcEvent {
    std::int32_t used = 0;
    std::string revisit_keyword;  // a common action keyword, empty none
    std::string item_file;        // an .ITM, project-relative, empty none
    std::string talk_file;        // the .VTT, project-relative, empty none
};
extern std::array<NpcEvent, kNpcEventCount> npcev_table;

// Every record empty (the field's characters are reset or read again).
void npcev_init();
// Releases and empties every used record.
void npcev_clear_all();
// Releases and empties one used record; -1 and other indexes outside the table are ignored.
void npcev_delete(int event);
// Empties one record (nothing outside the table).
void npcev_blank(int event);
// The first record not in use, -1 when all 1000 are.
int npcev_find_free();
// The revisit keyword when set, else null; the talk file of a used record, else null.
// The pointers stay good until the record changes.
const char* npcev_get_revisit_keyword(int event);
const char* npcev_get_talk_file(int event);

// The character's event block of the field file: the index, and for an index of 0 or
// more the keyword, the item file and the talk file (each int32 length and bytes).
void npcev_write(media::ByteWriter& out, int event);
// Reads a block into *event: a negative index is kept with nothing more read; otherwise
// the record is filled and marked used, a length the block does not hold reading as an
// empty text. 1, or 0 for an index of 1000 or more, an item file over 49 bytes, a text
// over 299 bytes, a negative length or a text cut short (the record is then left alone).
int npcev_read(media::ByteReader& in, int* event);

// The "NPC캐릭터 이벤트" dialog over owner for *event (-1: the first record not in use).
// Afterwards *event is the record, or -1 when the dialog closed with nothing set (the
// record is then deleted). With all records in use and *event -1 it only beeps.
void npcev_dialog_open(pf::Hwnd owner, int* event);
