// The character editor: a hidden frame window and dialog 168 "캐릭터 에디터", which holds
// the current character (a name typed into its field or taken from a chosen package) and
// opens every page of it. Each page keeps its data in CETEM00\<name>.<extension>.
#pragma once
#include "platform/types.h"

constexpr int kCharedDialogId = 168;
constexpr int kCharedNameField = 1208, kCharedMenuFaceField = 2077;
constexpr int kCharedNew = 1201, kCharedLoad = 1202, kCharedSave = 1203, kCharedProfile = 1211, kCharedStats = 1204,
              kCharedKeywords = 1205, kCharedMotion = 1207, kCharedTalkFaces = 1215, kCharedTalkPictures = 1214, kCharedMenuFace = 1216,
              kCharedMenuFaceClear = 2076, kCharedMagicSprites = 1221, kCharedSkillSprites = 1222,
              kCharedBaseSkillSprites = 1224, kCharedEquipment = 1206, kCharedBaseMagic = 1219,
              kCharedBaseSkills = 1220, kCharedLevelGains = 1218, kCharedOk = 1223, kCharedReset = 1217,
              kCharedMotionMatch = 1212;
constexpr int kCharedToolbarButton = 40164;
constexpr int kCharedNameMax = 299;     // bytes of a typed name
constexpr int kCharedSaveNameMax = 29;  // bytes of the name the save and load take
inline constexpr const char* kCharedPlacementFile = "charmdlg.ret";
inline constexpr const char* kCharedPackageFolderFile = "chartot.pth";
inline constexpr const char* kCharedSpriteFolderFile = "CharSpr.dir";

// What the editor asks of the story editors (filled by them; null beeps).
struct CharedHooks {
    // The talk face registration of the character name over owner.
    void (*face_char_open)(pf::Hwnd owner, const char* char_name) = nullptr;
    // The talk picture window with its dialog.
    void (*tim_open)() = nullptr;
    // The talk picture window when it is open (default: none), which follows the dialog's
    // minimising and restoring.
    pf::Hwnd (*tim_get_hwnd)() = nullptr;
};
CharedHooks& chared_hooks();

// Creates the frame window and runs dialog 168 modal without owner; returns when it ends.
// Nothing when the frame window exists.
void chared_open();
// Posts WM_CLOSE to the frame window when it exists.
void chared_close();
// The frame window, 0 while the editor is closed.
pf::Hwnd chared_get_hwnd();
// Dialog 168, 0 while it is not open.
pf::Hwnd chared_get_dialog();

// The current character's name, null when none is chosen.
const char* chared_get_char_name();
// The per-character folder: start_folder + "\CETEM00".
const char* chared_get_data_dir();
// 1 when no character is chosen.
int chared_has_no_name();
// 1 when the current character has no job.
int chared_is_jobless();
// With a job: the usable-skill weapon list becomes that job's weapon kinds.
void chared_collect_job_weapons();
// The character name a package path gives: the part after its last backslash (or
// slash) up to the first "." or the end, at most 29 bytes.
void chared_name_from_package(const char* path, char* buffer, int size);
// Deletes the current character's per-character files (only the editor's own extensions).
void chared_reset_files();

// The menu face file: cetem00\<name>.MFC holding one stored text, the sprite path.
// Writes it (nothing when it cannot be created); reads it into buffer (300 bytes), 1 when
// the file is there, else 0.
void mfc_write(const char* path, const char* name);
int mfc_read(char* buffer, const char* name);
