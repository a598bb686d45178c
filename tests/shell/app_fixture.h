// Stand-in editors for the shell's tests: each opener makes a window titled after its
// editor and writes what happened to a log; closing destroys it.
#pragma once
#include <string>
#include <vector>

#include "platform/types.h"
#include "shell/app_hooks.h"
#include "tests/testkit/testkit.h"

namespace shelltest {

// What the stand-ins did, in order ("open maded", "close chared", "wm_close maded"...).
std::vector<std::string>& events();
// Registers a stand-in for editor under name.
void fake_editor(AppEditor editor, const char* name);
// Registers stand-ins for the four big editors with the object editor's two halves.
void fake_big_editors();
// The stand-in window of an editor, 0 when it is closed.
pf::Hwnd fake_window(AppEditor editor);
// A plain top-level window of another program's kind with a title.
pf::Hwnd make_titled_window(const std::string& title);

// The shell on a headless host with the program's templates loaded.
class AppTest : public testkit::HostTest {
protected:
    void SetUp() override;
    // Runs the entry up to the message loop; its result.
    bool enter(int* code = nullptr);
    // Writes a file of the project folder.
    void write_file(const std::string& name, const std::string& bytes);
    // Takes and dispatches what is queued now.
    void pump();
    // The main toolbar that has a button for command; 0 when none.
    pf::Hwnd toolbar_with(int command) const;
    // The button's state bits (TBSTATE_...), -1 when no toolbar has it.
    int button_state(int command) const;
};

}  // namespace shelltest
