// The key-value store's file parser: any bytes are either refused or give entries that write
// back and read again unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/io/UserDefault.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    engine::UserDefault::Entries entries;
    if (!engine::UserDefault::decode(bytes, entries)) return 0;
    engine::UserDefault::Entries again;
    if (!engine::UserDefault::decode(engine::UserDefault::encode(entries), again)) std::abort();
    if (again.size() != entries.size()) std::abort();
    for (const auto& kv : entries) {
        auto it = again.find(kv.first);
        if (it == again.end() || it->second.kind != kv.second.kind ||
            it->second.text != kv.second.text) {
            std::abort();
        }
    }
    return 0;
}
