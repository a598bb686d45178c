// Inside the sdl host: the SDL and ImGui objects the host's drawing files share.
#pragma once
#include <SDL.h>
#include <imgui.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/commdlg.h"
#include "platform/ddraw.h"
#include "platform/dsound.h"
#include "platform/sdl/sdl_host.h"
#include "platform/sdl/sdlime.h"

namespace pf {

// A streaming RGB565 texture kept from frame to frame under a key (a window, a surface).
struct SdlTexture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    std::uint64_t content_serial = 0;  // what was last uploaded, when the source numbers its changes
    std::uint64_t last_used_frame = 0;
    std::vector<std::uint16_t> shadow;  // the pixels last uploaded, when the source has no serial
};

// Texture keys: a window's client store under its handle, the exclusive screen apart.
constexpr std::uint64_t kExclusiveTextureKey = 1ull << 40;

// A bitmap resource as a texture (null when the resource has no file).
struct SdlBitmap {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
};

// A popup menu the model tracks modally through the host.
struct SdlTrackedPopup {
    std::uint32_t menu = 0;
    int x = 0;
    int y = 0;
    bool opened = false;
    bool answered = false;
    int command = 0;
};

// A running file box of the model, as the host shows it.
struct SdlFileEntry {
    std::string name;  // UTF-8
    bool is_dir = false;
};
struct SdlFileBox {
    bool active = false;
    std::uint32_t box = 0;
    bool save = false;
    const FileBoxRequest* request = nullptr;
    std::string folder;  // UTF-8, the folder listed
    std::vector<SdlFileEntry> entries;
    std::vector<std::pair<std::string, std::string>> filters;  // CP949 (description, patterns)
    int filter = -1;
    int selected = -1;
    char name[512] = {};  // UTF-8, the name field
    bool answered = false;
    FileBoxResult result;
};
struct SdlFontBox {
    bool active = false;
    std::vector<std::pair<std::string, std::string>> families;  // (shown, face), UTF-8
    int family = -1;
    int size = 12;
    bool bold = false;
    bool italic = false;
    bool answered = false;
    bool ok = false;
};
struct SdlColorBox {
    bool active = false;
    float rgb[3] = {0, 0, 0};
    std::array<ColorRef, 16> custom{};
    int next_custom = 0;
    bool answered = false;
    bool ok = false;
};

// The smallest size a person can give a window with a sizing frame (by the grip or the
// window manager).
constexpr int kSizableMinWidth = 100;
constexpr int kSizableMinHeight = 60;

// Where a top-level window's frame parts lie, in its own window pixels (the window manager's
// hit test asks for them while it moves or sizes the window).
struct SdlFrameParts {
    Rect caption;          // the caption's part that drags (empty without a caption)
    int frame = 0;         // width of the sizing frame (0: the window is not sizable)
};

// A native window of the desktop: a top-level window of the model, a floating part of the
// host's drawing (a menu, a list, a tooltip, a box of the host's own), or the full-screen
// window of the exclusive display.
struct SdlNative {
    SDL_Window* window = nullptr;
    std::uint32_t id = 0;        // SDL's window id
    std::uint32_t hwnd = 0;      // the model's window (0 for floating parts)
    Rect rect;                   // model screen pixels, as last applied or reported
    bool shown = false;
    bool minimised = false;      // on the desktop, as last asked or reported
    bool model_iconic = false;   // the model's minimised state at the last sync
    bool dirty = true;           // the desktop lost its pixels (shown, exposed, sized)
    bool over_game = false;      // shown over the full-screen game (its transient)
    bool resizable = false;      // the window manager may size it (its style has a sizing frame)
    std::string title;           // CP949, as last applied
    SdlFrameParts parts;
    std::uint64_t seen_frame = 0;
    ~SdlNative();
};

// A mouse button event as the X server saw it.
struct SdlServerButton {
    int button = 0;  // SDL_BUTTON_LEFT .. SDL_BUTTON_RIGHT
    bool pressed = false;
    Point desktop;  // the pointer on the desktop
};

