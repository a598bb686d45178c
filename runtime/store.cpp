#include "runtime/store.h"

#include <cstdio>

#include "media/dd.h"
#include "media/msg.h"
#include "media/surf.h"
#include "media/text.h"
#include "platform/cp949.h"
#include "runtime/inv.h"
#include "runtime/item.h"
#include "runtime/party_gold.h"
#include "runtime/present.h"
#include "runtime/regfile.h"
#include "runtime/talk.h"

StoreCatalogue store_catalogue;

namespace {

constexpr int kScreenW = 640, kScreenH = 480;
constexpr pf::ColorRef kGoldColour = 0xFFFFFF;
constexpr pf::ColorRef kGoldLabelColour = 0xDCDCFA;

StoreHooks hooks;

struct StoreState {
    std::string flash;
    std::uint32_t flash_start = 0;
    int bought = 0;
    int sold = 0;
    pf::SurfaceRef background;
};
StoreState state;

const StoreEntry* entry_named(const std::string& name) {
    for (const StoreEntry& e : store_catalogue.entries)
        if (e.loaded && e.name == name) return &e;
    return nullptr;
}

// Halves every colour channel (565) of the surface.
void dim(pf::DdSurface* s) {
    if (hooks.dim_screen) {
        hooks.dim_screen(s);
        return;
    }
    std::int32_t w = 0, h = 0, pitch = 0;
    std::uint16_t* bits = dd_surface_bits_size(s, w, h);
    if (!bits || !dd_surface_bits_pitch(s, pitch)) return;
    for (std::int32_t y = 0; y < h; ++y) {
        std::uint16_t* row = bits + static_cast<std::ptrdiff_t>(y) * (pitch / 2);
        for (std::int32_t x = 0; x < w; ++x) row[x] = static_cast<std::uint16_t>((row[x] >> 1) & 0x7BEF);
    }
}

// The darkened copy of the shown frame.
void make_background() {
    state.background = surf_create_cleared(present_get_ddraw(), kScreenW, kScreenH);
    if (!state.background) return;
    if (pf::DdSurface* shown = present_get_shown())
        surf_bltfast(state.background.get(), 0, 0, shown, nullptr, pf::DDBLTFAST_NOCOLORKEY);
    dim(state.background.get());
}

// Runs the screen; 0 after the missing-screen message when it cannot be loaded.
int run_screen(StoreScreen screen) {
    const int ran = hooks.run_screen ? hooks.run_screen(screen) : 0;
    if (!ran) msg_show(kStoreMissingScreen);
    return ran;
}

// Builds the catalogue from the item group of word 1; 0 when word 1 is empty or the
// group cannot be read.
int load_catalogue() {
    const std::string group = talk_keyword_word(1);
    if (group.empty()) return 0;
    store_clear_catalogue();
    return store_read_item_group(group.c_str());
}

void play_word(int n, pf::DdDisplay* dd, pf::DdSurface* primary, pf::DdSurface* background, int npc, int player) {
    const std::string file = talk_keyword_word(n);
    if (!file.empty()) talk_play(dd, primary, background, file.c_str(), npc, player);
}

void reset_screen_state() {
    state.flash.clear();
    state.bought = 0;
}

}  // namespace

StoreHooks& store_hooks() { return hooks; }
void store_hooks_reset() { hooks = StoreHooks{}; }

// ---- catalogue ---------------------------------------------------------------------------

void store_clear_catalogue() {
    store_catalogue.entries.clear();
    store_catalogue.shown_picture.clear();
    store_catalogue.picture = surf_create_cleared(present_get_ddraw(), kStorePictureSize, kStorePictureSize);
}

void store_clear_entries() {
    store_catalogue.entries.clear();
    store_catalogue.shown_picture.clear();
}

void store_free_catalogue() {
    store_clear_entries();
    store_catalogue.picture.reset();
}

RegRead stm_read_file(const char* path, int max_count, int max_len, std::vector<std::string>* paths) {
    std::vector<std::string> read;
    const RegRead got = regfile_read_counted(path ? path : "", max_count, [&](media::ByteReader& r, std::int32_t n) {
        read.resize(static_cast<std::size_t>(n));
        for (std::string& p : read)
            if (!regfile_read_str(r, 0, max_len, &p)) return false;
        return true;
    });
    if (got == RegRead::ok) *paths = std::move(read);
    return got;
}

