#include "runtime/talk_links.h"

#include "runtime/fobj_run.h"
#include "runtime/script.h"

int talk_link_has_item(const char*) { return 0; }
int talk_link_has_cursed_item() { return 0; }
void talk_link_lift_curse(const char*) {}
void talk_link_give_item(int, const char*) {}
void talk_link_show_objects(const char* name) { fobj_show_by_name(name); }
void talk_link_hide_objects(const char* name) { fobj_hide_by_name(name); }
void talk_link_heal_hp(std::int32_t) {}
void talk_link_heal_all(std::int32_t) {}
void talk_link_restore_party() {}
void talk_link_start_script(const char* script) { scr_start(script); }
int talk_link_inv_add_item(const char*) { return 0; }
int talk_link_inv_count_kinds() { return 0; }
const char* talk_link_inv_nth_file(int) { return nullptr; }
int talk_link_inv_count_by_name(const char*) { return -1; }
int talk_link_inv_is_cursed_by_name(const char*) { return 1; }
int talk_link_inv_sell_one(const char*) { return 0; }
