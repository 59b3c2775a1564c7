// The browser build of the bridge: links open in a new tab, a mail link in the
// browser's mail handler, and the end of the application is the browser's Back
// (the page decides: leave the page, as Back does, or nothing when it was the
// first page of the tab). The two test calls log what the host did.
#include "PlatformBridge.h"

#include "engine/Log.h"

#include <cmath>
#include <emscripten.h>
#include <limits>
#include <string>

namespace {

constexpr const char* logTag = "JNIHelper";

// The store's page of the game: in a browser there is no store, so the link
// shows the project's page instead.
constexpr const char* storePrefix = "market://";

// 1 when the browser opened the tab, -1 when it refused (a blocked pop-up).
EM_JS(int, pageOpenLink, (const char* url),
      { return Module.lexoraPage.openLink(UTF8ToString(url)) ? 1 : -1; });
EM_JS(void, pageLeave, (), { Module.lexoraPage.leave(); });
// A download of the text under that name, through a link the page clicks at once.
// clang-format off
EM_JS(void, pageDownload, (const char* name, const char* text), {
    var blob = new Blob([UTF8ToString(text)], {type: 'text/plain;charset=utf-8'});
    var link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = UTF8ToString(name);
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function() { URL.revokeObjectURL(link.href); }, 0);
});
// clang-format on

// How the last link went: the browser answers at once.
int lastLinkStatus = 1;

} // namespace

extern "C" {

void openURL(const char* url) {
    std::string link = url ? url : "";
    if (link.rfind(storePrefix, 0) == 0) link = LEXORA_PROJECT_PAGE;
    lastLinkStatus = pageOpenLink(link.c_str());
}

void openMail(const char* address) {
    lastLinkStatus = pageOpenLink((std::string("mailto:") + (address ? address : "")).c_str());
}

int offerDownload(const char* fileName, const char* text) {
    pageDownload(fileName ? fileName : "game.gcg", text ? text : "");
    return 1;
}

int linkOpenStatus() {
    return lastLinkStatus;
}

void exitApplication() {
    pageLeave();
}

void testVoidJNDI() {
    engine::log(logTag, "testVoidJNDI reached the browser host");
}

int testAdditionJNDI(float a, float b) {
    float sum = a + b;
    int result = 0;
    if (std::isnan(sum))
        result = 0;
    else if (sum >= float(std::numeric_limits<int>::max()))
        result = std::numeric_limits<int>::max();
    else if (sum <= float(std::numeric_limits<int>::min()))
        result = std::numeric_limits<int>::min();
    else
        result = int(sum);
    engine::log(logTag, "testAdditionJNDI(%g, %g) = %d on the browser host", a, b, result);
    return result;
}

} // extern "C"
