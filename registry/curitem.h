// The current item: one item file held for the equipment checks of the character editor's
// equipment page (may this character carry it, may this job wear it, where is it worn).
// The record is the item as runtime's item reader reads it, every field at its full length.
#pragma once
#include <cstdint>

#include "runtime/item.h"

// The record; after a failed load it is empty (class general).
const ItemRecord& curitem_get();
// Empties the record and reads the item file at path into it: 1, or 0 (the record empty)
// when the file is missing, of another magic, short or past the reader's limits (more than
// 50 names among them). No message.
int curitem_load(const char* path);
// 1 when the item has no character limit or name equals (exactly, with case) one of its names.
int curitem_allows_char(const char* name);
// Whether a character of the job may use the item: 1 for classes other than weapon and
// armour; 0 for a null or empty job; for a weapon without a weapon kind 1 after the message
// "무기종류가 입력되지 않았으나, 사용 가능 합니다."; a weapon by the job's weapon kinds,
// armour by the job's armour class.
int curitem_fits_job(const char* job);
// 1 when the item's equip place is place (0..6).
int curitem_has_place(int place);
// 1 when the item is held in two hands.
int curitem_is_two_handed();
