#include "assetedit/sif.h"

#include <algorithm>
#include <vector>

#include "assetedit/chared.h"
#include "assetedit/charfile.h"
#include "media/dlgi.h"
#include "platform/dlg.h"
#include "platform/wnd.h"
#include "registry/regdlg.h"
#include "runtime/maxval.h"
#include "runtime/regfile.h"
#include "runtime/sinreg.h"
#include "shell/le_io.h"
#include "shell/ret.h"

namespace {

constexpr int kAbilityLast = CHAR_ABILITIES - kSifColumns + 1;  // 45
constexpr int kPageStep = 5;

struct Page {
    CharStatTable table;
    std::int32_t ability_count = 0;  // kept when charsin.sin is missing
    std::array<std::string, CHAR_ABILITIES> ability_names;
    int first_level = 1, first_ability = 1, level_last = 1;
    bool labels_moved = false;
    pf::Hwnd window = pf::kNoWindow;
};
Page page;

std::string file_of() {
    const char* name = chared_get_char_name();
    return name ? charfile_path(name, "sif") : std::string();
}

void store_cells(pf::Hwnd dlg) {
    for (int i = 0; i < kSifRows; ++i)
        for (int j = 0; j < kSifColumns; ++j)
            page.table.values[page.first_level + i - 1][page.first_ability + j - 1] =
                dlgi_get_int(dlg, sif_cell_id(i, j));
}

void show_grid(pf::Hwnd dlg) {
    for (int j = 0; j < kSifColumns; ++j)
        dlgi_set_text(dlg, kSifHeaders[j], page.ability_names[page.first_ability + j - 1].c_str());
    if (page.labels_moved)
        for (int i = 0; i < kSifRows; ++i) dlgi_set_int(dlg, kSifLevelLabels[i], page.first_level + i);
    for (int i = 0; i < kSifRows; ++i)
        for (int j = 0; j < kSifColumns; ++j)
            dlgi_set_int(dlg, sif_cell_id(i, j), page.table.values[page.first_level + i - 1][page.first_ability + j - 1]);
    pf::set_scroll_pos(pf::get_dlg_item(dlg, kSifLevelBar), pf::SB_CTL, page.first_level, true);
    pf::set_scroll_pos(pf::get_dlg_item(dlg, kSifAbilityBar), pf::SB_CTL, page.first_ability, true);
}

void read_ability_names() {
    std::vector<AbilityDef> rows;
    if (sinreg_read_file(&rows) != RegRead::ok) return;
    page.ability_names = {};
    const std::size_t n = std::min<std::size_t>(rows.size(), CHAR_ABILITIES);
    for (std::size_t i = 0; i < n; ++i) page.ability_names[i] = rows[i].name;
    page.ability_count = static_cast<std::int32_t>(n);
}

void on_init(pf::Hwnd dlg) {
    page.window = dlg;
    ret_load(dlg, kSifPlacementFile, nullptr);
    read_ability_names();
    maxval_load();
    page.level_last = std::max(1, maxval_get_level() - kSifRows + 1);
    page.first_level = page.first_ability = 1;
    page.labels_moved = false;
    pf::set_scroll_range(pf::get_dlg_item(dlg, kSifLevelBar), pf::SB_CTL, 1, page.level_last, false);
    pf::set_scroll_range(pf::get_dlg_item(dlg, kSifAbilityBar), pf::SB_CTL, 1, kAbilityLast, false);
    page.table = CharStatTable{};
    sif_read();
    dlgi_set_int(dlg, kSifStartLevel, page.table.start_level);
    show_grid(dlg);
}

void on_scroll(pf::Hwnd dlg, pf::Wparam wp, bool levels) {
    store_cells(dlg);
    int& position = levels ? page.first_level : page.first_ability;
    const int p = regdlg_scroll_target(wp, position, 1, levels ? page.level_last : kAbilityLast, kPageStep, true);
    if (p > 0) position = p;
    if (levels) page.labels_moved = true;
    show_grid(dlg);
}

void on_start_level(pf::Hwnd dlg) {
    std::array<char, 16> text{};
    dlgi_get_text(dlg, kSifStartLevel, text.data(), static_cast<int>(text.size()));
    if (!text[0]) return;
    const std::int32_t typed = dlgi_get_int(dlg, kSifStartLevel);
    page.table.start_level = sif_clamp_start_level(typed);
    if (page.table.start_level != typed) dlgi_set_int(dlg, kSifStartLevel, page.table.start_level);
}

void on_close(pf::Hwnd dlg) {
    store_cells(dlg);
    ret_save(dlg, kSifPlacementFile, nullptr);
    page.window = pf::kNoWindow;
    pf::end_dialog(dlg, 1);
    sif_write();
}

std::intptr_t dialog_proc(pf::Hwnd dlg, std::uint32_t msg, pf::Wparam wp, pf::Lparam) {
    switch (msg) {
        case pf::WM_INITDIALOG: on_init(dlg); return 1;
        case pf::WM_VSCROLL: on_scroll(dlg, wp, true); return 1;
        case pf::WM_HSCROLL: on_scroll(dlg, wp, false); return 1;
        case pf::WM_COMMAND:
            if (pf::loword(wp) == kSifStartLevel && page.window) on_start_level(dlg);
            if (pf::loword(wp) == kSifOk) pf::send_message(dlg, pf::WM_CLOSE, 0, 0);
            return 1;
        case pf::WM_CLOSE: on_close(dlg); return 1;
        default: return 0;
    }
}

}  // namespace

CharStatTable& sif_table() { return page.table; }
std::int32_t sif_ability_count() { return page.ability_count; }

std::int32_t sif_clamp_start_level(std::int32_t level) { return level <= 0 ? 1 : level >= 100 ? 99 : level; }

std::string sif_file_bytes(const CharStatTable& table, std::int32_t columns) {
    std::string out;
    le_put_i32(out, table.start_level);
    le_put_i32(out, columns);
    for (const auto& row : table.values)
        for (std::int32_t c = 0; c < columns; ++c) le_put_i32(out, row[static_cast<std::size_t>(c)]);
    return out;
}

int sif_parse(const std::string& bytes, CharStatTable* table, std::int32_t* columns) {
    *table = CharStatTable{};
    media::ByteReader r = regfile_reader(bytes);
    const std::int32_t start = r.i32();
    const std::int32_t n = r.i32();
    if (!r.ok() || n < 0 || n > CHAR_ABILITIES || !r.has(static_cast<std::size_t>(n) * CHAR_LEVELS * 4)) return 0;
    CharStatTable t;
    t.start_level = start;
    for (auto& row : t.values)
        for (std::int32_t c = 0; c < n; ++c) row[static_cast<std::size_t>(c)] = r.i32();
    *table = t;
    if (columns) *columns = n;
    return 1;
}

int sif_read() {
    std::string bytes;
    const std::string path = file_of();
    page.table = CharStatTable{};
    if (path.empty() || regfile_load(path, &bytes) != RegRead::ok) return 0;
    return sif_parse(bytes, &page.table, nullptr);
}

int sif_write() {
    const std::string path = file_of();
    if (path.empty()) return 0;
    maxval_load();
    const std::int32_t top = maxval_get_stat();
    for (auto& row : page.table.values)
        for (std::int32_t& v : row) v = std::clamp(v, 0, top);
    return regfile_write(path, sif_file_bytes(page.table, page.ability_count)) ? 1 : 0;
}

void sif_open(pf::Hwnd owner) { pf::dialog_box(kSifDialogId, owner, dialog_proc); }

pf::Hwnd sif_get_hwnd() { return page.window; }
