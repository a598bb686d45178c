// "SPR1.00" sprite files of the tool's open sprite (st_frame.h). The writer here makes the
// files the whole system reads: the media library's sprite loader and first-frame readers
// read every file it writes.
#pragma once
#include <cstdint>

#include "media/le_bytes.h"
#include "platform/ddraw.h"

constexpr int ST_SPR_HEADER_BYTES = 51;  // magic, picture offset, six int32 and 16 reserved

// Writes st_sprite to path: the used frames in slot order with offsets from the first
// one's base picture (stored into the frames). The file is written beside path and renamed
// over it only when complete; a used frame without a picture is written as a transparent
// 1 x 1 picture. 1 and saved = 1 on success; 0 when a picture cannot be locked or the file
// cannot be written, leaving any old file at path whole and saved unchanged.
int st_spr_write(const char* path);

// Reads the file at path into st_sprite, which the caller has cleared. 1 when read;
// 0 silently when it cannot be opened, with ".spr화일이 아닙니다." for a wrong magic, and
// with a beep for a frame count past 400 or a damaged file (nothing of it is kept then).
// A picture whose surface cannot be made leaves that layer without a picture and the
// frames after it are read as stored.
int st_spr_read(pf::DdDisplay* dd, const char* path);

// Appends the surface's rows (top first, width 16-bit pixels each); 1, or 0 (nothing
// appended) when the surface is null or cannot be locked.
int st_write_rows(media::ByteWriter& out, pf::DdSurface* surface);
// Takes width x height 16-bit pixels from in and copies them into the surface when it is
// at least that large and can be locked. The pixels are taken in any case, so the fields
// after them stay in step. 1 when copied, 0 when not or when in holds too few bytes
// (in is failed then).
int st_read_rows(media::ByteReader& in, pf::DdSurface* surface, std::int32_t width, std::int32_t height);
