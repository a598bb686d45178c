#include "tests/testkit/ui.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include "platform/msg.h"
#include "platform/restpl.h"
#include "platform/wnd.h"

namespace testkit {
namespace {

void report(const std::string& what) { ADD_FAILURE() << utf8(what); }

pf::BoxAnswer file_answer(pf::BoxKind kind, bool ok, const std::string& path) {
    pf::BoxAnswer a;
    a.kind = kind;
    a.ok = ok;
    a.path = path;
    return a;
}

}  // namespace

void ui_install_failure_reporter() { pf::headless_set_failure_reporter(&report); }

void answer_message(int button) {
    pf::BoxAnswer a;
    a.kind = pf::BoxKind::message;
    a.button = button;
    pf::responder_push(a);
}

void answer_open(const std::string& path, const std::vector<std::string>& selections) {
    pf::BoxAnswer a = file_answer(pf::BoxKind::open_file, true, path);
    a.selections = selections;
    pf::responder_push(a);
}

void answer_save(const std::string& path) { pf::responder_push(file_answer(pf::BoxKind::save_file, true, path)); }

void answer_file_cancel(bool save) {
    pf::responder_push(file_answer(save ? pf::BoxKind::save_file : pf::BoxKind::open_file, false, ""));
}

void answer_font(const std::string& face, int height, int weight, bool italic) {
    pf::BoxAnswer a;
    a.kind = pf::BoxKind::font;
    a.ok = true;
    a.face = face;
    a.height = height;
    a.weight = weight;
    a.italic = italic;
    pf::responder_push(a);
}

void answer_color(pf::ColorRef color) {
    pf::BoxAnswer a;
    a.kind = pf::BoxKind::color;
    a.ok = true;
    a.color = color;
    pf::responder_push(a);
}

void answer_cancel(pf::BoxKind kind) {
    pf::BoxAnswer a;
    a.kind = kind;
    a.ok = false;
    pf::responder_push(a);
}

void answer_menu(int command) {
    pf::BoxAnswer a;
    a.kind = pf::BoxKind::popup_menu;
    a.command = command;
    pf::responder_push(a);
}

const std::vector<pf::BoxRecord>& boxes() { return pf::transcript(); }

void when_window(const std::string& title, std::function<void(pf::Hwnd)> fn) {
    pf::headless_queue_step([title, fn] {
        for (pf::Hwnd h : pf::get_children(pf::kNoWindow))
            if (pf::get_window_text(h) == title) {
                fn(h);
                return true;
            }
        return false;
    });
}

void at_next_wait(std::function<void()> fn) {
    pf::headless_queue_step([fn] {
        fn();
        return true;
    });
}

int pump() {
    int n = 0;
    pf::Msg m;
    while (pf::peek_message(&m, pf::PM_REMOVE)) {
        pf::translate_message(m);
        pf::dispatch_message(m);
        ++n;
    }
    return n;
}

std::intptr_t run_modal(int template_id, pf::DlgProc proc, std::function<void(pf::Hwnd)> during, pf::Hwnd owner,
                        pf::Lparam init) {
    const pf::DialogTemplate* t = pf::res_dialog(template_id);
    if (!t) {
        ADD_FAILURE() << "no dialog template " << template_id;
        return -1;
    }
    const std::string caption = t->caption;
    auto dialog = std::make_shared<pf::Hwnd>(pf::kNoWindow);
    when_window(caption, [dialog, during](pf::Hwnd h) {
        *dialog = h;
        if (during) during(h);
    });
    at_next_wait([dialog] {
        if (pf::is_window(*dialog)) pf::post_message(*dialog, pf::WM_CLOSE, 0, 0);
    });
    return pf::dialog_box(template_id, owner, proc, init);
}

std::string utf8(const std::string& cp949) {
    iconv_t cd = iconv_open("UTF-8", "CP949");
    if (cd == reinterpret_cast<iconv_t>(-1)) return cp949;
    std::string out(cp949.size() * 3 + 8, '\0');
    char* src = const_cast<char*>(cp949.data());
    std::size_t left = cp949.size();
    char* dst = out.data();
    std::size_t room = out.size();
    while (left > 0) {
        if (iconv(cd, &src, &left, &dst, &room) == static_cast<std::size_t>(-1)) {
            if (room == 0) break;
            *dst++ = '?';  // a byte that is no CP949 character
            --room;
            ++src;
            --left;
        }
    }
    iconv_close(cd);
    out.resize(out.size() - room);
    return out;
}

}  // namespace testkit
