// Programs started beside a test or a benchmark, and a plain X server on the first free display.

#include "harness/x_server.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "harness/child_process.h"

namespace harness {

using namespace std::chrono_literals;

// A SIGTERM first; when WaitForExit gives -1 the program gets SIGKILL and a blocking waitpid, so
// it is reaped either way and no zombie stays.
void TChild::Stop() {
    if (mPid > 0) {
        kill(mPid, SIGTERM);
        if (WaitForExit(mPid, 10s) == -1) {
            kill(mPid, SIGKILL);
            waitpid(mPid, nullptr, 0);
        }
    }
    // Setting -1 turns a second Stop, such as the destructor's after Reset, into a no-op.
    mPid = -1;
}

pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::string& output) {
    // The parent gets the child's id, or -1 when fork failed, unchanged; only the child runs the
    // code below.
    const pid_t pid = fork();
    if (pid != 0) {
        return pid;
    }
    // Ends with the test even when the test is killed, so no server or game is left behind.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // When the file cannot be opened, the child keeps writing to the output it inherited.
    FILE* out = output.empty() ? nullptr : std::fopen(output.c_str(), "w");
    if (out != nullptr) {
        dup2(fileno(out), 1);
        dup2(fileno(out), 2);
    }
    // putenv keeps the given pointers, which stay valid because the child does not return from
    // this function before exec copies the environment.
    for (const std::string& entry : env) {
        putenv(const_cast<char*>(entry.c_str()));
    }
    std::vector<char*> args;
    for (const std::string& arg : argv) {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);
    execvp(args[0], args.data());
    // 127 is the shell's code for a program that could not be run; _exit skips the exit handlers
    // and stdio buffers copied from the parent.
    _exit(127);
}

// Xvfb with -displayfd picks a free display itself and writes its number and a newline to that
// descriptor.
int StartXServer(TChild& server, int width, int height, const std::string& output) {
    int fds[2];
    if (pipe(fds) != 0) {
        return -1;
    }
    server.Reset(Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                        std::to_string(width) + "x" + std::to_string(height) + "x24", "-nolisten", "tcp"},
                       {}, output));
    // Closing the parent's write end lets read return 0 once Xvfb exits early, ending the loop
    // instead of waiting out the deadline.
    close(fds[1]);
    std::string number;
    pollfd wanted{fds[0], POLLIN, 0};
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    // One byte at a time until a newline or 30 s; the 200 ms poll lets the deadline be checked
    // while Xvfb is silent. For "99\n" the result is 99.
    while (std::chrono::steady_clock::now() < deadline && number.find('\n') == std::string::npos) {
        if (poll(&wanted, 1, 200) > 0) {
            char c = 0;
            if (read(fds[0], &c, 1) != 1) {
                break;
            }
            number += c;
        }
    }
    close(fds[0]);
    // atoi stops at the newline; a partial number with no newline counts as failure.
    return number.find('\n') != std::string::npos ? std::atoi(number.c_str()) : -1;
}

} // namespace harness
