// The headless host's side of the window model: scripted steps that run while the
// interface thread waits, the responder queue that answers every box (message boxes, file,
// font and colour boxes, popup menus), the transcript of every box shown, and the
// failure reporter through which a box nobody answered fails the test loudly.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/types.h"

namespace pf {

// ---- scripted steps ------------------------------------------------------------
// A step runs when the interface thread waits with nothing queued (inside get_message or
// a peek that found nothing): so a test can act on a modal dialog that its own call opened.
// It returns true when it is done; false keeps it at the front to be tried at the next wait
// (for example until a dialog exists).
using HeadlessStep = std::function<bool()>;

// Queues a step after the ones already queued.
void headless_queue_step(HeadlessStep step);
// Runs the front step once: none when no step is queued, done when it finished, waiting
// when it asked to be tried again.
enum class StepResult { none, done, waiting };
StepResult headless_run_step();
// Steps still queued.
int headless_pending_steps();
// Forgets every queued step.
void headless_clear_steps();

// ---- responders -----------------------------------------------------------------
enum class BoxKind { message, open_file, save_file, font, color, popup_menu };

// One answer the test queues for the next box of its kind.
struct BoxAnswer {
    BoxKind kind = BoxKind::message;
    int button = 0;                        // message box: IDOK, IDCANCEL, IDYES, IDNO...
    bool ok = false;                       // file, font, colour box: OK pressed
    std::string path;                      // file box: the chosen path (CP949)
    std::vector<std::string> selections;   // file box: paths selected on the way (previews)
    std::string face;                      // font box
    int height = 0;                        //   character height, pixels (negative as LOGFONT)
    int weight = 400;
    bool italic = false;
    ColorRef color = 0;                    // colour box
    int command = 0;                       // popup menu: the command picked, 0 dismissed
};

// Queues an answer. Boxes take answers in order; a box whose front answer is of another
// kind fails the test (the answer stays queued).
void responder_push(const BoxAnswer& answer);
// Answers still queued.
int responder_pending();
// Forgets every queued answer.
void responder_clear();

// Whether boxes take their answers from the queue above: always on the headless host, and
// on another host while answer_everywhere is set. A run that nobody watches (the editor's
// shot modes) sets it, so that a box it opens is answered at once as the headless host
// answers it (with its queued answer, else as nobody chose, reported as a failure) instead
// of waiting for a person.
bool responder_answers_boxes();
void responder_answer_everywhere(bool on);

// One box as shown, for assertions.
struct BoxRecord {
    BoxKind kind = BoxKind::message;
    Hwnd owner = kNoWindow;
    std::string caption;       // caption or title
    std::string text;          // message text, or the file box's filter / initial file
    std::uint32_t flags = 0;   // MB_ buttons and icon, OFN_ flags, CF_ or CC_ flags
    int answer = 0;            // the button, 1 / 0 for OK / cancel, or the menu command
    std::string path;          // the chosen file
    bool unanswered = false;   // no answer was queued: the test was failed
};

// Every box shown since the host started, in order.
const std::vector<BoxRecord>& transcript();
void transcript_clear();

// Takes the answer for a box about to be shown: true with *out filled when the front
// answer is of that kind; otherwise reports a failure naming the box and returns false
// (the caller then answers Cancel / No). Records nothing: the caller records the box.
bool responder_take(BoxKind kind, const std::string& caption, const std::string& text, BoxAnswer* out);
// Appends a box to the transcript.
void transcript_add(const BoxRecord& r);

// ---- failures ---------------------------------------------------------------------
// Called with a description when a box has no answer or the interface thread waits with
// nothing that could ever arrive. The test kit installs a reporter that fails the test;
// the default prints to stderr.
using FailureReporter = void (*)(const std::string& what);
void headless_set_failure_reporter(FailureReporter reporter);
void headless_report_failure(const std::string& what);

// How long (virtual ms) the interface thread may wait with no message, no timer and no
// step before the wait is reported as stuck and WM_QUIT is posted to end the loops.
constexpr std::uint64_t kHeadlessStallMs = 600000;

}  // namespace pf
