// The application object the game derives its delegate from: the launch,
// background and foreground handlers, one instance per process.
#pragma once

#include <string>

namespace engine {

class AppDelegate {
  public:
    AppDelegate();
    virtual ~AppDelegate();
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // Starts the shared view's run loop, which calls the launch handler.
    int run();
    static AppDelegate* shared();

    // The device's language as a two-letter code ("fr", "en"): on the desktop the
    // first entry of LANGUAGE, else the locale of messages (LC_ALL, LC_MESSAGES,
    // LANG, the first set); "en" under the "C" locale, where LANGUAGE is ignored.
    static std::string deviceLanguageCode();
};

} // namespace engine