struct SdlHost::Impl {
    SdlHost* host = nullptr;
    // A hidden window that lives as long as the host: ImGui's SDL back end and the events a
    // test pushes with screen coordinates belong to it.
    SDL_Window* window = nullptr;
    // Every frame is drawn in software into the canvas, a picture of the model's whole
    // screen; each native window shows its part of it.
    SDL_Surface* canvas = nullptr;
    SDL_Renderer* renderer = nullptr;
    Point origin;                    // the model screen's top-left on the desktop
    bool software = false;           // no accelerated renderer for the exclusive window
    int accelerated_on_processor = -1;  // the accelerated renderer draws on the processor: 1 yes, 0 no, -1 not known yet
    std::unordered_map<std::uint32_t, std::unique_ptr<SdlNative>> natives;    // by model window
    std::unordered_map<std::uint32_t, std::unique_ptr<SdlNative>> floating;   // by ImGui window id
    std::unique_ptr<SdlNative> exclusive;                                     // full screen
    SDL_Renderer* exclusive_renderer = nullptr;
    SDL_Texture* exclusive_texture = nullptr;
    // Drawn on the processor, the exclusive screen is scaled straight into its window's
    // surface, without a renderer: one pass over the window's pixels a frame.
    bool exclusive_direct = false;
    const void* exclusive_surface_filled = nullptr;  // the window surface whose bars were filled (null: none yet)
    Point exclusive_surface_size;                     // and its size then
    std::uint64_t exclusive_serial = 0;
    DdScreenView exclusive_screen;     // the exclusive screen's size, layout and serial as the last frame found it (no pixels)
    Rect exclusive_fit;                // where the exclusive screen stands in its window
    Point exclusive_size;              // the exclusive screen's size in its own pixels
    Point game_pointer;                // the desktop pointer in exclusive screen pixels
    bool game_pointer_known = false;
    bool keep_frames = false;          // the canvas shows the exclusive screen too (kept frames)
    // The top-level windows that were up when the full-screen game came: they stay under it.
    // A window shown while the game is up (a message box of the play) is drawn over it.
    std::unordered_set<std::uint32_t> under_game;
    bool under_game_taken = false;
    std::unordered_map<std::uint32_t, SdlFrameParts> frame_parts;  // by model window, this frame
    bool app_focused = true;           // the desktop's focus is in one of the program's windows
    std::uint32_t synced_active = 0;   // the model's active window the desktop last raised
    int desktop_focus_pending = 0;     // desktop focus changes not yet handed to the model
    int raise_requests = 0;            // how often the desktop was asked to raise a window
    // Events held back for the next pump: a key released in the same batch it went down in
    // waits until ImGui has drawn a frame with the key down, or the tap would be lost.
    std::deque<SDL_Event> held_events;
    // What the last ImGui frame saw when it found hover_client: the pointer and the
    // model's top-level windows. A click is held back until a frame has seen both as they
    // are, or it would go by where the pointer and the windows were before.
    // ImGui finds what is hovered from the windows of the frame before, so the answer holds
    // once two frames in a row saw the same.
    Point hover_mouse{-1, -1};
    std::size_t hover_windows = 0;
    bool hover_settled = false;
    std::uint32_t held_click_time = 0;  // the click being held back (its timestamp)
    int held_click_frames = 0;          // the frames it waited
    std::vector<unsigned char> last_draw_data;  // what the last rendered frame drew
    bool content_changed = false;      // a texture got new pixels this frame
    bool close_menus = false;          // Esc: the next frame closes the open menus
    ImGuiContext* imgui = nullptr;
    ImFont* font = nullptr;          // dialog text
    ImFont* font_bold = nullptr;     // captions
    // The font atlas holds the characters wanted so far: the common ones from the start,
    // then every character a text to show brought, added between frames.
    std::string font_regular_file;
    std::string font_bold_file;
    std::vector<bool> glyphs_wanted;
    bool glyphs_grew = false;
    ImVector<ImWchar> glyph_ranges;
    SDL_AudioDeviceID audio = 0;
    std::unique_ptr<SoundDevice> beep_device;   // the beep's tone, made at the first beep
    std::unique_ptr<SoundBuffer> beep_tone;
    bool sdl_started = false;
    bool ending_installed = false;
    bool imgui_sdl_started = false;
    bool imgui_renderer_started = false;
    SdlImeTranslator ime;
    std::unordered_map<std::uint64_t, SdlTexture> textures;
    std::uint64_t frame = 0;

