#include "engine/AppDelegate.h"

#include "engine/Assert.h"
#include "engine/Log.h"
#include "engine/View.h"

#include <cctype>
#include <cstdlib>

namespace engine {

namespace {
AppDelegate* instance = nullptr;
}

AppDelegate::AppDelegate() {
    LEXORA_ASSERT(instance == nullptr);
    instance = this;
}

AppDelegate::~AppDelegate() { instance = nullptr; }

AppDelegate* AppDelegate::shared() { return instance; }

int AppDelegate::run() {
    View* view = View::shared();
    if (!view) {
        log("AppDelegate", "no view to run on: no back end was started");
        return 1;
    }
    return view->runLoop(*this);
}

std::string AppDelegate::deviceLanguageCode() {
    // The first of these that is set names the messages' locale, as in the C library.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        std::string code;
        for (const char* c = value; *c && std::isalpha(static_cast<unsigned char>(*c)) && code.size() < 3; ++c)
            code += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
        // "C" and "POSIX" name no language.
        if (code.size() < 2 || std::string(value) == "POSIX") return "en";
        return code.substr(0, 2);
    }
    return "en";
}

} // namespace engine
