// The skill sprite file page (dialog 228 "캐릭터 기술 스프라이트화일 등록") with its file
// <name>.gin (K sprite paths, K the skill catalogue's count), and the base skill sprite
// page (dialog 289 "캐릭터 기본기술 스프라이트화일 등록") with <name>.cgs (the nine
// battle poses).
#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/types.h"

constexpr int kGinDialogId = 228, kCgsDialogId = 289;
constexpr int kGinEntries = 100, kGinFirstLast = 91;
constexpr int kCgsPoses = 9, kCgsSave = 2265, kCgsCancel = 2266;
constexpr int kCgsSpriteMax = 299;  // bytes of a pose path the .cgs holds (the page picks at most 199)
inline constexpr const char* kGinPlacementFile = "GISOOL_in.ret";
inline constexpr const char* kCgsPlacementFile = "cgb_.ret";

// The nine battle poses in file order.
extern const std::array<const char*, kCgsPoses> POSE_NAMES;

// The bytes of a .gin of the given paths.
std::string gin_file_bytes(const std::vector<std::string>& sprites);
// Reads k paths of a .gin; paths missing at the end stay empty. 1, or 0 for a damaged
// text (all empty then).
int gin_parse(const std::string& bytes, int k, std::vector<std::string>* sprites);
// The bytes of a .cgs: 9 and the nine paths.
std::string cgs_file_bytes(const std::array<std::string, kCgsPoses>& poses);
// Reads a .cgs's nine paths; 1, or 0 for a damaged file (all empty then).
int cgs_parse(const std::string& bytes, std::array<std::string, kCgsPoses>* poses);

void gin_open(pf::Hwnd owner);
void cgs_open(pf::Hwnd owner);
