#include "gameui/textin.h"

#include <cstring>
#include <string>
#include <vector>

#include "gameui/msglog.h"
#include "gameui/panel.h"
#include "media/dd.h"
#include "media/img16i.h"
#include "media/kbd.h"
#include "media/mouse.h"
#include "media/text.h"
#include "platform/clock.h"
#include "platform/cp949.h"
#include "platform/inject.h"
#include "platform/msg.h"
#include "platform/rand.h"
#include "platform/wnd.h"
#include "runtime/depth.h"
#include "runtime/game.h"
#include "runtime/hfile.h"
#include "runtime/present.h"
#include "shell/app.h"

TextEntry textin_entry;

namespace {

constexpr int kScanEsc = 1;
constexpr std::int32_t kStripW = 640, kStripH = 20;
constexpr pf::Wparam kVkT = 0x54, kVkV = 0x56, kVkF2 = 0x71, kVkF3 = 0x72, kVkF4 = 0x73, kVkF5 = 0x74, kVkF6 = 0x75,
                     kVkF7 = 0x76, kVkF8 = 0x77;

int view_flag = 1;
int timing_flag = 0;
std::uint32_t caret_start = 0;

// The non-modal entry: where its text goes and the procedure it took the window from.
struct OpenEntry {
    bool begun = false;
    pf::WndProc previous = nullptr;
    std::int32_t x = 0, y = 0;
    pf::ColorRef colour = 0;
    std::string prompt;
    bool has_prompt = false;
};
OpenEntry open_entry;

TextEntry& te() { return textin_entry; }

void clear_composition() { te().composition.fill(0); }

bool is_lead(unsigned char b) { return b >= 0x81 && b <= 0xFE; }

// Where the last character of the line's first length bytes starts.
std::int32_t last_character_start(const char* line, std::int32_t length) {
    std::int32_t i = 0, last = 0;
    while (i < length) {
        last = i;
        i += is_lead(static_cast<unsigned char>(line[i])) && i + 1 < length ? 2 : 1;
    }
    return last;
}

void store_byte(char c) {
    TextEntry& e = te();
    if (e.length < kTextinMaxLength) {
        e.line[static_cast<std::size_t>(e.length)] = c;
        ++e.length;
    }
}

// Enter and Esc end the entry; with keep_result they leave its result as it was.
void on_char(pf::Wparam code, bool keep_result) {
    TextEntry& e = te();
    e.typed = 1;
    const auto c = static_cast<unsigned>(code & 0xFF);
    switch (c) {
        case 8: {
            clear_composition();
            if (e.length >= e.capacity) {
                textin_trim(e.line.data(), e.capacity);
                e.length = static_cast<std::int32_t>(std::strlen(e.line.data()));
            }
            // The whole last character goes, never half of a double-byte one.
            const std::int32_t start = e.length > 0 ? last_character_start(e.line.data(), e.length) : 0;
            for (std::int32_t i = start; i < e.length; ++i) e.line[static_cast<std::size_t>(i)] = 0;
            e.length = start;
            break;
        }
        case 13:
            if (!keep_result) e.result = 1;
            e.active = 0;
            break;
        case 27:
            if (!keep_result) e.result = 0;
            e.active = 0;
            break;
        case 37: case 38: case 39: case 40: break;  // "%", "&", "'", "(" are not taken
        default:
            store_byte(static_cast<char>(c));
            if (c < 0x80) clear_composition();
            break;
    }
}

void toggle_panel() {
    if (game_options().panel_shown) {
        game_options().panel_shown = 0;
    } else {
        panel_release_button();
        game_options().panel_shown = 1;
    }
    panel_set_viewport();
    msglog_place();
}

void on_key_up(pf::Wparam vk) {
    const bool playing = game_loop_is_active() != 0;
    switch (vk) {
        case kVkT: textin_toggle_timing(); break;
        case kVkV: textin_toggle_view(); break;
        case kVkF2: if (playing) game_toggle_music(); break;
        case kVkF3: if (playing) game_toggle_effects(); break;
        case kVkF4: if (playing && !textin_is_active()) toggle_panel(); break;
        case kVkF5: mouse_cursor_off(); break;
        case kVkF6: mouse_cursor_on(); break;
        case kVkF7: if (playing) field_shadows_on(); break;
        case kVkF8: if (playing) field_shadows_off(); break;
        default: break;
    }
}

void blit_waiting(pf::DdSurface* to, const pf::Rect* to_rect, pf::DdSurface* from, const pf::Rect* from_rect) {
    if (!to || !from) return;
    pf::SurfaceRef converted;
    if (display_pixel_format == 555) {
        // A 555 screen is shown a converted copy.
        converted = surf_create_sysmem(present_get_ddraw(), from->width(), from->height());
        if (converted && surf_blt_to555(converted.get(), 0, 0, from, nullptr)) from = converted.get();
    }
    to->blt(to_rect, from, from_rect, pf::DDBLT_WAIT, nullptr);
}

}  // namespace

