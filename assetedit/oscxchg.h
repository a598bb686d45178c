// The object exchange: object.map pairs old object files with new ones, and dialog 234
// gives every field panel entry its new file and may empty the entries no placement uses.
// No menu command opens it.
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"

struct OscxchgPair {
    std::string from;  // lower-cased
    std::string to;
};

constexpr int kOscxchgMaxPairs = 1200;
constexpr int kOscxchgDialog = 234;
constexpr int kOscxchgExchange = 2011;
constexpr int kOscxchgClose = 2012;
constexpr int kOscxchgLine1 = 2013;
constexpr int kOscxchgLine2 = 2014;
constexpr int kOscxchgLine3 = 2015;

// The pairs of object.map's text: up to kOscxchgMaxPairs lines of two words; reading
// stops at the first line without two words.
std::vector<OscxchgPair> oscxchg_parse(const std::string& text);

// The whole feature: asks, reads "object.map" from the current folder, checks the pairs
// and runs dialog 234. Returns the number of exchanged entries (0 when refused).
int oscxchg_run(pf::Hwnd owner);
