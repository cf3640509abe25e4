#pragma once
// Programs started beside a test or a benchmark (an X server, a pointer tool, the game itself) that never
// outlive it, and a plain X server (Xvfb) on the first free display.

#include <string>
#include <sys/types.h>
#include <vector>

namespace harness {

// A started program, killed and reaped when its holder goes, whatever happened.
class TChild {
public:
    explicit TChild(pid_t pid = -1) : mPid(pid) {}
    ~TChild() { Stop(); }
    TChild(const TChild&) = delete;
    TChild& operator=(const TChild&) = delete;
    void Reset(pid_t pid) {
        Stop();
        mPid = pid;
    }
    pid_t Pid() const { return mPid; }
    // Asks the program to end, and kills it when it has not within ten seconds.
    void Stop();

private:
    pid_t mPid;
};

// Runs a program (found on PATH) with entries ("NAME=value") added to the environment; its output goes
// to the file (to this process's own output when the name is empty). It dies with the process that started it. The
// program's id, or -1.
pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::string& output);

// Xvfb of that screen size on the first free display, held by server; the display number, or -1.
int StartXServer(TChild& server, int width, int height, const std::string& output);

} // namespace harness
