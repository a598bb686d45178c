#include "platform/sdl/sdlkey.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <set>

namespace {

struct KeyCase {
    SDL_Scancode sdl;
    int set1;
    int vk;
};

TEST(SdlKey, maps_keys_to_set1_and_virtual_keys) {
    const KeyCase cases[] = {
        {SDL_SCANCODE_ESCAPE, 0x01, 0x1B},   {SDL_SCANCODE_1, 0x02, '1'},
        {SDL_SCANCODE_0, 0x0B, '0'},         {SDL_SCANCODE_Q, 0x10, 'Q'},
        {SDL_SCANCODE_RETURN, 0x1C, 0x0D},   {SDL_SCANCODE_LCTRL, 0x1D, 0x11},
        {SDL_SCANCODE_A, 0x1E, 'A'},         {SDL_SCANCODE_LSHIFT, 0x2A, 0x10},
        {SDL_SCANCODE_Z, 0x2C, 'Z'},         {SDL_SCANCODE_SLASH, 0x35, 0xBF},
        {SDL_SCANCODE_SPACE, 0x39, 0x20},    {SDL_SCANCODE_F1, 0x3B, 0x70},
        {SDL_SCANCODE_F10, 0x44, 0x79},      {SDL_SCANCODE_KP_7, 0x47, 0x67},
        {SDL_SCANCODE_KP_0, 0x52, 0x60},     {SDL_SCANCODE_F11, 0x57, 0x7A},
        {SDL_SCANCODE_F12, 0x58, 0x7B},      {SDL_SCANCODE_KP_ENTER, 0x9C, 0x0D},
        {SDL_SCANCODE_RCTRL, 0x9D, 0x11},    {SDL_SCANCODE_KP_DIVIDE, 0xB5, 0x6F},
        {SDL_SCANCODE_RALT, 0xB8, 0x12},     {SDL_SCANCODE_HOME, 0xC7, 0x24},
        {SDL_SCANCODE_UP, 0xC8, 0x26},       {SDL_SCANCODE_PAGEUP, 0xC9, 0x21},
        {SDL_SCANCODE_LEFT, 0xCB, 0x25},     {SDL_SCANCODE_RIGHT, 0xCD, 0x27},
        {SDL_SCANCODE_END, 0xCF, 0x23},      {SDL_SCANCODE_DOWN, 0xD0, 0x28},
        {SDL_SCANCODE_PAGEDOWN, 0xD1, 0x22}, {SDL_SCANCODE_INSERT, 0xD2, 0x2D},
        {SDL_SCANCODE_DELETE, 0xD3, 0x2E},   {SDL_SCANCODE_LGUI, 0xDB, 0x5B},
        {SDL_SCANCODE_LANG1, 0xF2, 0x15},    {SDL_SCANCODE_LANG2, 0xF1, 0x19},
    };
    for (const KeyCase& c : cases) {
        EXPECT_EQ(pf::sdlkey_to_set1(c.sdl), c.set1) << SDL_GetScancodeName(c.sdl);
        EXPECT_EQ(pf::sdlkey_to_vk(c.sdl), c.vk) << SDL_GetScancodeName(c.sdl);
    }
}

TEST(SdlKey, every_key_of_a_pc_keyboard_has_its_own_code) {
    // The 101-key block: letters, digits, punctuation, F-keys, editing and keypad keys.
    std::set<int> seen;
    int count = 0;
    for (int sc = SDL_SCANCODE_A; sc <= SDL_SCANCODE_KP_PERIOD; ++sc) {
        const int code = pf::sdlkey_to_set1(sc);
        if (sc == SDL_SCANCODE_NONUSHASH) continue;  // shares the backslash key's code
        ASSERT_NE(code, 0) << SDL_GetScancodeName(static_cast<SDL_Scancode>(sc));
        seen.insert(code);
        ++count;
    }
    for (int sc = SDL_SCANCODE_LCTRL; sc <= SDL_SCANCODE_RGUI; ++sc) {
        ASSERT_NE(pf::sdlkey_to_set1(sc), 0);
        seen.insert(pf::sdlkey_to_set1(sc));
        ++count;
    }
    EXPECT_EQ(static_cast<int>(seen.size()), count);
}

TEST(SdlKey, unknown_and_out_of_range_codes_are_zero) {
    for (int sc : {0, -1, int{SDL_SCANCODE_KP_HEXADECIMAL}, int{SDL_NUM_SCANCODES}, 100000}) {
        EXPECT_EQ(pf::sdlkey_to_set1(sc), 0) << sc;
        EXPECT_EQ(pf::sdlkey_to_vk(sc), 0) << sc;
    }
}

TEST(SdlKey, control_keys_type_their_characters) {
    EXPECT_EQ(pf::sdlkey_control_char(SDL_SCANCODE_BACKSPACE), 8);
    EXPECT_EQ(pf::sdlkey_control_char(SDL_SCANCODE_TAB), 9);
    EXPECT_EQ(pf::sdlkey_control_char(SDL_SCANCODE_RETURN), 13);
    EXPECT_EQ(pf::sdlkey_control_char(SDL_SCANCODE_KP_ENTER), 13);
    EXPECT_EQ(pf::sdlkey_control_char(SDL_SCANCODE_ESCAPE), 27);
    EXPECT_EQ(pf::sdlkey_control_char(SDL_SCANCODE_A), 0);
}

}  // namespace
