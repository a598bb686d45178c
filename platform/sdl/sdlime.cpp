#include "platform/sdl/sdlime.h"

#include <algorithm>

namespace pf {
namespace {

// Keys that end a Hangul composition type plain ASCII; the input method's commits of
// syllables and jamo never are.
bool is_plain_ascii(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

void SdlImeTranslator::emit(ImeEvent::Kind kind, std::string text) {
    out_.push_back(ImeEvent{kind, std::move(text)});
}

void SdlImeTranslator::release_held() {
    if (!held_.empty()) emit(ImeEvent::Kind::commit, std::move(held_));
    held_.clear();
    ended_.clear();
}

void SdlImeTranslator::editing(std::string_view utf8) {
    if (utf8.empty()) {
        // Ends the composition; whether its syllable was kept shows only in what follows.
        if (composing_) {
            emit(ImeEvent::Kind::end, {});
            ended_ = composition_;
            composing_ = false;
            composition_.clear();
        }
        return;
    }
    release_held();
    duplicate_.clear();
    if (!composing_) emit(ImeEvent::Kind::start, {});
    composing_ = true;
    composition_ = utf8;
    emit(ImeEvent::Kind::update, composition_);
}

void SdlImeTranslator::input(std::string_view utf8) {
    if (utf8.empty()) return;
    if (composing_) {
        emit(ImeEvent::Kind::end, {});
        composing_ = false;
        if (is_plain_ascii(utf8)) {
            // The ending key overtook the syllable: the syllable was typed first, and the
            // input method's own commit of it, when it comes, must not double it.
            emit(ImeEvent::Kind::commit, composition_);
            duplicate_ = composition_;
        }
        composition_.clear();
        emit(ImeEvent::Kind::commit, std::string(utf8));
        if (!is_plain_ascii(utf8)) duplicate_.clear();
        return;
    }
    if (!duplicate_.empty() && utf8 == duplicate_) {
        duplicate_.clear();
        return;
    }
    duplicate_.clear();
    if (!ended_.empty()) {
        if (utf8 == ended_) {
            emit(ImeEvent::Kind::commit, std::string(utf8));
            ended_.clear();
            if (!held_.empty()) emit(ImeEvent::Kind::commit, std::move(held_));
            held_.clear();
            return;
        }
        if (held_.empty() && is_plain_ascii(utf8)) {
            held_ = utf8;  // the ended syllable may still come, and it was typed first
            return;
        }
        release_held();
    }
    emit(ImeEvent::Kind::commit, std::string(utf8));
}

void SdlImeTranslator::flush() { release_held(); }

void SdlImeTranslator::commit_before_action() {
    release_held();
    if (!composing_) return;
    emit(ImeEvent::Kind::end, {});
    emit(ImeEvent::Kind::commit, composition_);
    duplicate_ = composition_;
    composing_ = false;
    composition_.clear();
}

std::vector<ImeEvent> SdlImeTranslator::take() {
    std::vector<ImeEvent> v;
    v.swap(out_);
    return v;
}

}  // namespace pf
