/*
 * Starts a child program with its standard output on a pipe and hands that output back one line at
 * a time. The constructor leaves the pid at -1 if the pipe or the spawn fails, and the other
 * methods then do nothing or report failure. Once waitFor() or wait() has collected the child, the
 * stored exit status answers later calls and stops further signals.
 */
#include "HostProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

extern char** environ;

HostProcess::HostProcess(const std::string& exe, const std::vector<std::string>& args,
                         const std::string& stderrPath, bool sdlSignals) {
    int fds[2];
    // Close-on-exec keeps the pipe's own descriptors out of the child; the dup2 copy on 1
    // survives. With the parent's write end closed after the spawn, end of output comes when the
    // child's side closes.
    if (::pipe2(fds, O_CLOEXEC) != 0) return;
    std::vector<std::string> envs;
    for (char** e = environ; *e; ++e) {
        if (std::strncmp(*e, "SDL_NO_SIGNAL_HANDLERS=", 23) != 0) envs.push_back(*e);
    }
    if (!sdlSignals) envs.push_back("SDL_NO_SIGNAL_HANDLERS=1");
    std::vector<char*> envp;
    // Pointers are taken only once the list is complete, since a push_back could move the strings.
    for (auto& e : envs) envp.push_back(&e[0]);
    envp.push_back(nullptr);

    std::vector<std::string> all = {exe};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(&a[0]);
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    const int err = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (err != 0) {
        ::close(fds[0]);
        return;
    }
    _pid = pid;
    _out = fds[0];
}

HostProcess::~HostProcess() {
    if (_pid > 0 && _status < 0) {
        ::kill(_pid, SIGKILL);
        wait();
    }
    if (_out >= 0) ::close(_out);
}

bool HostProcess::readLine(std::string& line) {
    for (;;) {
        const size_t end = _buffer.find('\n');
        if (end != std::string::npos) {
            line.assign(_buffer, 0, end);
            _buffer.erase(0, end + 1);
            return true;
        }
        if (_eof || _out < 0) {
            // A last line without a newline still counts: "a\nb" gives "a", then "b", then false.
            if (_buffer.empty()) return false;
            line.swap(_buffer);
            _buffer.clear();
            return true;
        }
        char chunk[4096];
        const ssize_t n = ::read(_out, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            _eof = true;
            continue;
        }
        _buffer.append(chunk, static_cast<size_t>(n));
    }
}

void HostProcess::kill() {
    // A collected pid may belong to another process, so only an uncollected child is signalled.
    if (_pid > 0 && _status < 0) ::kill(_pid, SIGKILL);
}

void HostProcess::signal(int sig) {
    if (_pid > 0 && _status < 0) ::kill(_pid, sig);
}

int HostProcess::waitFor(int millis) {
    if (_pid <= 0) return -1;
    // Polls every 10 ms, the first time at once: 0 checks once, 25 gives up at the fourth check.
    for (int waited = 0; _status < 0; waited += 10) {
        int status = 0;
        const pid_t got = ::waitpid(_pid, &status, WNOHANG);
        if (got == _pid) {
            _status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            break;
        }
        if (waited >= millis) return -1;
        ::usleep(10000);
    }
    return _status;
}

int HostProcess::wait() {
    if (_pid <= 0) return -1;
    if (_status >= 0) return _status;
    int status = 0;
    while (::waitpid(_pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A child ended by SIGKILL gives 128 + 9 = 137.
    _status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return _status;
}

unsigned killSeed() {
    unsigned seed = std::random_device()();
    // An empty variable counts as unset.
    if (const char* s = std::getenv("GH_KILL_SEED"); s && *s) seed = std::strtoul(s, nullptr, 10);
    std::printf("kill moments from GH_KILL_SEED=%u\n", seed);
    return seed;
}
