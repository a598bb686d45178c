// Starting our other programs: with an argument vector and a working folder, without a
// shell and without waiting. The headless host keeps a log of what was started and, unless
// told otherwise, only logs (the program must still exist), so tests start nothing real.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace pf {

// The outcome of a start.
struct ProcessStart {
    bool started = false;  // false: nothing runs (see error)
    int pid = 0;           // the child's id; 0 when only logged
    std::string error;     // why it did not start (CP949), empty when started
};

// One logged start.
struct StartedProgram {
    std::string program;            // host path (UTF-8)
    std::vector<std::string> argv;  // CP949, argv[0] first
    std::string folder;             // host path (UTF-8) of the working folder
};

// The host path (UTF-8) of name in the folder of the running program; a name ending in
// ".exe" (any case) is also looked for without it. Empty when neither exists.
std::string process_find_beside_self(std::string_view name_cp949);

// Splits a command line into words at spaces and tabs; double quotes group a word.
std::vector<std::string> process_split_command_line(std::string_view command_line);

// Starts program (host path) with argv (CP949, argv[0] as the program should see it; made
// UTF-8 for the child) in folder (a stored CP949 path, read access; empty: the current
// folder). Does not wait. Finished children are reaped at each start and by process_reap.
ProcessStart process_start(const std::string& program, const std::vector<std::string>& argv,
                           std::string_view folder);

// Collects the exit of children that have ended, so none stays a zombie.
void process_reap();

// Waits until the child pid ends; its exit code, 128 + signal when killed, -1 when pid is
// not a child we started.
int process_wait(int pid);

// Headless host: true makes process_start really start programs (default false: log only).
void process_set_really_start(bool really);

// Every start since the last clear, oldest first (both hosts).
std::vector<StartedProgram> process_started_log();

// Empties the log.
void process_clear_log();

}  // namespace pf
