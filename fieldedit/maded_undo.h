// The field editor's undo ring: 20 whole-field snapshots (every cell's tile slot, the
// field characters and the object placements) stepped back one by one. The snapshot at
// the head is always the current state; head == tail means nothing older is kept.
// Snapshots hold slot numbers and record values only: a restored cell takes the slot's
// surface as the pool holds it now, a restored record keeps the pointers of the record
// it replaces (and its names are bound to its type again), so a restore never brings
// back a released picture, text or definition. The ring restarts whenever unused tiles
// are discarded (save, optimise, resize), so no snapshot names a slot given up since.
#pragma once

constexpr int kUndoSlots = 20;

// The ring restarts: head = tail = 0 and the current state stored at the head.
void undo_reset();
// The current state becomes the head; when the ring is full the oldest snapshot goes.
void undo_push();
// The head snapshot takes the current state (a stroke goes on; nothing is added).
void undo_store_head();
// Restores the snapshot before the head; with nothing older a beep and nothing changes.
// 1 when a snapshot was restored, else 0.
int undo_step_back();
// The number of steps that can be undone (0..19).
int undo_depth();
// Fills the field editor's undo hooks and the field's reset call.
void maded_undo_install();