    // The pointer as SDL's events report it (ImGui is fed from these, not from SDL's
    // polled state, so pushed events and every video driver behave alike).
    Point mouse{-1, -1};
    bool mouse_inside = false;
    std::uint32_t mouse_held = 0;     // SDL_BUTTON masks held
    std::uint32_t mouse_pressed = 0;  // pressed since the last frame (a click shorter than a frame)
    bool double_pressed = false;      // the left button's press since the last frame was a double click's second
    // A press whose window went while the button was down has its release lost when it
    // falls outside the program's windows; SDL then drops the next press of that button.
    std::array<std::uint32_t, 3> press_window{};  // the SDL window of the last press, by button - 1
    std::uint32_t seen_released = 0;  // masks: the server has it released, SDL not yet
    std::uint32_t press_dropped = 0;  // masks: SDL dropped its press; its next release is a click
    std::uint32_t lost_release = 0;   // masks: the lost release is queued; a frame follows it
    bool server_events = false;       // the X server's own events come (SDL_SYSWMEVENT)
    // The server's last button event, until SDL's event for it comes (SDL's own place for
    // it can be stale after the pointer was grabbed and let go).
    SdlServerButton server_button{};
    bool server_button_waiting = false;

    // What the last frame showed, for routing the next events.
    bool exclusive_shown = false;       // the exclusive screen filled the window
    std::uint32_t hover_client = 0;     // top-level window whose client area the pointer is over (no control)
    bool imgui_text_active = false;     // an ImGui text field has the keyboard
    Rect ime_rect;                      // where the input method's window was last placed
    std::string preedit;                // UTF-8 of the composition, shown at the focused edit's caret
    std::vector<std::uint32_t> dropped_combos;  // combo boxes whose lists float above this frame
    std::unordered_map<int, SdlBitmap> bitmaps;
    std::unordered_map<std::uint32_t, Point> erased_dialogs;
    SdlTrackedPopup tracked;
    SdlFileBox file_box;
    SdlFontBox font_box;
    SdlColorBox color_box;  // dialog -> store size its background was painted at
    std::unordered_map<std::uint64_t, std::string> tooltips;  // toolbar << 32 | command -> UTF-8
    // The toolbar button last pressed (toolbar << 32 | command): its tooltip stays away until
    // the pointer leaves it, so that no tooltip hangs over the window its command opened.
    std::uint64_t tooltip_pressed = 0;
    // The system pointers made so far, by SDL_SystemCursor, and the one the model's pointer
    // shape shows (-1: ImGui's own pointer).
    std::array<SDL_Cursor*, SDL_NUM_SYSTEM_CURSORS> cursors{};
    int pointer_shown = -1;

    ~Impl();
    // The texture for key sized width x height (made or remade as needed); null on failure.
    SdlTexture* texture(std::uint64_t key, int width, int height);
    // Uploads 16-bit pixels (pitch in pixels) into a texture; counts the upload.
    void upload(SdlTexture& t, const std::uint16_t* pixels, int pitch_pixels, bool from_555);
    // Uploads the exclusive screen into a streaming RGB565 texture of its size, from its
    // pixels in place (inside dd_exclusive_read); counts the upload. False when the texture
    // could not be locked.
    bool upload_screen(SDL_Texture* texture, const DdScreenView& screen);
    // Scales the exclusive screen from its pixels in place (inside dd_exclusive_read) into
    // the fit rectangle of a 32-bit window surface; counts an upload when the screen's
    // frame is new to the window.
    void scale_screen_into(SDL_Surface* surface, const Rect& fit, const DdScreenView& screen);
    // Uploads only when the pixels differ from the last upload of this texture.
    void upload_if_changed(SdlTexture& t, const std::uint16_t* pixels, int pitch_pixels, bool from_555);
    // The native window SDL knows by this id, or null.
    SdlNative* native_by_id(std::uint32_t id);
    // Frees textures not used for a few frames (windows that went away).
    void drop_unused_textures();
};

