// The picture and sprite readers' messages and beeps, kept in one place so that they
// reach the message boxes of the library and can be checked afterwards.
#pragma once
#include <string>
#include <vector>

namespace media {

struct PicNotice {
    std::string caption;  // CP949; empty for a beep
    std::string text;     // CP949; empty for a beep
    bool beep = false;
};

// Whose message box it is: the active window's, or nobody's.
enum class PicBoxOwner { active_window, none };

// Shows a message box (OK only) with the caption and text; the library's own caption
// goes through msg_show.
void pic_notice(const char* caption, const char* text, PicBoxOwner owner = PicBoxOwner::active_window);
// Beeps.
void pic_beep();
// Every message and beep since the start (or the last pic_notices_clear), oldest first.
const std::vector<PicNotice>& pic_notices();
// Forgets the recorded messages.
void pic_notices_clear();

}  // namespace media
