#include "media/mbox.h"

#include <string>

#include "media/msg.h"

// The window model's boxes take no caption yet; until they do the caption goes in front
// of the text, so a reader of the log still sees both.
int mbox_show(const char* text, const char* caption) {
    std::string line = caption ? caption : "";
    line += ": ";
    line += text ? text : "";
    return msg_show(line.c_str());
}