namespace {

pf::Lresult game_window_proc(pf::Hwnd w, std::uint32_t m, pf::Wparam wp, pf::Lparam lp, bool keep_result) {
    TextEntry& e = te();
    switch (m) {
        case pf::WM_CLOSE:
            // Closing the game window ends the play; the window itself stays the editor's.
            game_request_quit();
            return 0;
        case pf::WM_KEYDOWN:
            if (e.active) {
                e.ime_open = pf::ime_is_open(w) ? 1 : 0;
                if (!e.ime_open) clear_composition();
            }
            break;
        case pf::WM_KEYUP: on_key_up(wp); break;
        case pf::WM_CHAR:
            if (e.active) on_char(wp, keep_result);
            break;
        case pf::WM_IME_ENDCOMPOSITION: clear_composition(); break;
        case pf::WM_IME_COMPOSITION:
            e.composition = {static_cast<char>((wp >> 8) & 0xFF), static_cast<char>(wp & 0xFF), 0};
            break;
        default: break;
    }
    return pf::def_window_proc(w, m, wp, lp);
}

}  // namespace

pf::Lresult textin_wndproc(pf::Hwnd w, std::uint32_t m, pf::Wparam wp, pf::Lparam lp) {
    return game_window_proc(w, m, wp, lp, false);
}

pf::Lresult textin_wndproc2(pf::Hwnd w, std::uint32_t m, pf::Wparam wp, pf::Lparam lp) {
    return game_window_proc(w, m, wp, lp, true);
}

void textin_begin(pf::Hwnd window, std::int32_t x, std::int32_t y, const char* prompt, pf::ColorRef colour) {
    if (open_entry.begun) return;
    textin_set_active();
    open_entry.colour = colour;
    open_entry.x = x;
    open_entry.y = y;
    kbd_shutdown();
    textin_clear();
    open_entry.previous = pf::set_window_proc(window, textin_wndproc);
    open_entry.has_prompt = prompt != nullptr;
    open_entry.prompt = prompt ? prompt : "";
    textin_start_caret(pf::tick_count());
    open_entry.begun = true;
}

void textin_draw(pf::Hwnd window, pf::DdSurface* surface) {
    if (!open_entry.begun) return;
    const std::string shown =
        textin_shown_text(open_entry.has_prompt ? open_entry.prompt.c_str() : nullptr, pf::tick_count());
    if (surface) text_out_trans(surface, open_entry.x, open_entry.y, shown.c_str(), open_entry.colour);
    if (!te().active) textin_end(window);
}

void textin_end(pf::Hwnd window) {
    if (open_entry.begun && open_entry.previous) pf::set_window_proc(window, open_entry.previous);
    kbd_init(window);
    open_entry = OpenEntry{};
    te().active = 0;
}

int textin_has_begun() { return open_entry.begun ? 1 : 0; }

std::string textin_shown_text(const char* prompt, std::uint32_t now) {
    TextEntry& e = te();
    std::string s = prompt ? prompt : "";
    if (e.length < e.capacity) {
        s.append(e.line.data(), static_cast<std::size_t>(e.length));
        if (e.typed) {
            // The composed character has arrived in the line: it is shown once only.
            if (e.length > 1 && e.composition[0] && e.line[static_cast<std::size_t>(e.length - 2)] == e.composition[0] &&
                e.line[static_cast<std::size_t>(e.length - 1)] == e.composition[1])
                clear_composition();
            e.typed = 0;
        }
        s += e.composition.data();
    } else {
        s += pf::cp949_cut(std::string_view(e.line.data(), static_cast<std::size_t>(e.length)),
                           static_cast<std::size_t>(e.capacity));
        e.typed = 0;
        clear_composition();
    }
    if (now - caret_start < kTextinCaretOnMs) s += "_";
    if (now - caret_start > kTextinCaretCycleMs) caret_start = now;
    return s;
}

