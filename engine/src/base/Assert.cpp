/*
 * Prints the failed expression and its place to stderr, flushes, then aborts, so it never returns.
 */
#include "engine/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

void assertionFailed(const char* file, int line, const char* function, const char* expression) {
    std::fprintf(stderr, "%s:%d: %s: Assertion `%s' failed.\n", file, line, function, expression);
    std::fflush(stderr);
    std::abort();
}

} // namespace engine
