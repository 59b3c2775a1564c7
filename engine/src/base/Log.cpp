/*
 * Formats each message into a fixed buffer and hands it to the sink, or to stderr when none is
 * set. Text beyond 2047 bytes is cut off.
 */
#include "engine/Log.h"

#include <cstdarg>
#include <cstdio>

namespace engine {

namespace {
LogSink currentSink = nullptr;
}

void setLogSink(LogSink sink) {
    currentSink = sink;
}

void log(const char* tag, const char* format, ...) {
    char line[2048];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    if (currentSink) {
        currentSink(tag, line);
        return;
    }
    std::fprintf(stderr, "%s: %s\n", tag, line);
}

} // namespace engine
