#pragma once

#include <string>

#include "engine/base/Value.h"

namespace sk {

// The small JSON files the services keep their records in, in the writable folder. Each is
// rewritten whole and durably whenever its records change, so it holds either the old or the
// new records, never a mix.
class RecordFile {
public:
    // fileName inside the writable folder; "" when there is none (the records then live in
    // memory only).
    static std::string pathFor(const char* fileName);

    // The JSON object stored at path into out. A missing file, or no path, reads as an empty
    // object; so does something that is not a regular file or cannot be read, with one log
    // line, left where it is. False when the file is there but is not a JSON object, or is
    // larger than any records (engine::kSmallFileCap): out is then empty and the caller says
    // so and keeps the file aside before starting afresh. Each service reads its
    // file once when it starts, so this is also where the temporary of a write that was killed
    // before it finished is removed.
    static bool read(const std::string& path, engine::ValueMap& out);
    // The same for the text of such a file: false when it is not a JSON object.
    static bool parse(const std::string& text, engine::ValueMap& out);

    // False when the file was not replaced; the old contents are then untouched. One log line
    // names the file and the step, for the first of a run of failures of that file.
    static bool write(const std::string& path, const std::string& bytes);

    // Moves a damaged file out of the way, to a name of its own that never replaces an
    // earlier damaged file, so that a fresh start never overwrites what might still be
    // rescued. Returns the new name; empty (with one log line) when it could not be moved.
    static std::string keepAside(const std::string& path);
    // What a service does with a file read() refused: keeps it aside and says so in one line,
    // "<what> in <path> <is> damaged; kept as <name>, starting afresh".
    static void startAfresh(const std::string& path, const char* what, const char* is = "is");

    // Appends text as a quoted JSON string.
    static void appendString(std::string& out, const std::string& text);
};

}  // namespace sk
