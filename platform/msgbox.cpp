#include "platform/msgbox.h"

#include <algorithm>

#include "platform/ctl.h"
#include "platform/dlg.h"
#include "platform/headless/responder.h"
#include "platform/restpl.h"
#include "platform/wnd.h"
#include "platform/wnd_internal.h"

namespace pf {
namespace {

const char* button_text(int id) {
    switch (id) {
    case IDOK: return "확인";
    case IDCANCEL: return "취소";
    case IDYES: return "예(&Y)";
    case IDNO: return "아니오(&N)";
    case IDABORT: return "중단(&A)";
    case IDRETRY: return "다시 시도(&R)";
    case IDIGNORE: return "무시(&I)";
    default: return "";
    }
}

// The box as a dialog built in code, so a real host draws and runs it like any other.
DialogTemplate box_template(const std::string& text, const std::string& caption, std::uint32_t type) {
    DialogTemplate t;
    t.pixels = true;
    t.caption = caption;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE;
    t.ex_style = WS_EX_DLGMODALFRAME | WS_EX_TOPMOST;
    auto buttons = message_box_buttons(type);
    int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    std::size_t longest = 0, start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        longest = std::max(longest, end - start);
        start = end + 1;
    }
    const int bw = 80, bh = 24, gap = 8;
    const int buttons_w = static_cast<int>(buttons.size()) * (bw + gap) - gap;
    t.width = std::clamp(static_cast<int>(longest) * 7 + 80, buttons_w + 40, 600);
    t.height = 30 + lines * 16 + 20 + bh + 12;
    CtlTemplate label;
    label.kind = "static";
    label.id = -1;
    label.rect = Rect{60, 20, t.width - 16, 20 + lines * 16};
    label.text = text;
    label.style = WS_CHILD | WS_VISIBLE | SS_LEFT;
    t.controls.push_back(label);
    int x = (t.width - buttons_w) / 2;
    const int y = t.height - bh - 12;
    const std::uint32_t def_index = (type & MB_DEFBUTTON3) ? 2 : (type & MB_DEFBUTTON2) ? 1 : 0;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        CtlTemplate b;
        b.kind = i == def_index ? "defbutton" : "button";
        b.id = buttons[i];
        b.rect = Rect{x, y, x + bw, y + bh};
        b.text = button_text(buttons[i]);
        b.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (i == def_index ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        t.controls.push_back(b);
        x += bw + gap;
    }
    return t;
}

// The box's type rides in its user value, set from the init parameter.
std::intptr_t box_proc(Hwnd h, std::uint32_t msg, Wparam wp, Lparam lp) {
    if (msg == WM_INITDIALOG) {
        set_window_user(h, lp);
        return 1;
    }
    if (msg == WM_COMMAND) {
        const int id = loword(wp);
        auto buttons = message_box_buttons(static_cast<std::uint32_t>(get_window_user(h)));
        if (id == IDCANCEL && std::find(buttons.begin(), buttons.end(), IDCANCEL) == buttons.end()) {
            // Esc or the close box on a box without Cancel: only a lone OK answers it.
            if (buttons.size() == 1) end_dialog(h, buttons.front());
            return 1;
        }
        if (std::find(buttons.begin(), buttons.end(), id) != buttons.end()) end_dialog(h, id);
        return 1;
    }
    return 0;
}

}  // namespace

std::vector<int> message_box_buttons(std::uint32_t type) {
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    default: return {IDOK};
    }
}

int message_box_cancel_answer(std::uint32_t type) {
    switch (type & MB_TYPEMASK) {
    case MB_YESNO: return IDNO;
    case MB_ABORTRETRYIGNORE: return IDABORT;
    case MB_OK: return IDOK;
    default: return IDCANCEL;
    }
}

int message_box(Hwnd owner, const std::string& text, const std::string& caption, std::uint32_t type) {
    BoxRecord rec;
    rec.kind = BoxKind::message;
    rec.owner = owner;
    rec.caption = caption;
    rec.text = text;
    rec.flags = type;
    if (responder_answers_boxes()) {
        BoxAnswer a;
        if (responder_take(BoxKind::message, caption, text, &a)) {
            auto buttons = message_box_buttons(type);
            if (std::find(buttons.begin(), buttons.end(), a.button) == buttons.end()) {
                headless_report_failure("answer " + std::to_string(a.button) + " is no button of the box \"" + caption +
                                        "\" / \"" + text + "\"");
                rec.answer = message_box_cancel_answer(type);
            } else {
                rec.answer = a.button;
            }
        } else {
            rec.unanswered = true;
            rec.answer = message_box_cancel_answer(type);
        }
        transcript_add(rec);
        return rec.answer;
    }
    std::intptr_t r = dialog_box_from(box_template(text, caption, type), owner, &box_proc, static_cast<Lparam>(type));
    rec.answer = r > 0 ? static_cast<int>(r) : message_box_cancel_answer(type);
    transcript_add(rec);
    return rec.answer;
}

}  // namespace pf
