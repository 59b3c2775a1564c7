// The desktop build of the bridge: links go to the desktop's opener, the end of
// the application is the run loop's exit request, and the two test calls log
// what the host's side would have done.
#include "PlatformBridge.h"

#include "DesktopOpener.h"
#include "engine/Application.h"
#include "engine/Log.h"

#include <cmath>
#include <limits>
#include <string>

namespace {

constexpr const char* logTag = "JNIHelper";

// The host computes the sum as a Java int would: NaN gives 0 and sums beyond
// the int range stop at its ends (a plain C++ conversion would be undefined).
int javaIntOf(float value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= static_cast<float>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

} // namespace

extern "C" {

void openURL(const char* url) {
    DesktopOpener::open(url ? url : "");
}

void openMail(const char* address) {
    DesktopOpener::open(std::string("mailto:") + (address ? address : ""));
}

int offerDownload(const char*, const char*) {
    return 0;
}

int linkOpenStatus() {
    switch (DesktopOpener::lastOutcome()) {
    case DesktopOpener::Outcome::Pending:
        return 0;
    case DesktopOpener::Outcome::Failed:
        return -1;
    case DesktopOpener::Outcome::Opened:
        break;
    }
    return 1;
}

void exitApplication() {
    engine::requestExit();
}

void testVoidJNDI() {
    engine::log(logTag, "testVoidJNDI reached the desktop host");
}

int testAdditionJNDI(float a, float b) {
    int sum = javaIntOf(a + b);
    engine::log(logTag, "testAdditionJNDI(%g, %g) = %d on the desktop host", a, b, sum);
    return sum;
}

} // extern "C"