// Ending (sdl_ending.cpp). Installs the SIGINT and SIGTERM handlers and their watchdog (before
// SDL starts); sdl_ending_watch_display then makes losing the X display end the process
// with one line and kDisplayLostExitCode; sdl_ending_remove puts the previous handlers back.
void sdl_ending_install();
void sdl_ending_watch_display();
void sdl_ending_remove();
// The signal that asked the program to end, 0 when none came.
int sdl_ending_signal();

// Brings the desktop's native windows in line with the model and the frame just drawn in
// the canvas: made, moved, sized, minimised, raised, given their pixels; gone when their
// window went. In sdl_native.cpp.
void sdl_sync_natives(SdlHost::Impl& impl);
// Shows the exclusive screen in a full-screen window (made when needed), scaled with its
// aspect kept; without an exclusive screen, the window goes.
void sdl_show_exclusive(SdlHost::Impl& impl);
// Gives a window not yet shown the desktop's full-screen state, for the window manager to
// apply when the window is shown (X only); false when it could not (another video driver,
// no Xlib), and SDL's own full-screen switch is needed. In sdl_x11.cpp.
bool sdl_x11_full_screen_when_shown(SDL_Window* window);
// Asks SDL to pass on the X server's own events as well, so that a button press SDL drops
// and the place of every press and release can be seen; false under another video driver.
// In sdl_x11.cpp.
bool sdl_x11_watch_server_events();
// A mouse button event of the X server: the button (SDL's numbering), press or release, and
// the pointer's place on the desktop. False for any other event.
bool sdl_x11_button_event(const SDL_SysWMmsg* msg, SdlServerButton* out);
// Destroys every native window (the host ends).
void sdl_destroy_natives(SdlHost::Impl& impl);
// The model screen point of a point in a native window's pixels; a window the host does not
// know (a test's pushed event) reports screen pixels already.
Point sdl_screen_point(SdlHost::Impl& impl, std::uint32_t window_id, int x, int y);
// A desktop window event about one of the host's native windows (moved, sized, minimised,
// focused, closed, exposed): turned into the model's calls, after the frame.
void sdl_native_window_event(SdlHost::Impl& impl, const SDL_WindowEvent& e);

// True while the full-screen game is up and the top-level window was shown after it came
// (it is drawn over the game and takes the person's input there).
bool sdl_over_game(const SdlHost::Impl& impl, std::uint32_t hwnd);

// Draws the model: its top-level windows with their frames and controls, or the
// exclusive screen. Runs inside an ImGui frame; never calls a window procedure, only
// queues actions with post_action.
void sdl_draw_model(SdlHost::Impl& impl);

// A selectable line drawn light on the selection colour when selected (ImGui's own keeps
// the dark text); true when picked.
bool sdl_selectable(const char* label, bool selected, int flags = 0);
// True while a menu (a menu bar's or a tracked popup's) or another ImGui popup is open.
bool sdl_menu_open();

// Draws the children of a top-level window (controls through ImGui). In sdl_controls.cpp.
void sdl_draw_children(SdlHost::Impl& impl, std::uint32_t top_level);
// Draws a window's own scroll bars beside its client area (screen pixels) and turns
// clicks on them into the model's scroll requests.
void sdl_draw_window_scroll_bars(SdlHost::Impl& impl, std::uint32_t hwnd, const Rect& client);
// True when a top-level window has a menu bar. In sdl_menu.cpp.
bool sdl_has_menu_bar(std::uint32_t hwnd);
// Draws a window's menu bar in bar (screen pixels) with its drop-down menus.
void sdl_draw_menu_bar(SdlHost::Impl& impl, std::uint32_t hwnd, const Rect& bar);
// Draws what floats above every window: tracked popup menus, tooltips.
void sdl_draw_popups(SdlHost::Impl& impl);

