// The field's object placements during a test play: the list of placements shown, the
// per-frame step (straight-line movement, the four animation modes, the event trigger
// and the player's touch), showing and hiding by object keyword, the wall cells that
// block characters in the current frame, and putting the edited field back after a play.
//
// Positions are field pixels. Rectangles are {left, top, right, bottom}; overlaps and
// "inside" include the edges. An "active index" indexes fobj_active_list.
#pragma once
#include <array>
#include <cstdint>

#include "platform/types.h"
#include "runtime/fobj.h"

struct OscFrame;

// ---- the active list -----------------------------------------------------------------
// The used placements shown in play (play_hidden 0) that have a definition, in slot
// order. A placement whose panel slot holds no object is never in it: it is neither
// stepped nor drawn.
extern std::array<FieldObject*, kFobjCount> fobj_active_list;
extern int fobj_active_count;
// Rebuilds the list; returns its count.
int fobj_build_active_list();
// Counts the changes to the list and to the placements' run state made through this
// room (the list rebuilt, animations reset, positions saved or restored, records reset):
// what the drawing keeps of the placements between frames is made again when it moves.
extern std::uint32_t fobj_run_serial;
// The placement at an active index; null outside the list.
FieldObject* fobj_active(int index);
// The frame the placement shows (its frame index kept inside the definition's frames);
// null without a definition or frames.
const OscFrame* fobj_current_frame(const FieldObject& o);

// ---- run state -----------------------------------------------------------------------
// Keeps play_hidden and trigger_state of all 2000 records / puts them back.
void fobj_backup_run_state();
void fobj_restore_run_state();
// Every used placement whose item was taken on an earlier visit of this field (presence
// byte 0 in the play's progress record) shows its last frame, trigger state used up.
// Nothing outside a play.
void fobj_apply_saved_presence();
// Every used placement: last step at now (ms), frame 0, kind, ms per frame and mode from
// its definition, running forward, trigger idle.
void fobj_reset_anim(std::uint32_t now);
// After a field load during play: kind, ms per frame and mode from the definitions,
// running forward; a used-up trigger becomes done (its last frame stays), any other
// idle at frame 0.
void fobj_init_runtime();
// Every used placement with a movable definition: the position is kept in saved_x /
// saved_y and the placement goes to its start / the kept position comes back.
void fobj_save_positions();
void fobj_restore_positions();

// ---- show and hide -------------------------------------------------------------------
// Every used placement whose object keyword equals the keyword exactly is shown (hidden)
// in play, recorded so in the play's progress record, and the active list is rebuilt.
// When none carries it the keyword waits on the pending show (hide) list for the next
// field load. Nothing for a null or empty keyword.
void fobj_show_by_name(const char* keyword);
void fobj_hide_by_name(const char* keyword);
// Records play_hidden of all 2000 records in the current field's progress record / sets
// play_hidden of every used placement from it (1 only where recorded hidden); both
// rebuild the active list. Nothing is recorded or read outside a play.
void fobj_store_visibility();
void fobj_load_visibility();
// On entering a field in play: the first visit stores the objects' visibility and marks
// the field visited, later visits load it. Nothing outside a play.
void field_sync_visit_state();

// ---- the frame -----------------------------------------------------------------------
// The movement part of a placement's frame step (before it is drawn): a movable object
// moves by its step and goes back to its start once it is 100 pixels past the field's
// right or bottom edge, or 640 (480) pixels past the left (top) edge.
void fobj_step_move(int active);
// The rest of the frame step (after it is drawn): counts the drawing; when more than the
// frame's milliseconds have passed since the last step (now in ms), steps the animation
// by its mode (back and forth, loop, once, event trigger); then, for an event object,
// the touch test.
void fobj_step_anim(int active, std::uint32_t now);
// One due step of an event object: opening runs to the last frame; once done, its event
// runs (door and stat: keyword done; item: keyword done, and once per field record the
// item given, the object hidden when it vanishes and its script started).
void fobj_run_trigger(int active);
// An idle event object starts opening when the player's foot (its touch record of the
// last move) meets the object's lower half while playing the object's action (or the
// clip linked to it), with the event key taken this frame (the movement's frame key, else
// the play's last key) and the object's conditions met; its touch sound plays.
void fobj_check_touch(int active);

// ---- queries -------------------------------------------------------------------------
// {x, y, x + width, y + height} of the placement's definition; 1, or 0 (out untouched)
// outside the list.
int fobj_foot_rect(int active, pf::Rect& out);
// 1 when every condition set (object keyword done, talk file played, item carried)
// holds, or none is set; 0 otherwise or outside the list.
int fobj_conditions_met(int active);
// The main effect of the object's touch sound: the first cell of its definition's first
// frame with a sound text gives n - 1 for a text beginning with the number n; -1 when
// there is none or the text does not begin with digits.
int fobj_touch_sound(int active);

// ---- blocking ------------------------------------------------------------------------
// The wall cells are those the frame's drawing left in block_list (depth.h).
// 1 when a wall cell stops the instance whose screen box after the step (dx, dy) is box;
// otherwise the other characters are tested as the movement does without objects
// (fmove_blocks_npcs). Also sets or clears the item-hit flag.
int fobj_blocks_move(int instance, const pf::Rect& box, int dx, int dy);
// 1 when the last blocked test stopped on an item-gain object not yet triggered.
int fobj_hit_item_object();
// Wall cells at two screen points: 0 both blocked, 1 only b blocked, 2 only a blocked,
// 3 both free.
int fobj_blocks_points(pf::Point a, pf::Point b);
// 0 both blocked, 3 only a free, 4 only b free, 7 both free.
int fobj_blocks_points2(pf::Point a, pf::Point b);
// Fills the movement's object hooks with the four tests above.
void fobj_install_move_hooks();
