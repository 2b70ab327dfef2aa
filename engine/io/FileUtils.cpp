/*
 * Resolves names to regular files, reads them whole, and picks and creates the folder for saved
 * data. Reading and isFileExist both go through fullPathForFilename, so they agree on which file a
 * name means. Entries in the search list end in a slash, which lets lookups join folder and name
 * directly. The writable folder is chosen anew on each call, but created only when the choice
 * differs from the one remembered.
 */
#include "engine/io/FileUtils.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/base/Log.h"

namespace engine {

namespace {

// Leaves an empty path empty, so that it does not turn into the root folder.
std::string withSlash(std::string p) {
    if (!p.empty() && p.back() != '/') p.push_back('/');
    return p;
}

bool isRegularFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isDirectory(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::string p = withSlash(path);
    if (p.empty()) return;
    // Compared with the slash added, so "data" and "data/" count as one folder. With a/ and b/
    // listed, adding b at the front gives b/, a/; adding it at the back changes nothing.
    auto existing = std::find(_searchPaths.begin(), _searchPaths.end(), p);
    if (existing != _searchPaths.end()) {
        if (!front) return;
        _searchPaths.erase(existing);
    }
    if (front) {
        _searchPaths.insert(_searchPaths.begin(), p);
    } else {
        _searchPaths.push_back(p);
    }
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    _searchPaths.clear();
    for (const auto& p : paths) addSearchPath(p);
}

bool FileUtils::isAbsolutePath(const std::string& path) const {
    return !path.empty() && path[0] == '/';
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return std::string();
    if (isAbsolutePath(name)) return isRegularFile(name) ? name : std::string();
    for (const auto& dir : _searchPaths) {
        std::string candidate = dir + name;
        if (isRegularFile(candidate)) return candidate;
    }
    if (isRegularFile(name)) return name;
    return std::string();
}

bool FileUtils::isFileExist(const std::string& name) const {
    return !fullPathForFilename(name).empty();
}

bool FileUtils::getDataFromFile(const std::string& name, std::vector<uint8_t>& out) const {
    out.clear();
    std::string full = fullPathForFilename(name);
    if (full.empty()) return false;
    FILE* f = std::fopen(full.c_str(), "rb");
    if (!f) return false;
    uint8_t buf[16384];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + n);
    bool ok = !std::ferror(f);
    std::fclose(f);
    // Bytes read before an error are dropped, so a partial file is not handed out; an empty file
    // still returns true.
    if (!ok) out.clear();
    return ok;
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& name) const {
    std::vector<uint8_t> out;
    getDataFromFile(name, out);
    return out;
}

std::string FileUtils::getStringFromFile(const std::string& name) const {
    std::vector<uint8_t> data;
    if (!getDataFromFile(name, data)) return std::string();
    return std::string(data.begin(), data.end());
}

bool FileUtils::createDirectory(const std::string& path) const {
    if (path.empty()) return false;
    std::string p = withSlash(path);
    // Starts at 1 to skip a leading slash: "/a/b/" makes "/a", then "/a/b".
    for (size_t pos = 1; pos < p.size(); ++pos) {
        if (p[pos] != '/') continue;
        std::string part = p.substr(0, pos);
        if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    // mkdir reports EEXIST for a plain file of that name too, so the result is checked here.
    return isDirectory(p);
}

std::string FileUtils::getWritablePath() {
    std::string chosen;
    if (!_writableOverride.empty()) {
        chosen = _writableOverride;
    } else if (const char* env = std::getenv("GRAVEL_HAVOC_DATA_DIR"); env && *env) {
        chosen = env;
    } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && xdg[0] == '/') {
        chosen = std::string(xdg) + "/gravel-havoc";
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        chosen = std::string(home) + "/.local/share/gravel-havoc";
    } else {
        chosen = "./gravel-havoc-data";
    }
    chosen = withSlash(chosen);
    if (chosen == _writablePath) return _writablePath;
    if (!createDirectory(chosen)) {
        // Creation is tried again on each call, but a folder that failed last time is not logged
        // again.
        if (chosen == _failedWritable) return std::string();
        _failedWritable = chosen;
        log("FileUtils: cannot create the data folder %s: %s", chosen.c_str(),
            std::strerror(errno));
        return std::string();
    }
    _writablePath = chosen;
    return _writablePath;
}

void FileUtils::setWritablePath(const std::string& path) {
    _writableOverride = path;
    // Forgetting both makes the next call create the folder again, and log again if that fails.
    _writablePath.clear();
    _failedWritable.clear();
}

void FileUtils::reset() {
    _searchPaths.clear();
    _writableOverride.clear();
    _writablePath.clear();
    _failedWritable.clear();
}

}  // namespace engine
