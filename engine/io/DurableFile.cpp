#include "engine/io/DurableFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

bool writeAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace

bool writeFileDurably(const std::string& path, const std::string& bytes, std::string* whyNot) {
    const std::string tmp = path + ".tmp";
    const char* step = "open";
    int err = 0;
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const bool opened = fd >= 0;
    bool ok = opened;
    if (!ok) err = errno;
    if (ok) {
        step = "write";
        ok = writeAll(fd, bytes);
        if (ok) {
            step = "sync";
            ok = ::fsync(fd) == 0;
        }
        if (!ok) err = errno;
        if (::close(fd) != 0 && ok) {
            step = "close";
            err = errno;
            ok = false;
        }
    }
    if (ok) {
        step = "rename";
        ok = ::rename(tmp.c_str(), path.c_str()) == 0;
        if (!ok) err = errno;
    }
    if (!ok) {
        if (opened) ::unlink(tmp.c_str());
        if (whyNot) *whyNot = std::string(step) + ": " + std::strerror(err);
        return false;
    }
    int dir = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

}  // namespace engine
