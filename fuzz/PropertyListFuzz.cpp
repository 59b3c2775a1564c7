// The property list reader (the string table, the atlas frame lists): any bytes
// parse or are refused with a reason, and what parses can be walked.
#include "FuzzTarget.h"

#include "engine/Assert.h"
#include "engine/PropertyList.h"

#include <string>

namespace {

size_t visit(const engine::PropertyList& p) {
    size_t n = 1;
    p.string();
    p.integer();
    p.real();
    p.boolean();
    for (const engine::PropertyList& item : p.array())
        n += visit(item);
    for (const auto& [key, value] : p.entries()) {
        LEXORA_ASSERT(p.find(key) != nullptr);
        n += visit(value);
    }
    return n;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    std::optional<engine::PropertyList> list =
        engine::PropertyList::parse(std::string(reinterpret_cast<const char*>(data), size), &error);
    if (list)
        visit(*list);
    else
        LEXORA_ASSERT(!error.empty());
    return 0;
}
