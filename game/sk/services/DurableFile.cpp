#include "sk/services/DurableFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/base/Log.h"

namespace sk {

namespace {

bool writeAll(int fd, const std::string& bytes) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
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

bool DurableFile::write(const std::string& path, const std::string& bytes) {
    const std::string tmp = path + ".tmp";
    const char* step = "open";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = fd >= 0;
    if (ok) {
        step = "write";
        ok = writeAll(fd, bytes);
        if (ok) {
            step = "sync";
            ok = ::fsync(fd) == 0;
        }
        if (::close(fd) != 0 && ok) {
            step = "close";
            ok = false;
        }
    }
    if (ok) {
        step = "rename";
        ok = ::rename(tmp.c_str(), path.c_str()) == 0;
    }
    if (!ok) {
        engine::log("Could not save %s (%s: %s)", path.c_str(), step, std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    int dir = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

void DurableFile::keepAside(const std::string& path) {
    const std::string aside = path + ".damaged";
    if (::rename(path.c_str(), aside.c_str()) != 0) {
        engine::log("Could not move the damaged file %s aside: %s", path.c_str(),
                    std::strerror(errno));
    }
}

}  // namespace sk
