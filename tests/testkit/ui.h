// Test helpers for the window model: answers for boxes, the transcript, steps that act on
// a modal dialog the code under test opened, injected input, and text conversion for
// readable failure messages.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/dlg.h"
#include "platform/headless/responder.h"
#include "platform/types.h"

namespace testkit {

// Fails the current test with a box nobody answered (installed by HostTest).
void ui_install_failure_reporter();

// Queue answers for the next boxes, in order.
void answer_message(int button);                       // IDOK, IDYES, IDNO...
void answer_open(const std::string& path, const std::vector<std::string>& selections = {});
void answer_save(const std::string& path);
void answer_file_cancel(bool save = false);
void answer_font(const std::string& face, int height, int weight = 400, bool italic = false);
void answer_color(pf::ColorRef color);
void answer_cancel(pf::BoxKind kind);                  // font or colour box cancelled
void answer_menu(int command);                         // a popup's choice, 0 dismisses

// Every box shown so far.
const std::vector<pf::BoxRecord>& boxes();

// Runs fn once the interface thread waits with a top-level window of that exact title
// present (a modal dialog the code under test opened): fn gets the window.
void when_window(const std::string& title, std::function<void(pf::Hwnd)> fn);
// Runs fn at the next wait of the interface thread.
void at_next_wait(std::function<void()> fn);

// Dispatches every waiting message (translated), as a program's pump does; returns how many.
int pump();

// Runs dialog template_id modally (owner, init as dialog_box takes them). `during` runs
// with the dialog's window once it is up and its first messages are handled; afterwards a
// dialog still open gets WM_CLOSE posted. Returns the dialog's result.
std::intptr_t run_modal(int template_id, pf::DlgProc proc, std::function<void(pf::Hwnd)> during,
                        pf::Hwnd owner = pf::kNoWindow, pf::Lparam init = 0);

// CP949 to UTF-8, for messages.
std::string utf8(const std::string& cp949);

}  // namespace testkit
