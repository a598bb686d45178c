#include "platform/headless/responder.h"

#include <cstdio>
#include <deque>
#include <mutex>

#include "platform/clock.h"
#include "platform/cp949.h"
#include "platform/wnd_internal.h"

namespace pf {
namespace {

struct ResponderState {
    std::mutex lock;
    std::deque<HeadlessStep> steps;
    std::uint64_t front_waiting_since = UINT64_MAX;  // when the front step first asked to wait
    std::deque<BoxAnswer> answers;
    std::vector<BoxRecord> transcript;
    FailureReporter reporter = nullptr;
    bool everywhere = false;  // boxes answered from the queue on every host
};

ResponderState& rs() {
    static ResponderState s;
    return s;
}

const char* kind_name(BoxKind k) {
    switch (k) {
    case BoxKind::message: return "message box";
    case BoxKind::open_file: return "open file box";
    case BoxKind::save_file: return "save file box";
    case BoxKind::font: return "font box";
    case BoxKind::color: return "colour box";
    case BoxKind::popup_menu: return "popup menu";
    }
    return "box";
}

}  // namespace

void headless_queue_step(HeadlessStep step) {
    std::lock_guard lock(rs().lock);
    rs().steps.push_back(std::move(step));
}

StepResult headless_run_step() {
    HeadlessStep step;
    {
        std::lock_guard lock(rs().lock);
        if (rs().steps.empty()) return StepResult::none;
        step = rs().steps.front();
    }
    // The step may open boxes or run loops that wait again; it stays queued meanwhile, so
    // a nested wait does not run it twice: mark it taken first.
    {
        std::lock_guard lock(rs().lock);
        rs().steps.pop_front();
    }
    bool done = step ? step() : true;
    if (done) {
        std::lock_guard lock(rs().lock);
        rs().front_waiting_since = UINT64_MAX;
        return StepResult::done;
    }
    const std::uint64_t now = clock_now_ms();
    bool expired = false;
    {
        std::lock_guard lock(rs().lock);
        if (rs().front_waiting_since == UINT64_MAX) rs().front_waiting_since = now;
        expired = now - rs().front_waiting_since >= kHeadlessStallMs;
        if (expired)
            rs().front_waiting_since = UINT64_MAX;
        else
            rs().steps.push_front(std::move(step));
    }
    if (expired) {
        // What it waits for never came: fail, and drop it so the rest can go on.
        headless_report_failure("a test step waited for something that never happened");
        return StepResult::done;
    }
    return StepResult::waiting;
}

int headless_pending_steps() {
    std::lock_guard lock(rs().lock);
    return static_cast<int>(rs().steps.size());
}

void headless_clear_steps() {
    std::lock_guard lock(rs().lock);
    rs().steps.clear();
}

void responder_push(const BoxAnswer& answer) {
    std::lock_guard lock(rs().lock);
    rs().answers.push_back(answer);
}

int responder_pending() {
    std::lock_guard lock(rs().lock);
    return static_cast<int>(rs().answers.size());
}

void responder_clear() {
    std::lock_guard lock(rs().lock);
    rs().answers.clear();
    rs().everywhere = false;
}

bool responder_answers_boxes() {
    {
        std::lock_guard lock(rs().lock);
        if (rs().everywhere) return true;
    }
    return model_is_headless();
}

void responder_answer_everywhere(bool on) {
    std::lock_guard lock(rs().lock);
    rs().everywhere = on;
}

const std::vector<BoxRecord>& transcript() { return rs().transcript; }

void transcript_clear() {
    std::lock_guard lock(rs().lock);
    rs().transcript.clear();
}

void transcript_add(const BoxRecord& r) {
    std::lock_guard lock(rs().lock);
    rs().transcript.push_back(r);
}

bool responder_take(BoxKind kind, const std::string& caption, const std::string& text, BoxAnswer* out) {
    std::string problem;
    {
        std::lock_guard lock(rs().lock);
        if (!rs().answers.empty() && rs().answers.front().kind == kind) {
            *out = rs().answers.front();
            rs().answers.pop_front();
            return true;
        }
        problem = rs().answers.empty() ? "no answer queued" : std::string("the next answer is for a ") +
                                                                   kind_name(rs().answers.front().kind);
    }
    headless_report_failure(std::string("unanswered ") + kind_name(kind) + " (" + problem + "): caption \"" +
                            caption + "\", text \"" + text + "\"");
    return false;
}

void headless_set_failure_reporter(FailureReporter reporter) {
    std::lock_guard lock(rs().lock);
    rs().reporter = reporter;
}

void headless_report_failure(const std::string& what) {
    FailureReporter r;
    {
        std::lock_guard lock(rs().lock);
        r = rs().reporter;
    }
    // Without a reporter (a program on the headless host) the line goes to the terminal,
    // which reads UTF-8.
    if (r)
        r(what);
    else
        std::fprintf(stderr, "headless: %s\n", cp949_to_utf8_lossy(what).c_str());
}

}  // namespace pf
