// Message boxes: owner, text, caption, buttons and icon; the answer is the button pressed.
// In the headless host the responder queue answers and the transcript records the box.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/types.h"

namespace pf {

constexpr std::uint32_t MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_ABORTRETRYIGNORE = 0x2, MB_YESNOCANCEL = 0x3,
                        MB_YESNO = 0x4, MB_RETRYCANCEL = 0x5, MB_TYPEMASK = 0xF;
constexpr std::uint32_t MB_ICONHAND = 0x10, MB_ICONERROR = 0x10, MB_ICONQUESTION = 0x20, MB_ICONEXCLAMATION = 0x30,
                        MB_ICONWARNING = 0x30, MB_ICONASTERISK = 0x40, MB_ICONINFORMATION = 0x40,
                        MB_ICONMASK = 0xF0;
constexpr std::uint32_t MB_DEFBUTTON2 = 0x100, MB_DEFBUTTON3 = 0x200, MB_SYSTEMMODAL = 0x1000,
                        MB_TASKMODAL = 0x2000;

// Shows a modal box over owner (0: none) and returns the button pressed: IDOK, IDCANCEL,
// IDYES, IDNO, IDABORT, IDRETRY or IDIGNORE. A box closed without a choice answers the
// way its cancel button would (IDOK for a box that has only OK).
int message_box(Hwnd owner, const std::string& text, const std::string& caption, std::uint32_t type);

// The answer of a box of that type when nobody chose: Cancel, No, or OK for MB_OK.
int message_box_cancel_answer(std::uint32_t type);

// The buttons of a type in order, as control ids (IDOK...).
std::vector<int> message_box_buttons(std::uint32_t type);

}  // namespace pf
