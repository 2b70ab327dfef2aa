/*
 * Writes, reads and sets aside small files through POSIX calls, reporting trouble by return value,
 * errno or a reason string. A write goes to a temporary beside the target, is synced and closed,
 * and only then renamed over it, with a folder sync last. Reads check the opened file's type and
 * size before taking bytes. The sync call and the write listener are process-wide statics that the
 * two setters replace.
 */
#include "engine/io/DurableFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <utility>

namespace engine {

namespace {

// Loops because write() may take only part of the bytes: if 4096 of 10000 are accepted, the next
// call starts at 4096 and asks for 5904. On false, errno holds the reason for the caller's
// message.
bool writeAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // No progress and no reason: call it what it almost always is.
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// "a/b" gives "a", "b" gives "." and "/b" gives "/", so the result is never an empty name that
// open() would refuse.
std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// A static inside a function is built on first use, so the setter works even while other files'
// globals are still being initialised.
SyncFunction& syncFunction() {
    static SyncFunction sync;
    return sync;
}

int syncToDisk(int fd) {
    return syncFunction() ? syncFunction()(fd) : ::fsync(fd);
}

// Syncing a file covers its bytes but not its name: a rename, link or unlink is recorded in the
// folder, which needs a sync of its own.
void syncFolder(const std::string& folder) {
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return;
    syncToDisk(dir);
    ::close(dir);
}

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a file";
}

DurableWriteListener& durableWriteListener() {
    static DurableWriteListener listener;
    return listener;
}

}  // namespace

std::string temporaryPathFor(const std::string& path) {
    return path + ".tmp";
}

bool removeLeftoverTemporary(const std::string& path) {
    if (path.empty()) return false;
    if (::unlink(temporaryPathFor(path).c_str()) != 0) return false;
    syncFolder(folderOf(path));
    return true;
}

std::string keepFileAside(const std::string& path) {
    char stamp[32];
    time_t now = time(nullptr);
    struct tm tmv;
    gmtime_r(&now, &tmv);
    strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tmv);
    // Tries the plain stamp, then "-1" up to "-999"; when all are taken the result is empty with
    // errno EEXIST.
    for (int n = 0; n < 1000; ++n) {
        std::string target = path + ".damaged-" + stamp;
        if (n > 0) target += "-" + std::to_string(n);
        // link() never replaces an existing file, so two starts at once cannot both take a name.
        if (::link(path.c_str(), target.c_str()) == 0) {
            ::unlink(path.c_str());
            syncFolder(folderOf(path));
            return target;
        }
        if (errno == EEXIST) continue;
        // Filesystems without hard links: check, then rename.
        struct stat st;
        // rename() would silently replace an existing target, so a name that can be stat'ed counts
        // as taken.
        if (::stat(target.c_str(), &st) == 0) continue;
        if (::rename(path.c_str(), target.c_str()) == 0) {
            syncFolder(folderOf(path));
            return target;
        }
        return std::string();
    }
    errno = EEXIST;
    return std::string();
}

SmallFile readSmallFile(const std::string& path, std::string& out, std::string* whyNot) {
    out.clear();
    // O_NONBLOCK: opening a FIFO would otherwise wait for a writer that never comes.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // ENOTDIR means a part of the path is not a folder, so nothing can exist at path either.
        if (errno == ENOENT || errno == ENOTDIR) return SmallFile::Missing;
        if (whyNot) *whyNot = std::strerror(errno);
        return SmallFile::Unreadable;
    }
    struct stat st;
    SmallFile result = SmallFile::Read;
    std::string why;
    // fstat() looks at the descriptor, not the name, so the checks hold for the very file read
    // below even if path is replaced meanwhile.
    if (::fstat(fd, &st) != 0) {
        result = SmallFile::Unreadable;
        why = std::strerror(errno);
    } else if (!S_ISREG(st.st_mode)) {
        result = SmallFile::Unreadable;
        why = std::string(kindOf(st.st_mode)) + ", not a regular file";
    } else if (static_cast<unsigned long long>(st.st_size) > kSmallFileCap) {
        result = SmallFile::Oversized;
    }
    // The size is checked again as the bytes come: the file may grow while it is read.
    char buf[8192];
    while (result == SmallFile::Read) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result = SmallFile::Unreadable;
            why = std::strerror(errno);
        } else if (n == 0) {
            // End of file. A file of exactly 1048576 bytes gets here as Read; one byte more takes
            // the next branch.
            break;
        } else if (out.size() + static_cast<size_t>(n) > kSmallFileCap) {
            result = SmallFile::Oversized;
        } else {
            out.append(buf, static_cast<size_t>(n));
        }
    }
    ::close(fd);
    if (result == SmallFile::Oversized) why = "larger than 1 MiB";
    if (result != SmallFile::Read) {
        // Bytes gathered before a read error or before the cap was passed must not reach the
        // caller as if they were the file.
        out.clear();
        if (whyNot) *whyNot = why;
    }
    return result;
}

void setSyncFunction(SyncFunction sync) {
    syncFunction() = std::move(sync);
}

void setDurableWriteListener(DurableWriteListener listener) {
    durableWriteListener() = std::move(listener);
}

bool writeFileDurably(const std::string& path, const std::string& bytes, std::string* whyNot) {
    const std::string tmp = temporaryPathFor(path);
    // step follows the operation under way, to be named in whyNot. err copies errno at the moment
    // of failure, since the later close() and unlink() may change it.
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
            ok = syncToDisk(fd) == 0;
        }
        if (!ok) err = errno;
        // Some filesystems report a delayed write error only at close(). It counts only when
        // nothing failed before, so the first reason is the one reported.
        if (::close(fd) != 0 && ok) {
            step = "close";
            err = errno;
            ok = false;
        }
    }
    if (ok) {
        step = "rename";
        // Comes after sync and close, so path never names bytes that have not been synced.
        ok = ::rename(tmp.c_str(), path.c_str()) == 0;
        if (!ok) err = errno;
    }
    if (!ok) {
        // Without a successful open this call made no temporary, so there is none of its own to
        // remove.
        if (opened) ::unlink(tmp.c_str());
        if (whyNot) *whyNot = std::string(step) + ": " + std::strerror(err);
        return false;
    }
    syncFolder(folderOf(path));
    if (durableWriteListener()) durableWriteListener()(path);
    return true;
}

}  // namespace engine
