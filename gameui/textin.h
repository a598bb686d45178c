// Text entry and the game window procedure of test play. The procedure collects typed
// Korean and Latin text through the input method while an entry is active, and turns key
// releases into the test-play keys: T (animation timing), V (debug view), F2 music, F3
// effects, F5/F6 the pointer, F7/F8 the objects' debug drawing. textin_run enters a line
// modally (the save screen names a save game with it). The help screen shows one picture
// of the project's help list until Esc.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "media/surf.h"
#include "platform/ddraw.h"
#include "platform/types.h"

inline constexpr int kTextinLineBytes = 300;
inline constexpr int kTextinMaxLength = 299;
inline constexpr int kTextinDefaultCapacity = 40;
inline constexpr std::uint32_t kTextinCaretOnMs = 500;
inline constexpr std::uint32_t kTextinCaretCycleMs = 1000;

struct TextEntry {
    std::array<char, kTextinLineBytes> line{};
    std::int32_t length = 0;
    std::int32_t capacity = kTextinDefaultCapacity;
    std::array<char, 3> composition{};
    std::int32_t ime_open = 0;
    std::int32_t typed = 0;
    std::int32_t active = 0;
    std::int32_t result = 0;
};
extern TextEntry textin_entry;

// The game window's procedure; every message finally goes to the default procedure.
pf::Lresult textin_wndproc(pf::Hwnd window, std::uint32_t message, pf::Wparam wparam, pf::Lparam lparam);
// Modal entry in a 640 x 20 strip at (x, y) over the source frame, the prompt before the
// text, until Enter (result 1) or Esc (result 0); the text is then at most capacity bytes.
// The DirectInput keyboard and mouse are stopped meanwhile, so keys come as messages.
void textin_run(pf::Hwnd window, std::int32_t x, std::int32_t y, const char* prompt, pf::DdDisplay* dd,
                pf::DdSurface* primary, pf::DdSurface* source, CreateSurfaceFn create, pf::ColorRef colour,
                std::int32_t* result);
// The non-modal entry, drawn by its owner's loop: begin (nothing while one has begun)
// makes the entry active at (x, y) in the colour, stops the DirectInput keyboard so keys
// come as messages, empties the line and puts textin_wndproc on the window; draw shows
// the prompt, the text and the caret on the surface each frame and ends the entry once
// Enter or Esc made it inactive; end gives the window its procedure and the keyboard back.
void textin_begin(pf::Hwnd window, std::int32_t x, std::int32_t y, const char* prompt, pf::ColorRef colour);
void textin_draw(pf::Hwnd window, pf::DdSurface* surface);
void textin_end(pf::Hwnd window);
// 1 from textin_begin to textin_end.
int textin_has_begun();
// textin_wndproc, except that Enter and Esc only end the entry (the result is left).
pf::Lresult textin_wndproc2(pf::Hwnd window, std::uint32_t message, pf::Wparam wparam, pf::Lparam lparam);
// What the entry shows at tick now: the prompt, the kept text and the composition, and "_"
// in the first half of each second since the caret's start.
std::string textin_shown_text(const char* prompt, std::uint32_t now);
// Starts the caret's blinking at tick now.
void textin_start_caret(std::uint32_t now);

const char* textin_get_text();
void textin_clear();
// Bytes shown and kept; above 299 becomes 299.
void textin_set_capacity(std::int32_t n);
void textin_set_active();
void textin_clear_active();
int textin_is_active();
// Keeps the first n bytes of a 300-byte text (cut at a whole character), zeroing the rest.
void textin_trim(char* text, std::int32_t n);

// The debug view flag (1 at start) and the animation timing flag (0 at start).
int textin_view_flag();
int textin_timing_flag();
void textin_toggle_view();
void textin_toggle_timing();

// The help screen: one picture of hfile.set at random over the whole screen until Esc;
// nothing without a list, with an empty name or an unreadable picture.
void textin_show_help(pf::DdDisplay* dd, pf::DdSurface* primary);
