#include "shell/toolbar_art.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "shell/toolbar.h"

namespace {

constexpr std::uint32_t kTransparent = 0xC0C0C0;

// The icons are drawn as rows of palette letters, so each one can be read and touched
// up right here; '.' lets the button face show through.
struct Ink {
    char letter;
    std::uint32_t rgb;
};
constexpr std::array<Ink, 21> kPalette = {{
    {'.', kTransparent}, {'k', 0x202020}, {'w', 0xFFFFFF}, {'l', 0xE8E8E8}, {'g', 0x909090},
    {'h', 0x505050},     {'r', 0xD83030}, {'R', 0x901818}, {'o', 0xF08828}, {'y', 0xF8D838},
    {'Y', 0xC89820},     {'G', 0x40B040}, {'d', 0x207028}, {'b', 0x3870D8}, {'B', 0x203C90},
    {'c', 0x78C8F0},     {'n', 0xA86030}, {'N', 0x683818}, {'s', 0xF8C898}, {'p', 0x9848C8},
    {'e', 0xF8ECC0},
}};

using Grid20 = std::array<std::string_view, 20>;
using Grid16 = std::array<std::string_view, 16>;

constexpr bool in_palette(char c) {
    for (const Ink& i : kPalette)
        if (i.letter == c) return true;
    return false;
}

// A grid is usable when every row is exactly as wide as the grid is tall and uses only
// palette letters; checked at compile time so a mistyped row cannot reach a bitmap.
template <std::size_t N>
constexpr bool well_formed(const std::array<std::string_view, N>& g) {
    for (std::string_view row : g) {
        if (row.size() != N) return false;
        for (char c : row)
            if (!in_palette(c)) return false;
    }
    return true;
}

std::uint32_t ink_of(char c) {
    for (const Ink& i : kPalette)
        if (i.letter == c) return i.rgb;
    return kTransparent;
}

// ---- toolbar 1: the editors ----
constexpr Grid20 kFieldWindow = {
    "....................", "....................", "..kkkkkkkkkkkkkkkk..", "..kGGGGkGGGGkbbbbk..",
    "..kGGGGkGdGGkbcbbk..", "..kGdGGkGGGGkbbbbk..", "..kGGGGkGGGGkbbcbk..", "..kkkkkkkkkkkkkkkk..",
    "..kGGGGkyyyykbbbbk..", "..kGGdGkyyyykbcbbk..", "..kGGGGkyyyykbbbbk..", "..kGGGGkyyyykbbbbk..",
    "..kkkkkkkkkkkkkkkk..", "..knnnnkyyyykGGGGk..", "..knNnnkyyyykGGdGk..", "..knnnnkyyyykGGGGk..",
    "..knnNnkyyyykGGGGk..", "..kkkkkkkkkkkkkkkk..", "....................", "....................",
};
constexpr Grid20 kMapEditor = {
    "....................", ".kkkkkkkkkkkk.......", ".kGGGGGGGGGGk.......", ".kGGdGGGGdGGk.......",
    ".kGGGGGGGGGGk.......", ".kdGdGdGdGdGk.......", ".knnnnnnnnnnk...kk..", ".knNnnnnnnNnk..krrk.",
    ".knnnnNnnnnnk.krrrk.", ".knnnnnnnnNnkkgggk..", ".kNnnnnnnnnnkyyyk...", ".kkkkkkkkkkkyyyk....",
    "..........kyyyk.....", ".........kyyyk......", "........ksyyk.......", ".......ksssk........",
    "......khhkk.........", "......kkk...........", "....................", "....................",
};
constexpr Grid20 kTree = {
    "....................", "........kkkk........", "......kkGGGGkk......", ".....kGGGGGGdGk.....",
    "....kGGdGGGGGGGk....", "....kGGGGGGGdGGk....", "...kGGGGGdGGGGGGk...", "...kGdGGGGGGGGdGk...",
    "...kGGGGGGGGGGGGk...", "....kGGGdGGGGGGk....", "....kdGGGGGGdGdk....", ".....kkdGGGGdkk.....",
    ".......kknnkk.......", "........knnk........", "........knnk........", "........knnk........",
    "......kknnnnkk......", "......kkkkkkkk......", "....................", "....................",
};
constexpr Grid20 kPerson = {
    "....................", "........kkkk........", ".......knnnnk.......", "......knnnnnnk......",
    "......knssssnk......", "......kskssksk......", "......kssssssk......", ".......kssssk.......",
    "......kkkkkkkk......", ".....kbbbbbbbbk.....", "....kbbbbbbbbbbk....", "....kbkbbbbbbkbk....",
    "....kskbbbbbbksk....", "....kk.kbbbbk.kk....", ".......kBBBBk.......", ".......kBkkBk.......",
    ".......kBkkBk.......", "......knnkknnk......", "......kkkkkkkk......", "....................",
};
constexpr Grid20 kPersonMoving = {
    "....................", "...........kkkk.....", "..........knnnnk....", ".........knnnnnnk...",
    ".........knssssnk...", ".........kskssksk...", ".........kssssssk...", "..........kssssk....",
    ".........kkkkkkkk...", "........kbbbbbbbbk..", ".kkkk..kbbbbbbbbbbk.", ".......kbkbbbbbbkbk.",
    "..kkkk.kskbbbbbbksk.", ".......kk.kbbbbk.kk.", ".kkkk.....kBBBBk....", "..........kBkkBk....",
    "...kkk....kBkkBk....", ".........knnkknnk...", ".........kkkkkkkk...", "....................",
};
constexpr Grid20 kScroll = {
    "....................", "..kkkkkkkkkkkkkkkk..", ".kYyyyyyyyyyyyyyyyk.", "..kkkkkkkkkkkkkkkk..",
    "...keeeeeeeeeeeek...", "...kehhhhhhhhheek...", "...keeeeeeeeeeeek...", "...kehhhhhhheeeek...",
    "...keeeeeeeeeeeek...", "...kehhhhhhhhhhek...", "...keeeeeeeeeeeek...", "...kehhhhheeeeeek...",
    "...keeeeeeeeeeeek...", "...kehhhhhhhheeek...", "...keeeeeeeeeeeek...", "..kkkkkkkkkkkkkkkk..",
    ".kYyyyyyyyyyyyyyyyk.", "..kkkkkkkkkkkkkkkk..", "....................", "....................",
};
constexpr Grid20 kPlay = {
    "....................", "....................", "....................", "....kk..............",
    "....kGkk............", "....kGGGkk..........", "....kGGGGGkk........", "....kGGGGGGGkk......",
    "....kGGGGGGGGGkk....", "....kGGGGGGGGGGGk...", "....kGGGGGGGGGGGk...", "....kGGGGGGGGGkk....",
    "....kGGGGGGGkk......", "....kGGGGGkk........", "....kGGGkk..........", "....kGkk............",
    "....kk..............", "....................", "....................", "....................",
};
constexpr Grid20 kObjectScript = {
    "..kkkkkkkkkkkkk.....", ".kYyyyyyyyyyyyyk....", "..kkkkkkkkkkkkk.....", "...keeeeeeeeek......",
    "...kehhhhhhhek......", "...keeeeeeeeek......", "...kehhhhheeek......", "...keeeeeeeeek......",
    "...kehhhhhhhek......", "...keeeeeeeeek......", "...kehhhhkkkkkkkkk..", "...keeeeeknnnnnnnk..",
    "..kkkkkkkknNnnnNnk..", ".kYyyyyyyknnNnNnnk..", "..kkkkkkkknnnNnnnk..", ".........knnNnNnnk..",
    ".........knNnnnNnk..", ".........knnnnnnnk..", ".........kkkkkkkkk..", "....................",
};
constexpr Grid20 kBalloon = {
    "....................", "....................", "....kkkkkkkkkkkk....", "..kkwwwwwwwwwwwwkk..",
    ".kwwwwwwwwwwwwwwwwk.", ".kwwwwwwwwwwwwwwwwk.", ".kwwwwwwwwwwwwwwwwk.", ".kwwwwwwwwwwwwwwwwk.",
    ".kwwwwwwwwwwwwwwwwk.", ".kwwwwwwwwwwwwwwwwk.", ".kwwwwwwwwwwwwwwwwk.", ".kwwwwwwwwwwwwwwwwk.",
    "..kkwwwwwwwwwwwwkk..", "....kkwwkkkkkkkk....", "....kwwk............", "...kwk..............",
    "..kk................", "....................", "....................", "....................",
};
constexpr Grid20 kBalloonText = {
    "....................", "....................", "....kkkkkkkkkkkk....", "..kkwwwwwwwwwwwwkk..",
    ".kwwwwwwwwwwwwwwwwk.", ".kwwhhhhhhhhhhhhwwk.", ".kwwwwwwwwwwwwwwwwk.", ".kwwhhhhhhhhhhwwwwk.",
    ".kwwwwwwwwwwwwwwwwk.", ".kwwhhhhhhhhhhhhwwk.", ".kwwwwwwwwwwwwwwwwk.", ".kwwhhhhhhwwwwwwwwk.",
    "..kkwwwwwwwwwwwwkk..", "....kkwwkkkkkkkk....", "....kwwk............", "...kwk..............",
    "..kk................", "....................", "....................", "....................",
};
constexpr Grid20 kConversation = {
    "....................", ".kkkkkkkkkk.........", "kwwwwwwwwwwk........", "kwhhhhhhhhwk........",
    "kwwwwwwwwwwk........", "kwhhhhhhwwwk........", "kwwwwwwwwwwk........", ".kkwkkkkkkk.........",
    "..kk....kkkkkkkkkk..", ".......kccccccccccck", ".......kchhhhhhhhhck", ".......kccccccccccck",
    ".......kchhhhhhcccck", ".......kccccccccccck", "........kkkkkkkkckk.", "................kck.",
    ".................kk.", "....................", "....................", "....................",
};
constexpr Grid20 kGameMenu = {
    "....................", "..kkkkkkkkkkkkkkkk..", "..kwwwwwwwwwwwwwwk..", "..kwBBBBBBBBBBBBwk..",
    "..kwBBBBBBBBBBBBwk..", "..kwBBBwwwwwwBBBwk..", "..kwBBBBBBBBBBBBwk..", "..kwByBBBBBBBBBBwk..",
    "..kwByyBwwwwwwwBwk..", "..kwByBBBBBBBBBBwk..", "..kwBBBBBBBBBBBBwk..", "..kwBBBwwwwwBBBBwk..",
    "..kwBBBBBBBBBBBBwk..", "..kwBBBBBBBBBBBBwk..", "..kwBBBwwwwwwwBBwk..", "..kwBBBBBBBBBBBBwk..",
    "..kwBBBBBBBBBBBBwk..", "..kwwwwwwwwwwwwwwk..", "..kkkkkkkkkkkkkkkk..", "....................",
};
constexpr Grid20 kExitDoor = {
    "....................", "..kkkkkkkkk.........", "..knnnnnnnk.........", "..knNNNNNnk.........",
    "..knNnnnNnk.........", "..knNnnnNnk.........", "..knNNNNNnk....k....", "..knnnnnnnk....kk...",
    "..knnnnnnnkkkkkkGk..", "..knnnnnnnkGGGGGGk..", "..knnnnnynkGGGGGGGk.", "..knnnnnnnkGGGGGGk..",
    "..knNNNNNnkkkkkkGk..", "..knNnnnNnk....kk...", "..knNnnnNnk....k....", "..knNNNNNnk.........",
    "..knnnnnnnk.........", "..kkkkkkkkk.........", "....................", "....................",
};
// ---- toolbar 2: the registries ----
constexpr Grid20 kSpeaker = {
    "....................", "....................", "....................", "..........k.........",
    ".........kk.........", "........kgk...k.....", ".......kggk....k....", "..kkkkkgggk.k...k...",
    "..khhhkgggk..k..k...", "..khhhkgggk..k..k...", "..khhhkgggk..k..k...", "..khhhkgggk..k..k...",
    "..kkkkkgggk.k...k...", ".......kggk....k....", "........kgk...k.....", ".........kk.........",
    "..........k.........", "....................", "....................", "....................",
};
constexpr Grid20 kHeart = {
    "....................", "....................", "....................", "....kkkk....kkkk....",
    "...krrrrk..krrrrk...", "..krrwwrrkkrrrrrrk..", "..krwwrrrrrrrrrrrk..", "..krwrrrrrrrrrrrrk..",
    "..krrrrrrrrrrrrrrk..", "..krrrrrrrrrrrrrrk..", "...krrrrrrrrrrrrk...", "....krrrrrrrrrrk....",
    ".....krrrrrrrrk.....", "......krrrrrrk......", ".......krrrrk.......", "........krrk........",
    ".........kk.........", "....................", "....................", "....................",
};
constexpr Grid20 kSlime = {
    "....................", "....................", "....................", "....................",
    ".........kk.........", "........kbbk........", ".......kbbbbk.......", "......kbbbbbbk......",
    ".....kbcbbbbbbk.....", "....kbcbbbbbbbbk....", "....kbbkbbbbkbbk....", "...kbbbkbbbbkbbbk...",
    "...kbbbbbbbbbbbbk...", "..kbbbbbbbbbbbbbbk..", "..kbbbbbbbbbbbbbbk..", "...kkkkkkkkkkkkkk...",
    "....................", "....................", "....................", "....................",
};
constexpr Grid20 kWand = {
    "....................", "..............k.....", "....y........kyk....", ".............kyk....",
    "...........kkyyykk..", "..y.......kyyywyyyk.", "...........kkyyykk..", "......y......kyk....",
    ".............kyk....", "..........kwwkk.....", ".........kwwk.......", "........knnk........",
    ".......knnk.........", "......knnk..........", ".....knnk...........", "....knnk............",
    "...knnk.............", "..knnk..............", "..kkk...............", "....................",
};
constexpr Grid20 kSparkles = {
    "....................", "..............k.....", ".............kck....", "............kkckk...",
    "...........kccwcck..", "............kkckk...", ".....k.......kck....", "....kpk.......k.....",
    "....kpk.............", "..kkpppkk...........", ".kpppwpppk..........", "..kkpppkk...........",
    "....kpk.......k.....", "....kpk......kyk....", ".....k......kkykk...", "...........kyywyyk..",
    "............kkykk...", ".............kyk....", "..............k.....", "....................",
};
constexpr Grid20 kSword = {
    ".........kk.........", "........kwgk........", "........kwgk........", "........kwgk........",
    "........kwgk........", "........kwgk........", "........kwgk........", "........kwgk........",
    "........kwgk........", "........kwgk........", "........kwgk........", "........kwgk........",
    "....kkkkkwgkkkkk....", "....kYYYYYYYYYYk....", "....kkkkkNNkkkkk....", "........kNNk........",
    "........kNNk........", ".......kYYYYk.......", ".......kkkkkk.......", "....................",
};
constexpr Grid20 kSlashes = {
    "....................", "....................", "....................", "....................",
    ".........kck........", "........kwk.........", ".......kwk....kck...", "......kwk....kwk....",
    ".....kwk....kwk.....", "....kwk....kwk...kck", "...kwk....kwk...kwk.", "..kwk....kwk...kwk..",
    ".kck....kwk...kwk...", ".......kwk...kwk....", "......kwk...kwk.....", ".....kck...kwk......",
    "..........kck.......", "....................", "....................", "....................",
};
constexpr Grid20 kCrossedSwords = {
    "....................", ".kwk............kwk.", "..kwk..........kwk..", "...kwk........kwk...",
    "....kwk......kwk....", ".....kwk....kwk.....", "......kwk..kwk......", ".......kwkkwk.......",
    "........kkwk........", "........kwkk........", ".......kwkkwk.......", "......kwk..kwk......",
    "...kYYYYk..kYYYYk...", "....kNk......kNk....", "...kNk........kNk...", "..kYk..........kYk..",
    "..kkk..........kkk..", "....................", "....................", "....................",
};
constexpr Grid20 kLandscape = {
    "....................", "....................", ".kkkkkkkkkkkkkkkkkk.", ".kcccccccccccccccck.",
    ".kccccccccccccyyyck.", ".kccccccccccccyyyck.", ".kcccckcccccccyyyck.", ".kccckwkcccccccccck.",
    ".kcckgwgkcccckcccck.", ".kckgggggkcckgkccck.", ".kkgggggggkkgggkcck.", ".kggggggggggggggkck.",
    ".kGGGGGGGGGGGGGGGGk.", ".kGdGGGGGdGGGGGdGGk.", ".kGGGGdGGGGGGdGGGGk.", ".kGGGGGGGGGGGGGGGGk.",
    ".kGGdGGGGGGGGdGGGGk.", ".kkkkkkkkkkkkkkkkkk.", "....................", "....................",
};
constexpr Grid20 kFace = {
    "....................", "....................", "......kkkkkkkk......", ".....knnnnnnnnk.....",
    "....knnnnnnnnnnk....", "...knnnnnnnnnnnnk...", "...knssssssssssnk...", "...kssssssssssssk...",
    "...ksskksssskkssk...", "...ksskksssskkssk...", "...kssssssssssssk...", "...krssssssssssrk...",
    "...ksssksssskssssk..", "....ksssskkkksssk...", ".....kssssssssk.....", "......kkkkkkkk......",
    "....................", "....................", "....................", "....................",
};
constexpr Grid20 kKey = {
    "....................", "....................", "....................", "....................",
    "....................", "...kkkk.............", "..kyyyyk............", ".kyykkyyk...........",
    ".kyk..kykkkkkkkkkkk.", ".kyk..kyyyyyyyyyyyk.", ".kyk..kykkkkkykkkyk.", ".kyykkyyk...kyk.kyk.",
    "..kyyyyk....kyk.kyk.", "...kkkk.....kkk.kkk.", "....................", "....................",
    "....................", "....................", "....................", "....................",
};
constexpr Grid20 kLetterGa = {
    "....................", ".kkkkkkkkkkkkkkkkkk.", ".kwwwwwwwwwwwwwwwwk.", ".kwwwwwwwwwwwBBwwwk.",
    ".kwwwwwwwwwwwBBwwwk.", ".kwwBBBBBBBwwBBwwwk.", ".kwwBBBBBBBwwBBwwwk.", ".kwwwwwwwBBwwBBwwwk.",
    ".kwwwwwwwBBwwBBwwwk.", ".kwwwwwwwBBwwBBBBwk.", ".kwwwwwwwBBwwBBBBwk.", ".kwwwwwwBBwwwBBwwwk.",
    ".kwwwwwBBwwwwBBwwwk.", ".kwwwBBBwwwwwBBwwwk.", ".kwwBBwwwwwwwBBwwwk.", ".kwwwwwwwwwwwBBwwwk.",
    ".kwwwwwwwwwwwBBwwwk.", ".kwwwwwwwwwwwwwwwwk.", ".kkkkkkkkkkkkkkkkkk.", "....................",
};
constexpr Grid20 kPotion = {
    "....................", "........kkkk........", "........knnk........", "........kkkk........",
    "........kcck........", "........kcck........", ".......kkcckk.......", ".....kkrrrrrrkk.....",
    "....krrwrrrrrrrk....", "...krrwrrrrrrrrrk...", "...krwrrrrrrrrrrk...", "...krrrrrrrrrrrrk...",
    "...krrrrrrrrrrrrk...", "...kRrrrrrrrrrrRk...", "....kRrrrrrrrrRk....", ".....kkRRRRRRkk.....",
    ".......kkkkkk.......", "....................", "....................", "....................",
};
constexpr Grid20 kStatBars = {
    "...............k....", "..............krk...", ".............krrrk..", "............krrrrrk.",
    "..............krk...", "..............krk...", ".............kkkkk..", ".............kGGGk..",
    ".............kGGGk..", ".......kkkkk.kGGGk..", ".......kyyyk.kGGGk..", ".......kyyyk.kGGGk..",
    ".kkkkk.kyyyk.kGGGk..", ".krrrk.kyyyk.kGGGk..", ".krrrk.kyyyk.kGGGk..", ".krrrk.kyyyk.kGGGk..",
    ".krrrk.kyyyk.kGGGk..", ".kkkkk.kkkkk.kkkkk..", "....................", "....................",
};
constexpr Grid20 kAxe = {
    "....................", "............kkkk....", "......kkk...knnk....", ".....kwggk..knnk....",
    "....kwggggkkknnk....", "...kwgggggggknnk....", "...kwgggggggknnk....", "...kwgggggggknnk....",
    "...kwgggggggknnk....", "....kwggggkkknnk....", ".....kwggk..knnk....", "......kkk...knnk....",
    "............knnk....", "............knnk....", "............knnk....", "............knnk....",
    "............knnk....", "............knnk....", "............kkkk....", "....................",
};
constexpr Grid20 kHat = {
    "....................", "....................", "....................", "....................",
    ".........kk.........", "........kppk........", "........kppk........", ".......kppppk.......",
    ".......kppppk.......", "......kppppppk......", "......kppppppk......", ".....kppppppppk.....",
    ".....kyyyyyyyyk.....", "..kkkkkkkkkkkkkkkk..", ".kppppppppppppppppk.", "..kkkkkkkkkkkkkkkk..",
    "....................", "....................", "....................", "....................",
};
constexpr Grid20 kHelpPage = {
    "....................", "...kkkkkkkkkk.......", "...kwwwwwwwwkk......", "...kwwwwwwwwkgk.....",
    "...kwwwwwwwwkggk....", "...kwwwwwwwwkkkkk...", "...kwwwwwwwwwwwwk...", "...kwwwwBBBBwwwwk...",
    "...kwwwBBwwBBwwwk...", "...kwwwwwwwBBwwwk...", "...kwwwwwwBBwwwwk...", "...kwwwwwBBwwwwwk...",
    "...kwwwwwBBwwwwwk...", "...kwwwwwwwwwwwwk...", "...kwwwwwBBwwwwwk...", "...kwwwwwBBwwwwwk...",
    "...kwwwwwwwwwwwwk...", "...kwwwwwwwwwwwwk...", "...kkkkkkkkkkkkkk...", "....................",
};
// ---- toolbar 3: the tools ----
constexpr Grid20 kFilm = {
    "....................", "....................", "....................", "kkkkkkkkkkkkkkkkkkkk",
    "khhwwhhwwhhwwhhwwhhk", "khhhhhhhhhhhhhhhhhhk", "khkkkkkkkhhkkkkkkkhk", "khkccccckhhkccccckhk",
    "khkccscckhhkcccsckhk", "khkcbbbckhhkccbbbkhk", "khkccbcckhhkcccbckhk", "khkcbcbckhhkccbcbkhk",
    "khkGGGGGkhhkGGGGGkhk", "khkkkkkkkhhkkkkkkkhk", "khhhhhhhhhhhhhhhhhhk", "khhwwhhwwhhwwhhwwhhk",
    "kkkkkkkkkkkkkkkkkkkk", "....................", "....................", "....................",
};
constexpr Grid20 kFilmSelected = {
    "....................", "..........rrrrrrrrrr", "..........r........r", "kkkkkkkkkkrkkkkkkkkr",
    "khhwwhhwwhrwwhhwwhhr", "khhhhhhhhhrhhhhhhhhr", "khkkkkkkkhrkkkkkkkhr", "khkgggggkhrkccccckhr",
    "khkgglggkhrkcccsckhr", "khkglllgkhrkccbbbkhr", "khkgglggkhrkcccbckhr", "khkglglgkhrkccbcbkhr",
    "khkgggggkhrkGGGGGkhr", "khkkkkkkkhrkkkkkkkhr", "khhhhhhhhhrhhhhhhhhr", "khhwwhhwwhrwwhhwwhhr",
    "kkkkkkkkkkrkkkkkkkkr", "..........r........r", "..........rrrrrrrrrr", "....................",
};
constexpr Grid20 kChest = {
    "....................", "....................", "....................", "....kkkkkkkkkkkk....",
    "...knnnnnnnnnnnnk...", "..knnnnnnnnnnnnnnk..", "..kNnnnnnnnnnnnnNk..", "..kkkkkkkkkkkkkkkk..",
    "..kYYYYYYkkYYYYYYk..", "..knnnnnkyyknnnnnk..", "..knnnnnkkkknnnnnk..", "..kYYYYYYYYYYYYYYk..",
    "..knnnnnnnnnnnnnnk..", "..kNnnnnnnnnnnnnNk..", "..knnnnnnnnnnnnnnk..", "..kYYYYYYYYYYYYYYk..",
    "..kkkkkkkkkkkkkkkk..", "....................", "....................", "....................",
};
constexpr Grid20 kGear = {
    "....................", "........kkkk........", "...kk...kggk...kk...", "..kggk.kggggk.kggk..",
    "..kgggkggggggkgggk..", "...kggggggggggggk...", "....kgggkkkkgggk....", "kkkkgggk....kgggkkkk",
    "kgggggk......kgggggk", "kgggggk......kgggggk", "kgggggk......kgggggk", "kgggggk......kgggggk",
    "kkkkgggk....kgggkkkk", "....kgggkkkkgggk....", "...kggggggggggggk...", "..kgggkggggggkgggk..",
    "..kggk.kggggk.kggk..", "...kk...kggk...kk...", "........kkkk........", "....................",
};
constexpr Grid20 kConvert = {
    "....................", "....................", "....................", "....................",
    "....................", "kkkkkkk......kkkkkkk", "kwwwwwk......kcccyyk", "khhhhwk..k...kcccyyk",
    "kwwwwwk..kk..kccccck", "khhhwwkkkkGk.kcckcck", "kwwwwwkGGGGGkkckgkck", "khhhhwkkkkGk.kkgggkk",
    "kwwwwwk..kk..kGGGGGk", "kwwwwwk..k...kGGGGGk", "kkkkkkk......kkkkkkk", "....................",
    "....................", "....................", "....................", "....................",
};
constexpr Grid20 kEye = {
    "....................", "....................", "....................", "....................",
    "....................", "......kkkkkkkk......", "....kkwwwwwwwwkk....", "...kwwwwkkkkwwwwk...",
    "..kwwwwkbbbbkwwwwk..", ".kwwwwkbwkkbbkwwwwk.", ".kwwwwkbbkkbbkwwwwk.", "..kwwwwkbbbbkwwwwk..",
    "...kwwwwkkkkwwwwk...", "....kkwwwwwwwwkk....", "......kkkkkkkk......", "....................",
    "....................", "....................", "....................", "....................",
};
constexpr Grid20 kSack = {
    "....................", "....................", ".......kk..kk.......", "........kkkk........",
    ".......kYYYYk.......", "........knnk........", "......kknnnnkk......", ".....knnnnnnnnk.....",
    "....knnnnnnnnnnk....", "...knnnnnnnnnnnnk...", "...knnnnnnnnnnnnk...", "..knnnnnnnnnnnnnnk..",
    "..knnnnnnnnnnnnnnk..", "..knnnnnnnnnnkkkk...", "..knnnnnnnnnkyyyyk..", "...knnnnnnnnkyYYyk..",
    "....kkkkkkkkkyyyyk..", ".............kkkk...", "....................", "....................",
};
constexpr Grid20 kHelp = {
    "....................", "....................", "......kkkkkkkk......", "....kkbbbbbbbbkk....",
    "...kbbbbbbbbbbbbk...", "..kbbbbbwwwwbbbbbk..", "..kbbbbwwbbwwbbbbk..", "..kbbbbbbbbwwbbbbk..",
    "..kbbbbbbbwwbbbbbk..", "..kbbbbbbwwbbbbbbk..", "..kbbbbbbwwbbbbbbk..", "..kbbbbbbbbbbbbbbk..",
    "..kbbbbbbwwbbbbbbk..", "..kbbbbbbwwbbbbbbk..", "..kbbbbbbbbbbbbbbk..", "...kbbbbbbbbbbbbk...",
    "....kkbbbbbbbbkk....", "......kkkkkkkk......", "....................", "....................",
};
constexpr Grid20 kMonitor = {
    "....................", "....................", ".kkkkkkkkkkkkkkkkkk.", ".kggggggggggggggggk.",
    ".kgkkkkkkkkkkkkkkgk.", ".kgkBcBBBBBBBBBBkgk.", ".kgkcBBBBBBBBBBBkgk.", ".kgkBBBBBBBBBBBBkgk.",
    ".kgkBBBBBBBBBBBBkgk.", ".kgkBBBBBBBBBBBBkgk.", ".kgkBBBBBBBBBBBBkgk.", ".kgkBBBBBBBBBBBBkgk.",
    ".kgkkkkkkkkkkkkkkgk.", ".kggggggggggggggggk.", ".kkkkkkkkkkkkkkkkkk.", "........kggk........",
    "......kkggggkk......", ".....kggggggggk.....", ".....kkkkkkkkkk.....", "....................",
};

// ---- the field toolbar ----
constexpr Grid16 kNewPage = {
    "................", "..kkkkkkkk......", "..kwwwwwwkk.....", "..kwwwwwwkgk....",
    "..kwwwwwwkggk...", "..kwwwwwwkkkkk..", "..kwwwwwwwwwwk..", "..kwwwwwwwwwwk..",
    "..kwwwwwwwwwwk..", "..kwwwwwwwwwwk..", "..kwwwwwwwwwwk..", "..kwwwwwwwwwwk..",
    "..kwwwwwwwwwwk..", "..kwwwwwwwwwwk..", "..kkkkkkkkkkkk..", "................",
};
constexpr Grid16 kNewMapPage = {
    "................", "..kkkkkkkk......", "..kwwwwwwkk.....", "..kwwwwwwkgk....",
    "..kwwwwwwkggk...", "..kwwwwwwkkkkk..", "..kwwwwwwwwwwk..", "..kwkkkkkkkwwk..",
    "..kwkGGkGGkwwk..", "..kwkGGkGGkwwk..", "..kwkkkkkkkwwk..", "..kwkGGkGGkwwk..",
    "..kwkGGkGGkwwk..", "..kwkkkkkkkwwk..", "..kkkkkkkkkkkk..", "................",
};
constexpr Grid16 kFolder = {
    "................", "................", "................", "................",
    ".kkkk...........", "kYYYYk..........", "kYYYYYkkkkkkk...", "kYYYYYYYYYYYk...",
    "kYYkkkkkkkkkkkkk", "kYkyyyyyyyyyyyk.", "kYkyyyyyyyyyyyk.", "kkyyyyyyyyyyyk..",
    "kkyyyyyyyyyyyk..", "kkkkkkkkkkkkk...", "................", "................",
};
constexpr Grid16 kFloppy = {
    "................", ".kkkkkkkkkkkkk..", ".kbbgggggggbbbk.", ".kbbgggghggbbbk.",
    ".kbbgggghggbbbk.", ".kbbgggggggbbbk.", ".kbbbbbbbbbbbbk.", ".kbbbbbbbbbbbbk.",
    ".kbkkkkkkkkkkbk.", ".kbkwwwwwwwwkbk.", ".kbkwhhhhhhwkbk.", ".kbkwwwwwwwwkbk.",
    ".kbkwhhhhhwwkbk.", ".kbkwwwwwwwwkbk.", ".kkkkkkkkkkkkkk.", "................",
};
constexpr Grid16 kPencilCorner = {
    "................", "................", "................", "................",
    "................", "................", "..............kk", ".............krk",
    "............kyyk", "...........kyyk.", "..........kyyk..", ".........kyyk...",
    "........kssk....", ".......khsk.....", ".......kkk......", "................",
};
constexpr Grid16 kPlaySmall = {
    "................", "................", "...kk...........", "...kGkk.........",
    "...kGGGkk.......", "...kGGGGGkk.....", "...kGGGGGGGkk...", "...kGGGGGGGGGk..",
    "...kGGGGGGGGGk..", "...kGGGGGGGkk...", "...kGGGGGkk.....", "...kGGGkk.......",
    "...kGkk.........", "...kk...........", "................", "................",
};
constexpr Grid16 kUndo = {
    "................", "................", "................", "....k...........",
    "...kbk..........", "..kbbkkkkkk.....", ".kbbbbbbbbbkk...", "..kbbkkkkkkbbk..",
    "...kbk.....kbbk.", "....k.......kbk.", "............kbk.", "...........kbbk.",
    "........kkkbbk..", "........kbbbk...", "........kkkk....", "................",
};
constexpr Grid16 kToolbox = {
    "................", "................", "................", ".....kkkkkk.....",
    ".....k....k.....", ".kkkkkkkkkkkkkk.", ".krrrrrrrrrrrrk.", ".krrrrrrrrrrrrk.",
    ".kkkkkkYYkkkkkk.", ".kRRRRRYYRRRRRk.", ".krrrrrrrrrrrrk.", ".krrrrrrrrrrrrk.",
    ".krrrrrrrrrrrrk.", ".kkkkkkkkkkkkkk.", "................", "................",
};
constexpr Grid16 kInfo = {
    "................", ".....kkkkkk.....", "...kkbbbbbbkk...", "..kbbbbwwbbbbk..",
    ".kbbbbbwwbbbbbk.", ".kbbbbbbbbbbbbk.", ".kbbbbwwwbbbbbk.", ".kbbbbbwwbbbbbk.",
    ".kbbbbbwwbbbbbk.", ".kbbbbbwwbbbbbk.", ".kbbbbbwwbbbbbk.", ".kbbbbwwwwbbbbk.",
    "..kbbbbbbbbbbk..", "...kkbbbbbbkk...", ".....kkkkkk.....", "................",
};
constexpr Grid16 kDoorSmall = {
    "................", ".kkkkkkk........", ".knnnnnk........", ".knnnnnk........",
    ".knnnnnk........", ".knnnnnk...k....", ".knnnnnk...kk...", ".knnnnnkkkkGk...",
    ".knnnynkGGGGGk..", ".knnnnnkkkkGk...", ".knnnnnk...kk...", ".knnnnnk...k....",
    ".knnnnnk........", ".knnnnnk........", ".kkkkkkk........", "................",
};
constexpr Grid16 kPencil = {
    "................", "............kkk.", "...........krrk.", "..........krrk..",
    ".........kggk...", "........kyyk....", ".......kyyk.....", "......kyyk......",
    ".....kyyk.......", "....kyyk........", "...kssk.........", "..kshk..........",
    "..kkk...........", "................", "................", "................",
};
constexpr Grid16 kPersonSmall = {
    "................", ".....kkkkkk.....", "....knnnnnnk....", "....knssssnk....",
    "....kskssksk....", "....kssssssk....", ".....kssssk.....", "....kkkkkkkk....",
    "...kbbbbbbbbk...", "..kbkbbbbbbkbk..", "..kskbbbbbbksk..", "..kk.kbbbbk.kk..",
    ".....kBkkBk.....", ".....kBkkBk.....", "....knnkknnk....", "....kkkkkkkk....",
};
constexpr Grid16 kMoveArrows = {
    ".......kk.......", "......kbbk......", ".....kbbbbk.....", "....kkkbbkkk....",
    "...k..kbbk..k...", "..kk..kbbk..kk..", ".kbkkkkbbkkkkbk.", "kbbbbbbbbbbbbbbk",
    "kbbbbbbbbbbbbbbk", ".kbkkkkbbkkkkbk.", "..kk..kbbk..kk..", "...k..kbbk..k...",
    "....kkkbbkkk....", ".....kbbbbk.....", "......kbbk......", ".......kk.......",
};
constexpr Grid16 kStairs = {
    "................", "................", "................", "................",
    "..........kkkkk.", "..........kyyyk.", ".......kkkknnnk.", ".......kyyynnnk.",
    "....kkkknnnnnnk.", "....kyyynnnnnnk.", ".kkkknnnnnnnnnk.", ".kyyynnnnnnnnnk.",
    ".knnnnnnnnnnnnk.", ".kkkkkkkkkkkkkk.", "................", "................",
};
constexpr Grid16 kScriptArea = {
    "................", "................", ".kkwwkkwwkkwwkk.", ".k............k.",
    ".w....rrrr....w.", ".w...rr.......w.", ".k...rr.......k.", ".k....rrrr....k.",
    ".w.......rr...w.", ".w.......rr...w.", ".k....rrrr....k.", ".k............k.",
    ".w............w.", ".kkwwkkwwkkwwkk.", "................", "................",
};
constexpr Grid16 kChain = {
    "................", "................", "................", "................",
    "................", "...kkkkkkkkkk...", "..kgggggkggggk..", ".kgk..kggk..kgk.",
    ".kgk..kggk..kgk.", "..kggggkgggggk..", "...kkkkkkkkkk...", "................",
    "................", "................", "................", "................",
};
constexpr Grid16 kSwordsSmall = {
    "................", ".kwk........kwk.", "..kwk......kwk..", "...kwk....kwk...",
    "....kwk..kwk....", ".....kwkkwk.....", "......kkwk......", "......kwkk......",
    ".....kwkkwk.....", "....kwk..kwk....", "..kYYYk..kYYYk..", "..kNk......kNk..",
    ".kNk........kNk.", ".kk..........kk.", "................", "................",
};
constexpr Grid16 kBolt = {
    "................", "........kkkkk...", ".......kyyyk....", "......kyyyk.....",
    ".....kyyyk......", "....kyyyykkkk...", "...kyyyyyyyyk...", "...kkkkkyyyk....",
    ".......kyyk.....", "......kyyk......", ".....kyyk.......", "....kyyk........",
    "...kyk..........", "..kk............", "................", "................",
};
constexpr Grid16 kMagnifier = {
    "................", "...kkkkk........", "..kwwccck.......", ".kwcccccck......",
    ".kccccccck......", ".kccccccck......", ".kccccccck......", ".kccccccck......",
    "..kccccckk......", "...kkkkkkhhk....", ".........khhk...", "..........khhk..",
    "...........khhk.", "............khhk", ".............kk.", "................",
};
constexpr Grid16 kGridLines = {
    "................", "................", "..kkkkkkkkkkkkk.", "..kwwwkwwwkwwwk.",
    "..kwwwkwwwkwwwk.", "..kwwwkwwwkwwwk.", "..kkkkkkkkkkkkk.", "..kwwwkwwwkwwwk.",
    "..kwwwkwwwkwwwk.", "..kwwwkwwwkwwwk.", "..kkkkkkkkkkkkk.", "..kwwwkwwwkwwwk.",
    "..kwwwkwwwkwwwk.", "..kwwwkwwwkwwwk.", "..kkkkkkkkkkkkk.", "................",
};
constexpr Grid16 kScreen = {
    "................", "................", ".kkkkkkkkkkkkkk.", ".kcccccccccyyck.",
    ".kcccccccccyyck.", ".kccckcccccccck.", ".kcckgkccckccck.", ".kckgggkckgkcck.",
    ".kGGGGGGGGGGGGk.", ".kGGdGGGGGdGGGk.", ".kGGGGGdGGGGGGk.", ".kkkkkkkkkkkkkk.",
    "......kggk......", "....kkkkkkkk....", "................", "................",
};
constexpr Grid16 kGearSmall = {
    "......kkkk......", "..kk..kggk..kk..", ".kggkkggggkkggk.", ".kggggggggggggk.",
    "..kggggggggggk..", "..kggkkkkkkggk..", "kkkggk....kggkkk", "kggggk....kggggk",
    "kggggk....kggggk", "kkkggk....kggkkk", "..kggkkkkkkggk..", "..kggggggggggk..",
    ".kggggggggggggk.", ".kggkkggggkkggk.", "..kk..kggk..kk..", "......kkkk......",
};
constexpr Grid16 kResize = {
    "................", ".kkkkkkkkkkkkkk.", ".kwwwwwwwwwwwwk.", ".kwbbbbwwwwwwwk.",
    ".kwbbwwwwwwwwwk.", ".kwbwbwwwwwwwwk.", ".kwbwwbwwwwwwwk.", ".kwwwwwbwwwwwwk.",
    ".kwwwwwwbwwwwwk.", ".kwwwwwwwbwwbwk.", ".kwwwwwwwwbwbwk.", ".kwwwwwwwwwbbwk.",
    ".kwwwwwwwbbbbwk.", ".kwwwwwwwwwwwwk.", ".kkkkkkkkkkkkkk.", "................",
};

// One image of a strip: a grid, optionally with a second grid laid over it ('.' there
// keeps what is below).
template <std::size_t N>
struct Icon {
    const std::array<std::string_view, N>* base;
    const std::array<std::string_view, N>* over;
};
using Icon20 = Icon<20>;
using Icon16 = Icon<16>;

// Images in button-table order: image i of each bitmap is the command its toolbar puts there.
constexpr std::array<Icon20, 13> kBar1Icons = {{
    {&kFieldWindow, nullptr}, {&kMapEditor, nullptr}, {&kTree, nullptr}, {&kPerson, nullptr},
    {&kPersonMoving, nullptr}, {&kScroll, nullptr}, {&kPlay, nullptr}, {&kObjectScript, nullptr},
    {&kBalloon, nullptr}, {&kBalloonText, nullptr}, {&kConversation, nullptr}, {&kGameMenu, nullptr},
    {&kExitDoor, nullptr},
}};
constexpr std::array<Icon20, 18> kBar2Icons = {{
    {&kSpeaker, nullptr}, {&kHeart, nullptr}, {&kSlime, nullptr}, {&kWand, nullptr},
    {&kSparkles, nullptr}, {&kSword, nullptr}, {&kSlashes, nullptr}, {&kCrossedSwords, nullptr},
    {&kLandscape, nullptr}, {&kFace, nullptr}, {&kKey, nullptr}, {&kLetterGa, nullptr},
    {&kPotion, nullptr}, {&kStatBars, nullptr}, {&kAxe, nullptr}, {&kHat, nullptr},
    {&kHelpPage, nullptr}, {&kExitDoor, nullptr},
}};
constexpr std::array<Icon20, 10> kBar3Icons = {{
    {&kFilm, nullptr}, {&kFilmSelected, nullptr}, {&kChest, nullptr}, {&kGear, nullptr},
    {&kConvert, nullptr}, {&kEye, nullptr}, {&kSack, nullptr}, {&kHelp, nullptr},
    {&kMonitor, nullptr}, {&kExitDoor, nullptr},
}};
constexpr std::array<Icon16, 23> kFieldIcons = {{
    {&kNewPage, nullptr}, {&kNewMapPage, nullptr}, {&kFolder, nullptr}, {&kFloppy, nullptr},
    {&kFloppy, &kPencilCorner}, {&kPlaySmall, nullptr}, {&kUndo, nullptr}, {&kToolbox, nullptr},
    {&kInfo, nullptr}, {&kDoorSmall, nullptr}, {&kPencil, nullptr}, {&kPersonSmall, nullptr},
    {&kMoveArrows, nullptr}, {&kStairs, nullptr}, {&kScriptArea, nullptr}, {&kChain, nullptr},
    {&kSwordsSmall, nullptr}, {&kBolt, nullptr}, {&kMagnifier, nullptr}, {&kGridLines, nullptr},
    {&kScreen, nullptr}, {&kGearSmall, nullptr}, {&kResize, nullptr},
}};

template <std::size_t N>
void paint_grid(std::vector<std::uint32_t>& px, int stride, int x0, const std::array<std::string_view, N>& g,
                bool keep_below) {
    for (std::size_t y = 0; y < N; ++y)
        for (std::size_t x = 0; x < N; ++x) {
            const char c = g[y][x];
            if (keep_below && c == '.') continue;
            px[y * static_cast<std::size_t>(stride) + static_cast<std::size_t>(x0) + x] = ink_of(c);
        }
}

template <std::size_t N, std::size_t M>
std::vector<std::uint32_t> paint_strip(const std::array<Icon<N>, M>& icons) {
    const int stride = static_cast<int>(N * M);
    std::vector<std::uint32_t> px(N * N * M, kTransparent);
    for (std::size_t i = 0; i < M; ++i) {
        const int x0 = static_cast<int>(i * N);
        paint_grid(px, stride, x0, *icons[i].base, false);
        if (icons[i].over) paint_grid(px, stride, x0, *icons[i].over, true);
    }
    return px;
}

template <std::size_t N, std::size_t M>
constexpr bool all_well_formed(const std::array<Icon<N>, M>& icons) {
    for (const Icon<N>& i : icons)
        if (!well_formed(*i.base) || (i.over && !well_formed(*i.over))) return false;
    return true;
}

static_assert(all_well_formed(kBar1Icons) && all_well_formed(kBar2Icons) && all_well_formed(kBar3Icons) &&
              all_well_formed(kFieldIcons));

struct Art {
    int id, count, size;
};
constexpr std::array<Art, 4> kArts = {{
    {kBar1Bitmap, 13, 20},
    {kBar2Bitmap, 18, 20},
    {kBar3Bitmap, 10, 20},
    {kFieldBarBitmap, 23, 16},
}};

const Art* find_art(int id) {
    for (const Art& a : kArts)
        if (a.id == id) return &a;
    return nullptr;
}

void put_le(std::string& b, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

}  // namespace

int toolbar_art_image_count(int bitmap_id) {
    const Art* a = find_art(bitmap_id);
    return a ? a->count : 0;
}

int toolbar_art_image_size(int bitmap_id) {
    const Art* a = find_art(bitmap_id);
    return a ? a->size : 0;
}

std::vector<std::uint32_t> toolbar_art_pixels(int bitmap_id) {
    switch (bitmap_id) {
        case kBar1Bitmap: return paint_strip(kBar1Icons);
        case kBar2Bitmap: return paint_strip(kBar2Icons);
        case kBar3Bitmap: return paint_strip(kBar3Icons);
        case kFieldBarBitmap: return paint_strip(kFieldIcons);
        default: return {};
    }
}

std::string toolbar_art_bmp(int bitmap_id) {
    const std::vector<std::uint32_t> px = toolbar_art_pixels(bitmap_id);
    if (px.empty()) return {};
    const int h = toolbar_art_image_size(bitmap_id);
    const int w = static_cast<int>(px.size()) / h;
    const int row_bytes = (w * 3 + 3) / 4 * 4;
    std::string rows;
    for (int y = h - 1; y >= 0; --y) {  // bottom row first
        for (int x = 0; x < w; ++x) {
            const std::uint32_t c = px[static_cast<std::size_t>(y * w + x)];
            rows.push_back(static_cast<char>(c & 0xFF));
            rows.push_back(static_cast<char>((c >> 8) & 0xFF));
            rows.push_back(static_cast<char>((c >> 16) & 0xFF));
        }
        rows.append(static_cast<std::size_t>(row_bytes - w * 3), '\0');
    }
    std::string b = "BM";
    put_le(b, 54 + static_cast<std::uint32_t>(rows.size()), 4);
    put_le(b, 0, 4);
    put_le(b, 54, 4);
    put_le(b, 40, 4);
    put_le(b, static_cast<std::uint32_t>(w), 4);
    put_le(b, static_cast<std::uint32_t>(h), 4);
    put_le(b, 1, 2);
    put_le(b, 24, 2);
    put_le(b, 0, 4);
    put_le(b, static_cast<std::uint32_t>(rows.size()), 4);
    put_le(b, 2835, 4);
    put_le(b, 2835, 4);
    put_le(b, 0, 4);
    put_le(b, 0, 4);
    return b + rows;
}
