// The --script parser: any text is either refused with a reason or gives a script, which is
// empty only for the empty text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "InputScript.h"
#include "engine/base/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogSink([](const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    host::InputScript script;
    std::string error;
    const bool parsed = host::InputScript::parse(text, script, error);
    if (parsed != error.empty()) __builtin_trap();
    if (!parsed) return 0;
    if (script.empty() != text.empty()) __builtin_trap();
    return 0;
}
