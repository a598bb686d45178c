#include "runtime/flink_move.h"

#include <array>
#include <string>

#include "media/msg.h"
#include "runtime/field.h"
#include "runtime/fmotion.h"
#include "runtime/game.h"
#include "runtime/mad.h"

namespace {

// The arrival found by the last check, until the jump takes it.
struct Found {
    bool any = false;
    std::string path;
    ArrivalPoint arrival;
};
Found found;

bool holds(const FieldRect& r, int x, int y, int view_x, int view_y) {
    return x >= r.left - view_x && x <= r.right - view_x && y >= r.top - view_y && y <= r.bottom - view_y;
}

}  // namespace

int flink_find_arrival(const char* target_field, const char* arrival_name) {
    found = Found{};
    std::array<ArrivalPoint, kFieldPoints> arrivals{};
    if (!target_field || !arrival_name || !mad_read_arrivals(target_field, arrivals)) return 0;
    for (const ArrivalPoint& a : arrivals)
        if (a.used && a.name == arrival_name) {
            found = Found{true, target_field, a};
            return 1;
        }
    return 0;
}

int flink_check_move_points(int x, int y, int view_x, int view_y) {
    for (const MovePoint& m : field_model.moves) {
        if (!m.used || !holds(m.rect, x, y, view_x, view_y)) continue;
        if (flink_find_arrival(m.target_field.c_str(), m.target_arrival.c_str())) return 1;
        msg_beep();
        game_set_over();
        msg_show_owned(game_get_window(), kFlinkMissing);
        return 0;
    }
    return 0;
}

void flink_jump() {
    if (!found.any) return;
    const Found f = found;
    found = Found{};
    const FieldRect& r = f.arrival.rect;
    if (!field_load_at(f.path.c_str(), (r.left + r.right) / 2, r.bottom)) return;
    fchar_play_keyword_test(f.arrival.keyword.c_str());
}
