// OK boxes with a caption of their own, for the sound, music and mouse errors.
#pragma once

// Shows text under caption (both CP949) with an OK button on the active window; the answer.
int mbox_show(const char* text, const char* caption);
