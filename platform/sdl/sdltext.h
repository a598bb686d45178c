// Text at the sdl host's edge: the model's CP949 turned into the UTF-8 that SDL and ImGui
// take, and typed UTF-8 turned back. Interface thread only.
#pragma once
#include <string>
#include <string_view>

namespace pf {

// UTF-8 of CP949 text; a byte sequence CP949 does not have becomes U+FFFD and the rest is kept.
std::string sdltext_to_utf8(std::string_view cp949);

// Makes sdltext_to_utf8 hand every text it made to observer (null: none), which the
// host uses to learn which characters its font atlas needs.
void sdltext_set_observer(void (*observer)(const std::string& utf8));

// CP949 of UTF-8 text; characters CP949 does not have are left out.
std::string sdltext_from_utf8(std::string_view utf8);

// The last character of CP949 text as its two bytes (lead << 8 | trail), or its single
// byte; 0 for empty text. The input method's composition message carries it this way.
unsigned sdltext_last_char(std::string_view cp949);

}  // namespace pf
