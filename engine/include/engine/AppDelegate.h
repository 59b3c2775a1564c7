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
    // locale of the environment (LC_ALL, LC_MESSAGES, LANG); "en" when none is set.
    static std::string deviceLanguageCode();
};

} // namespace engine