std::string stm_file_bytes(const std::vector<std::string>& lines) {
    std::vector<std::string> named;
    for (const std::string& l : lines)
        if (!l.empty()) named.push_back(l);
    std::string bytes;
    regfile_put_str_list(bytes, named);
    return bytes;
}

bool stm_write(const char* path, const std::vector<std::string>& lines) {
    return path && *path && regfile_write(path, stm_file_bytes(lines));
}

int store_read_item_group(const char* path) {
    store_clear_entries();
    std::vector<std::string> files;
    const RegRead got = stm_read_file(path, kStoreEntries, 4096, &files);
    std::vector<StoreEntry> entries;
    for (const std::string& f : files) {
        StoreEntry e;
        e.file = pf::cp949_lower(f);
        entries.push_back(std::move(e));
    }
    if (got != RegRead::ok) return 0;
    store_catalogue.entries = std::move(entries);
    store_resolve_catalogue();
    return 1;
}

void store_catalogue_from_inventory() {
    store_clear_entries();
    const int kinds = inv_count_kinds();
    for (int i = 0; i < kinds && static_cast<int>(store_catalogue.entries.size()) < kStoreEntries; ++i) {
        const char* file = inv_get_nth_file(i);
        if (!file) break;
        StoreEntry e;
        e.file = pf::cp949_lower(file);
        store_catalogue.entries.push_back(std::move(e));
    }
    store_resolve_catalogue();
}

void store_resolve_catalogue() {
    for (StoreEntry& e : store_catalogue.entries) {
        ItemRecord record;
        e.loaded = item_load(e.file.c_str(), record);
        e.name = e.loaded ? record.name : std::string();
        e.price = e.loaded ? record.price : 0;
        item_record_free(record);
    }
}

const char* store_catalogue_name(int index) {
    if (index < 0 || index >= store_catalogue_count()) return nullptr;
    const StoreEntry& e = store_catalogue.entries[static_cast<std::size_t>(index)];
    return e.loaded ? e.name.c_str() : nullptr;
}

int store_catalogue_count() { return static_cast<int>(store_catalogue.entries.size()); }

// ---- lines -------------------------------------------------------------------------------

int store_find_text(const char* text, const char* pattern) { return talk_find_text(text, pattern); }

std::string store_line_name(const char* line) {
    if (!line) return {};
    const int at = store_find_text(line, " : ");
    return at < 0 ? std::string(line) : std::string(line, static_cast<std::size_t>(at));
}

std::vector<std::string> store_list_lines(StoreScreen screen) {
    std::vector<std::string> lines;
    char buffer[400];
    for (const StoreEntry& e : store_catalogue.entries) {
        if (!e.loaded) continue;  // an item that cannot be read is not offered
        if (screen == StoreScreen::sell) {
            std::int32_t price = 0, count = 0;
            store_item_price_count(e.name.c_str(), &price, &count);
            std::snprintf(buffer, sizeof buffer, "%s : %dG : %d", e.name.c_str(), price, count);
        } else {
            std::snprintf(buffer, sizeof buffer, "%s : %dG", e.name.c_str(), e.price);
        }
        lines.emplace_back(buffer);
    }
    return lines;
}

std::vector<int> store_list_marks() {
    std::vector<int> marks;
    for (const StoreEntry& e : store_catalogue.entries)
        if (e.loaded) marks.push_back(store_item_is_cursed(e.name.c_str()));
    return marks;
}

std::int32_t store_item_price(const char* line) {
    const StoreEntry* e = entry_named(store_line_name(line));
    return e ? e->price : -1;
}

const char* store_item_file(const char* line) {
    const StoreEntry* e = entry_named(store_line_name(line));
    return e ? e->file.c_str() : nullptr;
}

pf::DdSurface* store_item_picture(const char* line) {
    const std::string name = store_line_name(line);
    if (!store_catalogue.picture) return nullptr;
    if (!name.empty() && name == store_catalogue.shown_picture) return store_catalogue.picture.get();
    const StoreEntry* e = entry_named(name);
    if (!e) return nullptr;
    dd_clear(store_catalogue.picture.get());
    item_load_image(nullptr, store_catalogue.picture.get(), e->file.c_str());
    store_catalogue.shown_picture = name;
    return store_catalogue.picture.get();
}

