#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// One run of the gravel-havoc executable as a separate process: its standard output read line
// by line through a pipe as it is written, its standard error kept in a file. The process is
// killed (SIGKILL) if it is still running when the object goes.
class HostProcess {
public:
    // Starts exe with args; stderr goes to stderrPath. SDL's signal handlers are off, so a test
    // can always end the process, unless sdlSignals asks for the program as users start it.
    HostProcess(const std::string& exe, const std::vector<std::string>& args,
                const std::string& stderrPath, bool sdlSignals = false);
    ~HostProcess();
    HostProcess(const HostProcess&) = delete;
    HostProcess& operator=(const HostProcess&) = delete;

    bool started() const { return _pid > 0; }
    // The next line of standard output (without the newline); false at end of output.
    bool readLine(std::string& line);
    // SIGKILL at once; the output written before stays readable.
    void kill();
    void signal(int sig);
    // Waits at most `millis` for the end: the exit code as wait() gives it, or -1 while it runs.
    int waitFor(int millis);
    // Waits for the end; the exit code, or 128 + the signal that ended it.
    int wait();

private:
    pid_t _pid = -1;
    int _out = -1;
    std::string _buffer;
    bool _eof = false;
    int _status = -1;
};

// The seed of a kill test's random moments: GH_KILL_SEED when it is set (to replay a run),
// else a fresh one. Printed, so that a failing run can be replayed.
unsigned killSeed();