// Whether mouse messages at a window go to the model (windows of the programs' own
// classes and the controls the host leaves to them), or the host's ImGui takes them.
bool sdl_model_takes_mouse(std::uint32_t hwnd);
// A digest of the model's top-level windows (order, place, shown, enabled), to tell when
// they changed.
std::size_t sdl_top_windows_digest();
// Whether a window's class asks for double-click messages.
bool sdl_model_wants_double_clicks(std::uint32_t hwnd);

// Draws picture image (-1: the whole bitmap at r's top-left) of bitmap resource id in r,
// faded when not enabled; without a file, the picture's number in a small box.
void sdl_draw_bitmap_image(SdlHost::Impl& impl, ImDrawList* dl, int bitmap_id, int image, const Rect& r, bool enabled);
// The tooltip (UTF-8) of a toolbar button; asked of the model after the frame the first
// time, empty until the answer is there.
std::string sdl_cached_tooltip(SdlHost::Impl& impl, std::uint32_t toolbar, int command);
// Draws the open lists of drop-down combo boxes above everything.
void sdl_draw_dropped_combos(SdlHost::Impl& impl);

// Notes the characters of a UTF-8 text the host is to show (texts that do not come through
// sdltext_to_utf8: file names, typed text): the atlas gets those it lacks.
void sdl_note_text(std::string_view utf8);

// The host's inside, for the drawing files and the box hooks.
SdlHost::Impl& sdl_impl(SdlHost& host);
// Runs the host and the calling thread's messages until done() (a box of the host's own
// is answered) or a quit arrives (posted again for the outer loops).
void sdl_run_modal(SdlHost& host, const std::function<bool()>& done);
// The model's popup hook: a popup menu at screen (x, y); the command chosen, 0 none.
int sdl_track_popup(std::uint32_t menu, int x, int y, std::uint32_t owner);

// Draws the file controls of the running file box inside its window's client area.
void sdl_draw_file_box(SdlHost::Impl& impl, std::uint32_t box, const Rect& client);
// The close box of the running file box cancels it; false when box is no running box.
bool sdl_file_box_close(SdlHost::Impl& impl, std::uint32_t box);
// Draws the host's own boxes (font, colour) above everything.
void sdl_draw_host_boxes(SdlHost::Impl& impl);
// Esc: cancels the host's box that runs (font, colour, popup menu, file box); false when
// none runs.
bool sdl_cancel_host_box(SdlHost::Impl& impl);
// Makes the model run its common boxes and popup menus through the host, and stops it.
void sdl_install_box_hooks();
void sdl_remove_box_hooks();

// The UTF-8 form of a literal written as u8"..." (ImGui takes UTF-8; narrow literals are
// CP949 in this code base).
// The host's font atlas is told of its characters.
inline const char* u8s(const char8_t* s) {
    const char* text = reinterpret_cast<const char*>(s);
    sdl_note_text(text);
    return text;
}

// ImGui coordinates of model screen pixels (one to one).
inline ImVec2 im(int x, int y) { return ImVec2(static_cast<float>(x), static_cast<float>(y)); }

// Colours of the classic look, as ImGui's packed colours.
// The face colour is one a 565 pixel shows exactly, so a dialog store erased to it and
// the frames ImGui draws meet without a seam.
constexpr ImU32 kFace = IM_COL32(0xD5, 0xD2, 0xCD, 0xFF);
constexpr ImU32 kLight = IM_COL32(0xFF, 0xFF, 0xFF, 0xFF);
constexpr ImU32 kShadow = IM_COL32(0x80, 0x80, 0x80, 0xFF);
constexpr ImU32 kDark = IM_COL32(0x40, 0x40, 0x40, 0xFF);
constexpr ImU32 kBlack = IM_COL32(0x00, 0x00, 0x00, 0xFF);
constexpr ImU32 kSelection = IM_COL32(0x0A, 0x24, 0x6A, 0xFF);

// A one-pixel frame just inside r (exclusive right and bottom), as the model counts pixels.
void sdl_frame_rect(ImDrawList* dl, const Rect& r, ImU32 colour);

// A raised (or, sunken, a pressed) 3-D edge two pixels wide inside r.
void sdl_draw_edge(ImDrawList* dl, ImVec2 min, ImVec2 max, bool sunken);

}  // namespace pf
