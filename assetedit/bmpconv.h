// The BMP to 16i converter: BMP pictures chosen one after the other in a picture box are
// each written as a "16i1.00" picture beside the BMP (tree.bmp gives tree.16i).
#pragma once
#include "platform/types.h"

inline constexpr const char* kBmpconvFolderFile = "PCX16I.dir";

// Runs the converter over owner until its box is cancelled; returns at once while a
// conversion is already running. A chosen file not ending in "BMP" opens the box again;
// a BMP that does not load is skipped without a message; a failed write says so.
void bmpconv_run(pf::Hwnd owner);
// 1 while a conversion runs.
int bmpconv_is_running();
