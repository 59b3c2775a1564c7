// Always-on invariant checks. Unlike the standard assert, these stay in release
// builds: a broken invariant in a game means corrupted state, so we stop and say
// exactly where, in the form
//   <file>:<line>: <function signature>: Assertion `<expression>' failed.
#pragma once

namespace engine {
[[noreturn]] void assertionFailed(const char* file, int line, const char* function, const char* expression);
}

#define LEXORA_ASSERT(expr)                                                                                  \
    ((expr) ? static_cast<void>(0)                                                                           \
            : ::engine::assertionFailed(__FILE__, __LINE__, __PRETTY_FUNCTION__, #expr))
