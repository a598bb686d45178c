#include "gameui/msglog.h"

#include <cstring>
#include <memory>
#include <string>

#include "gameui/panel.h"
#include "media/text.h"
#include "platform/clock.h"
#include "platform/cp949.h"
#include "runtime/game.h"

namespace {

constexpr std::int32_t kScreenBottom = 480;

struct MsgLog {
    std::array<MsgLogLine, kMsglogLines> lines{};
    pf::ColorRef colour = 0xFFFFFF;
    std::uint32_t life = kMsglogLifeMs;
    std::int32_t x = 10;
    std::int32_t margin = 20;
    std::int32_t bottom_line = kScreenBottom - 20 - kMsglogRowHeight;
};
std::unique_ptr<MsgLog> log_;

MsgLog& ensure() {
    if (!log_) msglog_init(0xFFFFFF);
    return *log_;
}

int highest_shown() {
    if (!log_) return -1;
    for (int i = kMsglogLines - 1; i >= 0; --i)
        if (log_->lines[static_cast<std::size_t>(i)].shown) return i;
    return -1;
}

}  // namespace

void msglog_init(pf::ColorRef colour) {
    log_ = std::make_unique<MsgLog>();
    for (MsgLogLine& l : log_->lines) l.colour = colour;
    log_->colour = colour;
    msglog_set_life(kMsglogLifeMs);
    msglog_set_origin(10, 20);
}

void msglog_free() { log_.reset(); }
int msglog_exists() { return log_ ? 1 : 0; }

void msglog_set_life(std::uint32_t ms) {
    if (log_) log_->life = ms;
}

void msglog_set_origin(std::int32_t x, std::int32_t margin) {
    if (!log_) return;
    log_->x = x;
    log_->margin = margin;
    msglog_place();
}

void msglog_place() {
    // Only a shown bottom panel raises the bottom edge to its strip's top; a hidden one
    // leaves the log at the screen's bottom.
    if (!log_) return;
    const std::int32_t bottom = game_options().panel_shown ? panel_get_top() : kScreenBottom;
    log_->bottom_line = bottom - log_->margin - kMsglogRowHeight;
}

std::int32_t msglog_bottom_line() { return log_ ? log_->bottom_line : kScreenBottom - 20 - kMsglogRowHeight; }

int msglog_next_slot() {
    const int last = highest_shown();
    return last == kMsglogLines - 1 ? -1 : last + 1;
}

void msglog_scroll_up() {
    if (!log_) return;
    for (int i = 0; i + 1 < kMsglogLines; ++i) log_->lines[static_cast<std::size_t>(i)] = log_->lines[static_cast<std::size_t>(i + 1)];
}

int msglog_first_free() {
    if (!log_) return -1;
    for (int i = 0; i < kMsglogLines; ++i)
        if (!log_->lines[static_cast<std::size_t>(i)].shown) return i;
    return -1;
}

void msglog_add(const char* text, pf::ColorRef colour) {
    MsgLog& g = ensure();
    int target = msglog_next_slot();
    if (target < 0) {
        msglog_scroll_up();
        target = kMsglogLines - 1;
    }
    MsgLogLine& l = g.lines[static_cast<std::size_t>(target)];
    l.shown = 1;
    l.tick = pf::tick_count();
    l.colour = colour;
    l.text.fill(0);
    // Cut at a whole character: half a double-byte character would show as garbage.
    const std::string cut = pf::cp949_cut(text ? text : "", kMsglogTextBytes - 1);
    std::memcpy(l.text.data(), cut.data(), cut.size());
}

void msglog_add_default(const char* text) { msglog_add(text, ensure().colour); }

void msglog_draw(pf::DdSurface* surface) {
    if (!log_) return;
    const std::uint32_t now = pf::tick_count();
    const int last = highest_shown();
    if (last < 0) return;
    std::int32_t y = log_->bottom_line - last * kMsglogRowHeight;
    for (int i = 0; i <= last; ++i) {
        MsgLogLine& l = log_->lines[static_cast<std::size_t>(i)];
        if (l.shown && now - l.tick > log_->life) {
            l.shown = 0;
            l.text.fill(0);
        } else if (l.shown) {
            text_out_trans(surface, log_->x, y, l.text.data(), l.colour);
        }
        y += kMsglogRowHeight;
    }
}

const MsgLogLine* msglog_line(int i) {
    if (!log_ || i < 0 || i >= kMsglogLines) return nullptr;
    return &log_->lines[static_cast<std::size_t>(i)];
}
