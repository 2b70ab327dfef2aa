#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Finds and reads files. Relative names are looked up in the search paths in order, then
// relative to the working directory; absolute names are used as they are. Main thread only.
class FileUtils {
public:
    static FileUtils* getInstance();

    // A folder to look in; appended, or put first when front is true (moving it there if it is
    // already listed). A folder is listed once.
    void addSearchPath(const std::string& path, bool front = false);
    void setSearchPaths(const std::vector<std::string>& paths);
    // Each entry ends with '/'.
    const std::vector<std::string>& getSearchPaths() const { return _searchPaths; }

    // The first existing file for name, or "" when there is none.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    bool isAbsolutePath(const std::string& path) const;

    // All bytes of the file (resolved as above); empty when missing or unreadable.
    std::vector<uint8_t> getDataFromFile(const std::string& name) const;
    // false when missing or unreadable (out is then empty).
    bool getDataFromFile(const std::string& name, std::vector<uint8_t>& out) const;
    std::string getStringFromFile(const std::string& name) const;

    // A per-user folder for saved data, ending with '/', created on first call:
    // $GRAVEL_HAVOC_DATA_DIR if set, else $XDG_DATA_HOME/gravel-havoc/, else
    // ~/.local/share/gravel-havoc/. "" when it cannot be created (logged once).
    std::string getWritablePath();
    // Overrides the folder (tests); "" returns to the environment's choice.
    void setWritablePath(const std::string& path);

    // Creates the folder and its parents; true when it exists afterwards.
    bool createDirectory(const std::string& path) const;

    // Back to no search paths and the environment's writable folder.
    void reset();

private:
    std::vector<std::string> _searchPaths;
    std::string _writablePath;
    std::string _writableOverride;
    std::string _failedWritable;  // reported once
};

}  // namespace engine
