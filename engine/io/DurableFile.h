#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace engine {

// Replaces the whole file at path with bytes so that a crash at any moment leaves it holding
// either the old or the new contents, never a mix: the bytes go to temporaryPathFor(path), are
// synced, renamed over path, and the folder is synced. The folder must already exist.
//
// Logs nothing, so each caller decides how loud a failure is. On failure returns false, the
// old file is untouched, and whyNot (when given) names the step and the reason, e.g.
// "open: No such file or directory" or "write: File too large". Every refusal of the system
// (full disk, read-only folder, a file-size limit, a short write) is such a failure; the
// process must not die of SIGXFSZ for the last one, which Application sees to at start-up.
bool writeFileDurably(const std::string& path, const std::string& bytes,
                      std::string* whyNot = nullptr);

// Where writeFileDurably keeps the new bytes until they replace path.
std::string temporaryPathFor(const std::string& path);

// Removes the temporary a writeFileDurably of path left behind when the process was killed
// before its rename; the file at path itself is never touched. Call it when the owner of path
// starts, before its first write. True when there was one to remove.
bool removeLeftoverTemporary(const std::string& path);

// Moves a damaged file aside to a name of its own, "<path>.damaged-<UTC time>", with "-1",
// "-2", ... added when that name is taken, so that no earlier damaged file is ever replaced.
// Returns the new name, or empty (errno set) when the file could not be moved.
std::string keepFileAside(const std::string& path);

// What readSmallFile found at a path.
enum class SmallFile {
    Read,        // a regular file, all its bytes read
    Missing,     // nothing there (or a folder on the way is missing)
    Oversized,   // a regular file over kSmallFileCap, not read
    Unreadable,  // not a regular file (a folder, a FIFO, a device), or the system refused
};

// Far above any store, record or settings file the game keeps, far below what a
// symlink to /dev/zero or a stray download would make the game allocate.
constexpr std::size_t kSmallFileCap = 1u << 20;

// Reads the file the game keeps at path (its store, its records, its settings), which someone
// may have replaced by anything: only a regular file is read, and only up to kSmallFileCap.
// Never blocks: a FIFO is opened without waiting for a writer and never read. out holds the
// bytes for Read and is empty otherwise; whyNot (when given) says why for Oversized and
// Unreadable, e.g. "a FIFO, not a regular file". Logs nothing, like writeFileDurably.
SmallFile readSmallFile(const std::string& path, std::string& out, std::string* whyNot = nullptr);

// The call that puts a file's or a folder's bytes on the disk, fsync(2) unless replaced. A
// test replaces it to see every durable write ask it of the new file and then of its folder,
// which nothing else can tell: a write that skips either reads back the same until the power
// fails. Null for fsync(2) again.
using SyncFunction = std::function<int(int fd)>;
void setSyncFunction(SyncFunction sync);

// Called after each successful durable write with its path, once the file holds the new bytes.
// A host whose files are not on a disk (a browser's storage) hands them on from there; one
// listener, null to remove.
using DurableWriteListener = std::function<void(const std::string& path)>;
void setDurableWriteListener(DurableWriteListener listener);

}  // namespace engine
