// The platform log: printf-style lines with a tag, one per call, on stderr.
#pragma once

namespace engine {

void log(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Tests silence the log or capture it; nullptr restores stderr.
using LogSink = void (*)(const char* tag, const char* line);
void setLogSink(LogSink sink);

} // namespace engine
