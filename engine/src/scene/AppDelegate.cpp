#include "engine/AppDelegate.h"

#include "engine/Assert.h"
#include "engine/Log.h"
#include "engine/View.h"

#include <algorithm>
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

AppDelegate::~AppDelegate() {
    instance = nullptr;
}

AppDelegate* AppDelegate::shared() {
    return instance;
}

int AppDelegate::run() {
    View* view = View::shared();
    if (!view) {
        log("AppDelegate", "no view to run on: no back end was started");
        return 1;
    }
    return view->runLoop(*this);
}

namespace {

// The language of a locale name or a LANGUAGE entry ("fr_FR.UTF-8" -> "fr"), or
// nothing for "C", "POSIX" and names that start with no language code.
std::string languageOf(const std::string& name) {
    if (name == "POSIX") return {};
    std::string code;
    for (char c : name) {
        if (!std::isalpha(static_cast<unsigned char>(c)) || code.size() == 3) break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return code.size() < 2 ? std::string() : code.substr(0, 2);
}

} // namespace

std::string AppDelegate::deviceLanguageCode() {
    // The locale of messages is the first of these that is set, as in the C library.
    std::string locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) {
            locale = value;
            break;
        }
    }
    // Under the "C" locale (or none) messages are untranslated and LANGUAGE is
    // not consulted; otherwise its list of preferences, separated by ':', comes
    // first.
    const std::string language = languageOf(locale);
    if (language.empty()) return "en";
    if (const char* list = std::getenv("LANGUAGE")) {
        std::string preferences = list;
        size_t start = 0;
        while (start <= preferences.size()) {
            size_t end = std::min(preferences.find(':', start), preferences.size());
            std::string preferred = languageOf(preferences.substr(start, end - start));
            if (!preferred.empty()) return preferred;
            start = end + 1;
        }
    }
    return language;
}

} // namespace engine
