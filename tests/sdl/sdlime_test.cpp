#include "platform/sdl/sdlime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Kind = pf::ImeEvent::Kind;

// One SDL event: 'e' text editing, 'i' text input, 'f' end of a batch, 'k' a key that
// types nothing or a press of the mouse.
struct Step {
    char type;
    const char* utf8;
};

// What a window sees, in order: S start, U(x) update, E end, C(x) commit.
std::string replay(const std::vector<Step>& steps) {
    pf::SdlImeTranslator t;
    for (const Step& s : steps) {
        if (s.type == 'e') t.editing(reinterpret_cast<const char*>(s.utf8));
        if (s.type == 'i') t.input(reinterpret_cast<const char*>(s.utf8));
        if (s.type == 'f') t.flush();
        if (s.type == 'k') t.commit_before_action();
    }
    t.flush();
    std::string out;
    for (const pf::ImeEvent& e : t.take()) {
        switch (e.kind) {
            case Kind::start: out += "S "; break;
            case Kind::update: out += "U(" + e.text + ") "; break;
            case Kind::end: out += "E "; break;
            case Kind::commit: out += "C(" + e.text + ") "; break;
        }
    }
    return out;
}

#define U8(s) reinterpret_cast<const char*>(u8##s)

struct ImeCase {
    const char* name;
    std::vector<Step> steps;
    std::string expected;
};

TEST(SdlIme, keeps_every_syllable_once_and_in_typing_order) {
    const ImeCase cases[] = {
        {"plain ascii", {{'i', "a"}, {'i', "/"}}, "C(a) C(/) "},
        {"commit then next syllable",
         {{'e', U8("ㅎ")}, {'e', U8("하")}, {'e', U8("한")}, {'i', U8("하")}, {'e', U8("나")},
          {'i', U8("나")}, {'e', ""}},
         std::string("S U(") + U8("ㅎ") + ") U(" + U8("하") + ") U(" + U8("한") + ") E C(" +
             U8("하") + ") S U(" + U8("나") + ") E C(" + U8("나") + ") "},
        {"ending key overtakes the syllable (ibus-hangul)",
         {{'e', U8("한")}, {'i', "/"}, {'i', U8("한")}, {'e', ""}},
         std::string("S U(") + U8("한") + ") E C(" + U8("한") + ") C(/) "},
        {"ending key overtakes, no second commit follows",
         {{'e', U8("한")}, {'i', " "}, {'f', ""}, {'e', U8("ㄱ")}},
         std::string("S U(") + U8("한") + ") E C(" + U8("한") + ") C( ) S U(" + U8("ㄱ") + ") "},
        {"empty edit ends, commit follows (fcitx)",
         {{'e', U8("한")}, {'e', ""}, {'i', U8("한")}, {'i', " "}},
         std::string("S U(") + U8("한") + ") E C(" + U8("한") + ") C( ) "},
        {"empty edit ends, ending key overtakes the commit",
         {{'e', U8("한")}, {'e', ""}, {'i', "/"}, {'i', U8("한")}},
         std::string("S U(") + U8("한") + ") E C(" + U8("한") + ") C(/) "},
        {"composition erased by backspace commits nothing",
         {{'e', U8("ㅎ")}, {'e', ""}, {'f', ""}, {'i', "a"}},
         std::string("S U(") + U8("ㅎ") + ") E C(a) "},
        {"erased composition, key in the same batch still arrives",
         {{'e', U8("ㅎ")}, {'e', ""}, {'i', "a"}},
         std::string("S U(") + U8("ㅎ") + ") E C(a) "},
        {"same syllable typed again after an overtaken commit",
         {{'e', U8("가")}, {'i', " "}, {'e', U8("가")}, {'i', U8("가")}},
         std::string("S U(") + U8("가") + ") E C(" + U8("가") + ") C( ) S U(" + U8("가") + ") E C(" +
             U8("가") + ") "},
        {"empty edit outside a composition is nothing", {{'e', ""}, {'i', "x"}}, "C(x) "},
        {"a key or a click commits the syllable before the input method's late commit",
         {{'e', U8("게")}, {'k', ""}, {'i', U8("게")}, {'e', ""}},
         std::string("S U(") + U8("게") + ") E C(" + U8("게") + ") "},
        {"a key or a click after the commit changes nothing",
         {{'e', U8("게")}, {'i', U8("게")}, {'k', ""}, {'e', U8("ㄱ")}},
         std::string("S U(") + U8("게") + ") E C(" + U8("게") + ") S U(" + U8("ㄱ") + ") "},
        {"the late commit dropped, the next syllable kept",
         {{'e', U8("게")}, {'k', ""}, {'e', U8("게")}, {'i', U8("게")}},
         std::string("S U(") + U8("게") + ") E C(" + U8("게") + ") S U(" + U8("게") + ") E C(" + U8("게") + ") "},
    };
    for (const ImeCase& c : cases) EXPECT_EQ(replay(c.steps), c.expected) << c.name;
}

TEST(SdlIme, reports_the_open_composition) {
    pf::SdlImeTranslator t;
    EXPECT_FALSE(t.composing());
    t.editing(U8("한"));
    EXPECT_TRUE(t.composing());
    EXPECT_EQ(t.composition(), U8("한"));
    t.input(U8("한"));
    EXPECT_FALSE(t.composing());
    EXPECT_TRUE(t.composition().empty());
}

}  // namespace