void textin_start_caret(std::uint32_t now) { caret_start = now; }

void textin_run(pf::Hwnd window, std::int32_t x, std::int32_t y, const char* prompt, pf::DdDisplay* dd,
                pf::DdSurface* primary, pf::DdSurface* source, CreateSurfaceFn create, pf::ColorRef colour,
                std::int32_t* result) {
    kbd_shutdown();
    mouse_shutdown();
    textin_set_active();
    blit_waiting(primary, nullptr, source, nullptr);
    pf::SurfaceRef strip = create ? create(dd, kStripW, kStripH) : nullptr;
    pf::SurfaceRef work = create ? create(dd, kStripW, kStripH) : nullptr;
    const std::int32_t top = y - 1 > 0 ? y - 1 : 0;
    const pf::Rect on_screen{0, top, kStripW, top + kStripH};
    if (strip && source) strip->blt(nullptr, source, &on_screen, pf::DDBLT_WAIT, nullptr);
    textin_clear();
    textin_start_caret(pf::tick_count());
    te().result = 0;
    te().active = 1;
    while (te().active) {
        app_pump_messages();
        if (!te().active) break;
        const std::string shown = textin_shown_text(prompt, pf::tick_count());
        if (strip && work && primary) {
            work->blt_fast(0, 0, strip.get(), nullptr, pf::DDBLTFAST_WAIT);
            text_out_trans(work.get(), x, 1, shown.c_str(), colour);
            blit_waiting(primary, &on_screen, work.get(), nullptr);
        }
        // The pump of a wait: the entry keeps the processor free between frames.
        if (dd) dd->wait_for_vertical_blank(pf::DDWAITVB_BLOCKBEGIN);
        else pf::sleep_ms(16);
    }
    textin_trim(te().line.data(), te().capacity);
    te().length = static_cast<std::int32_t>(std::strlen(te().line.data()));
    te().active = 0;
    kbd_init(window);
    mouse_init(window);
    if (result) *result = te().result;
}

const char* textin_get_text() { return te().line.data(); }

void textin_clear() {
    te().line.fill(0);
    te().length = 0;
    clear_composition();
    te().typed = 0;
}

void textin_set_capacity(std::int32_t n) { te().capacity = n > kTextinMaxLength ? kTextinMaxLength : (n < 0 ? 0 : n); }
void textin_set_active() { te().active = 1; }
void textin_clear_active() { te().active = 0; }
int textin_is_active() { return te().active; }

void textin_trim(char* text, std::int32_t n) {
    if (!text) return;
    const std::size_t len = strnlen(text, kTextinLineBytes);
    const std::size_t keep = pf::cp949_cut_length(std::string_view(text, len), n < 0 ? 0 : static_cast<std::size_t>(n));
    std::memset(text + keep, 0, kTextinLineBytes - keep);
}

int textin_view_flag() { return view_flag; }
int textin_timing_flag() { return timing_flag; }
void textin_toggle_view() { view_flag = view_flag ? 0 : 1; }
void textin_toggle_timing() { timing_flag = timing_flag ? 0 : 1; }

void textin_show_help(pf::DdDisplay* dd, pf::DdSurface* primary) {
    std::vector<std::string> names;
    if (hfile_read(&names) != RegRead::ok || names.empty()) return;
    const std::string& name = hfile_pick(names, static_cast<unsigned>(pf::rand_next()));
    if (name.empty()) return;
    pf::SurfaceRef picture = img16i_read(dd, name.c_str());
    if (!picture || !primary) return;
    mouse_cursor_off();
    if (display_pixel_format == 555) surf_to555(picture.get());
    while (true) {
        // Keys reach the keyboard through the host's pump; without it the loop would hang.
        app_pump_messages();
        kbd_poll();
        if (kbd_pop() == kScanEsc) break;
        primary->blt(nullptr, picture.get(), nullptr, pf::DDBLT_WAIT, nullptr);
        if (dd) dd->wait_for_vertical_blank(pf::DDWAITVB_BLOCKBEGIN);
        else pf::sleep_ms(16);
    }
    picture.reset();
    blit_waiting(primary, nullptr, present_get_shown(), nullptr);
    mouse_cursor_on();
    kbd_flush();
}
