// The sdl host's input-method translator: SDL's text-editing and text-input events
// turned into composition start, update and end and committed text, in the order the
// person typed. A pure class (no SDL), so the event orders of real input methods can be
// replayed in tests.
//
// The traps it handles: with ibus-hangul and fcitx the key that ends a composition (a
// '/', a space, a digit) is delivered as committed text before the syllable it ended,
// and the syllable follows as a second commit; an empty text-editing event ends a
// composition, and the commit of its syllable, if any, may come after it.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace pf {

struct ImeEvent {
    enum class Kind { start, update, end, commit };
    Kind kind = Kind::commit;
    std::string text;  // UTF-8: the text being composed (update) or committed (commit)
    friend bool operator==(const ImeEvent&, const ImeEvent&) = default;
};

class SdlImeTranslator {
public:
    // An SDL text-editing event with its UTF-8 text; empty text ends the composition.
    void editing(std::string_view utf8);
    // An SDL text-input event with its committed UTF-8 text.
    void input(std::string_view utf8);
    // The end of one batch of SDL events: releases text held back while waiting for a
    // syllable that would have to come before it.
    void flush();
    // A key that types nothing (Enter, Tab, an arrow) or a press of the mouse: the input
    // method ends the composition with it and commits the syllable, but its commit can come
    // after the key or the press has moved the focus or closed the dialog. The syllable is
    // committed now, before them, and the input method's own commit of it is dropped.
    void commit_before_action();
    // The events translated so far, in typing order; the translator forgets them.
    std::vector<ImeEvent> take();
    // True while a composition is open; its text (UTF-8) is composition().
    bool composing() const { return composing_; }
    const std::string& composition() const { return composition_; }

private:
    void emit(ImeEvent::Kind kind, std::string text);
    void release_held();

    std::vector<ImeEvent> out_;
    bool composing_ = false;
    std::string composition_;
    std::string ended_;       // syllable of a composition ended by an empty edit, not yet committed
    std::string held_;        // plain text that arrived while ended_ might still come
    std::string duplicate_;   // syllable already committed ahead of the input method's own commit
};

}  // namespace pf
