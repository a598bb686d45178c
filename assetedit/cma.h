// The base magic page (dialog 224 "캐릭터 마법기본장착", <name>.cma) and the base skills
// page (dialog 225 "캐릭터 기술기본장착", <name>.cgi): up to ten names the character knows
// from the start, each file an int32 count and the non-empty names in slot order.
#pragma once
#include <array>
#include <string>

#include "platform/types.h"

constexpr int kCmaDialogId = 224, kCgiDialogId = 225;
constexpr int kCmaSlots = 10, kCmaNameMax = 99;
inline constexpr const char* kCmaPlacementFile = "basemabep.ret";
inline constexpr const char* kCgiPlacementFile = "basegisul.ret";

using BaseNames = std::array<std::string, kCmaSlots>;
// The bytes of a .cma or .cgi.
std::string cma_file_bytes(const BaseNames& names);
// Reads a .cma or .cgi into slots 0..count-1 (emptied first); 1, or 0 for a count outside
// 0..10, a name past 99 bytes or a short file (left empty).
int cma_parse(const std::string& bytes, BaseNames* names);

// The base magic check of the save command: 1 when every magic of the .cma has the
// attribute (or there is no .cma); else 0 after the message naming the first that differs.
int cma_check_attribute(pf::Hwnd owner, int attribute);

// The pages, modal over owner. The base skills page keeps only skills of the usable-skill
// list (the caller builds it).
void cma_open(pf::Hwnd owner);
void cgi_open(pf::Hwnd owner);
