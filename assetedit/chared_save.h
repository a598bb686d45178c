// The character editor's save command and the package preview of the open boxes.
#pragma once
#include "platform/ddraw.h"
#include "platform/types.h"

// The save command over dialog 168: checks the personal name and the attribute, asks for
// the package file and writes it; the field editor then reloads that character type.
// 1 when a package was written.
int chared_save_package(pf::Hwnd dlg);
// 1 when the character's attribute agrees with its magic sprite file (.min), else 0
// after the message.
int chared_check_attribute();

// The base-form picture of a package (the first keyword clip when it has no base form)
// as a new surface; null for a missing file, another magic or a package without clips.
pf::SurfaceRef chared_load_chp_preview(pf::DdDisplay* dd, const char* path);
