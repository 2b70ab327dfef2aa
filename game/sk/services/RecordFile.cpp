/*
 * Reads, checks and writes JSON record files, leaving the disk work to engine helpers. The result
 * of read steers the caller: true means go on with what is in out, even if that is nothing, and
 * false means the contents are damaged, so startAfresh has to run before the next save to move the
 * old file aside. appendString does the escaping that lets parse read a saved text back.
 */
#include "sk/services/RecordFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/io/DurableFile.h"
#include "engine/io/FileUtils.h"

namespace sk {

std::string RecordFile::pathFor(const char* fileName) {
    std::string folder = engine::FileUtils::getInstance()->getWritablePath();
    // An empty result tells callers there is nowhere to write; a bare file name would land in the
    // current directory. The name is appended directly, so the folder must end in a separator.
    return folder.empty() ? std::string() : folder + fileName;
}

bool RecordFile::read(const std::string& path, engine::ValueMap& out) {
    out.clear();
    if (path.empty()) return true;
    engine::removeLeftoverTemporary(path);
    std::string bytes;
    std::string why;
    switch (engine::readSmallFile(path, bytes, &why)) {
        case engine::SmallFile::Missing:
            return true;
        case engine::SmallFile::Unreadable:
            // Not ours to move (a FIFO, a device, a folder): it stays, and the records start
            // empty.
            engine::log("Could not read %s (%s); starting afresh", path.c_str(), why.c_str());
            return true;
        case engine::SmallFile::Oversized:
            // Handled like damaged contents, so the caller moves the file aside.
            return false;
        case engine::SmallFile::Read:
            break;
    }
    return parse(bytes, out);
}

bool RecordFile::parse(const std::string& text, engine::ValueMap& out) {
    out.clear();
    engine::Value root;
    // Valid JSON with another root, such as [1, 2], is refused too, since callers look entries up
    // by name.
    if (!engine::parseJson(text, root) || root.getType() != engine::Value::Type::MAP) return false;
    out = std::move(root.asValueMap());
    return true;
}

bool RecordFile::write(const std::string& path, const std::string& bytes) {
    // Files whose last write failed: a folder that refuses one save refuses the next ones too,
    // and a service saves at every change, so one line says it until a save goes through.
    static std::set<std::string> failing;
    std::string whyNot;
    if (engine::writeFileDurably(path, bytes, &whyNot)) {
        failing.erase(path);
        return true;
    }
    if (failing.insert(path).second) {
        engine::log("Could not save %s (%s)", path.c_str(), whyNot.c_str());
    }
    return false;
}

std::string RecordFile::keepAside(const std::string& path) {
    std::string aside = engine::keepFileAside(path);
    if (aside.empty()) {
        // errno belongs to the failed move, so put no other call between the two.
        engine::log("Could not move the damaged file %s aside: %s", path.c_str(),
                    std::strerror(errno));
    }
    return aside;
}

void RecordFile::startAfresh(const std::string& path, const char* what, const char* is) {
    const std::string aside = keepAside(path);
    if (aside.empty()) {
        engine::log("%s in %s %s damaged; starting afresh", what, path.c_str(), is);
    } else {
        engine::log("%s in %s %s damaged; kept as %s, starting afresh", what, path.c_str(), is,
                    aside.c_str());
    }
}

void RecordFile::appendString(std::string& out, const std::string& text) {
    out += '"';
    // Unsigned, because as negative signed chars the UTF-8 bytes from 0x80 up would fall into the
    // control-character branch.
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    out += '"';
}

}  // namespace sk
