#include "tests/shell/app_fixture.h"

#include <array>
#include <fstream>
#include <utility>

#include "platform/ctl.h"
#include "platform/restpl.h"
#include "platform/wnd.h"
#include "shell/app.h"

namespace shelltest {
namespace {

constexpr auto kEditors = static_cast<std::size_t>(AppEditor::count);
std::array<pf::Hwnd, kEditors> windows{};
std::array<std::string, kEditors> names{};
constexpr const char* kFakeClass = "shelltest_editor";

pf::Lresult fake_proc(pf::Hwnd h, std::uint32_t msg, pf::Wparam wp, pf::Lparam lp) {
    if (msg == pf::WM_CLOSE) events().push_back("wm_close " + pf::get_window_text(h));
    return pf::def_window_proc(h, msg, wp, lp);
}

pf::Hwnd make_window(const std::string& title) {
    if (!pf::class_exists(kFakeClass)) pf::register_class(pf::WndClass{kFakeClass, fake_proc, 0, 0});
    return pf::create_window(0, kFakeClass, title, pf::WS_OVERLAPPEDWINDOW | pf::WS_VISIBLE,
                             pf::Rect{100, 200, 400, 400}, pf::kNoWindow);
}

template <AppEditor E>
void open_fake(pf::Hwnd) {
    constexpr auto i = static_cast<std::size_t>(E);
    events().push_back("open " + names[i]);
    if (!pf::is_window(windows[i])) windows[i] = make_window(names[i]);
}

template <AppEditor E>
pf::Hwnd window_fake() {
    return windows[static_cast<std::size_t>(E)];
}

template <AppEditor E>
void close_fake() {
    constexpr auto i = static_cast<std::size_t>(E);
    events().push_back("close " + names[i]);
    pf::destroy_window(windows[i]);
    windows[i] = pf::kNoWindow;
}

template <AppEditor E>
AppEditorOps ops_for() {
    return AppEditorOps{&open_fake<E>, &window_fake<E>, &close_fake<E>};
}

template <std::size_t... I>
AppEditorOps ops_at(std::size_t i, std::index_sequence<I...>) {
    AppEditorOps out{};
    ((i == I ? (out = ops_for<static_cast<AppEditor>(I)>(), 0) : 0), ...);
    return out;
}

}  // namespace

std::vector<std::string>& events() {
    static std::vector<std::string> log;
    return log;
}

void fake_editor(AppEditor editor, const char* name) {
    const auto i = static_cast<std::size_t>(editor);
    names[i] = name;
    app_register_editor(editor, ops_at(i, std::make_index_sequence<kEditors>{}));
}

void fake_big_editors() {
    fake_editor(AppEditor::maded, "maded");
    fake_editor(AppEditor::mapsrc, "mapsrc");
    fake_editor(AppEditor::osced, "osced");
    fake_editor(AppEditor::chared, "chared");
    app_hooks().osced_create_window = [] {
        events().push_back("osced_create_window");
        open_fake<AppEditor::osced>(pf::kNoWindow);
    };
    app_hooks().osced_open_dialog = [] { events().push_back("osced_open_dialog"); };
}

pf::Hwnd fake_window(AppEditor editor) {
    const pf::Hwnd w = windows[static_cast<std::size_t>(editor)];
    return pf::is_window(w) ? w : pf::kNoWindow;
}

pf::Hwnd make_titled_window(const std::string& title) { return make_window(title); }

void AppTest::SetUp() {
    HostTest::SetUp();
    // What an earlier test of this program left: its log, editors, hooks and flags.
    events().clear();
    windows = {};
    names = {};
    for (std::size_t i = 0; i < kEditors; ++i) app_register_editor(static_cast<AppEditor>(i), AppEditorOps{});
    app_hooks() = AppHooks{};
    OpenEditorFlags = {};
    std::string error;
    ASSERT_TRUE(pf::res_load_folder(QV_RESOURCE_DIR, &error)) << error;
}

bool AppTest::enter(int* code) {
    int c = 0;
    const bool running = app_enter(0, pf::SW_SHOWNORMAL, &c);
    if (code) *code = c;
    return running;
}

void AppTest::write_file(const std::string& name, const std::string& bytes) {
    std::ofstream out(project() / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void AppTest::pump() { app_pump_messages(); }

pf::Hwnd AppTest::toolbar_with(int command) const {
    for (pf::Hwnd h : pf::get_children(main_window)) {
        if (pf::get_class_name(h) != pf::kClassToolbar) continue;
        for (const auto& b : pf::toolbar_buttons(h))
            if (b.button.command == command) return h;
    }
    return pf::kNoWindow;
}

int AppTest::button_state(int command) const {
    const pf::Hwnd bar = toolbar_with(command);
    if (!bar) return -1;
    return static_cast<int>(pf::send_message(bar, pf::TB_GETSTATE, static_cast<pf::Wparam>(command), 0));
}

}  // namespace shelltest