void store_item_price_count(const char* name, std::int32_t* price, std::int32_t* count) {
    const StoreEntry* e = entry_named(name ? name : "");
    *price = e ? e->price : -1;
    *count = e ? inv_count_by_name(name) : -1;
}

int store_item_is_cursed(const char* name) { return inv_is_cursed_by_name(name); }

int store_sell_item(const char* line) {
    const std::string name = store_line_name(line);
    return !name.empty() && inv_sell_one(name.c_str()) ? 1 : 0;
}

// ---- a chosen line -----------------------------------------------------------------------

int store_choose_line(StoreScreen screen, const char* line, std::uint32_t now) {
    if (!line) return 0;
    if (screen == StoreScreen::sell) {
        if (store_sell_item(line)) {
            state.sold = 1;
            return 1;
        }
        store_flash("판매 불가!", now);
        return 0;
    }
    const std::int32_t price = store_item_price(line);
    const char* file = store_item_file(line);
    if (price <= 0 || !file) return 0;
    if (party_gold_get() < price) {
        store_flash("돈이 모자랍니다.", now);
        return 0;
    }
    // A full inventory takes nothing: then nothing is paid either.
    if (inv_add_item(file) <= 0) return 0;
    party_gold_add(-price);
    store_flash("구입", now);
    state.bought = 1;
    return 1;
}

const std::string& store_flash_text() { return state.flash; }

void store_flash(const char* text, std::uint32_t now) {
    state.flash = pf::cp949_cut(text ? text : "", kStoreFlashMax);
    state.flash_start = now;
}

std::string store_gold_text(std::int32_t gold) {
    std::string s = std::to_string(gold);
    if (s.size() > 6) s = s.substr(0, 3) + "...";
    return s;
}

void store_draw_status(pf::DdSurface* back, std::uint32_t now) {
    if (!state.flash.empty()) {
        const std::uint32_t age = now - state.flash_start;
        if (age <= kStoreFlashMs) {
            const int grey = 255 - static_cast<int>(age / 20);
            text_out_shadow(back, kStoreFlashAt.x, kStoreFlashAt.y, state.flash.c_str(), pf::rgb(grey, grey, grey));
        } else {
            state.flash.clear();
        }
    }
    text_out_shadow(back, kStoreGoldAt.x, kStoreGoldAt.y, store_gold_text(party_gold_get()).c_str(), kGoldColour);
    text_out_shadow(back, kStoreGoldLabelAt.x, kStoreGoldLabelAt.y, "Gold", kGoldLabelColour);
}

pf::DdSurface* store_background() { return state.background.get(); }
int store_bought() { return state.bought; }
int store_sold() { return state.sold; }

// ---- the stores ----------------------------------------------------------------------------

int store_run_tavern(pf::DdDisplay* dd, pf::DdSurface* primary, pf::DdSurface* background, int npc, int player) {
    if (!load_catalogue()) return 0;
    reset_screen_state();
    make_background();
    const int ran = run_screen(StoreScreen::tavern);
    store_free_catalogue();
    state.background.reset();
    if (!ran) return 0;
    if (state.bought) return 1;
    play_word(2, dd, primary, background, npc, player);
    return 0;
}

int store_run(pf::DdDisplay* dd, pf::DdSurface* primary, pf::DdSurface* background, int npc, int player) {
    const int choice = hooks.mbox_store ? hooks.mbox_store(dd, primary) : 1;
    if (choice == 1) {
        state.bought = 0;
        if (load_catalogue()) {
            make_background();
            run_screen(StoreScreen::buy);
            state.background.reset();
        }
        store_free_catalogue();
        if (state.bought) return 1;
    } else if (choice == 2) {
        state.sold = 0;
        store_clear_catalogue();
        if (*talk_keyword_word(1)) store_catalogue_from_inventory();
        make_background();
        const int ran = run_screen(StoreScreen::sell);
        play_word(ran && state.sold ? 3 : 4, dd, primary, background, npc, player);
        store_free_catalogue();
        state.background.reset();
        return 0;
    }
    play_word(2, dd, primary, background, npc, player);
    return 0;
}
