// The device language and the notification centre.
#include "engine/AppDelegate.h"
#include "engine/NotificationCenter.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

using engine::AppDelegate;
using engine::NotificationCenter;

TEST(Services, TheDeviceLanguageIsTheLocalesTwoLetterCode) {
    struct Case {
        const char *language, *all, *messages, *lang, *code;
    };
    // The third row has LC_ALL, LC_MESSAGES and LANG all set and expects "de", so LC_ALL outranks
    // the other two; the row above it puts LC_MESSAGES before LANG.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, "fr_FR.UTF-8", "fr"},
        {nullptr, nullptr, "en_GB", "fr_FR.UTF-8", "en"},
        {nullptr, "de_DE", "en_GB", "fr_FR", "de"},
        {nullptr, "", "", "fr", "fr"},
        {nullptr, nullptr, nullptr, "C", "en"},
        {nullptr, nullptr, nullptr, "POSIX", "en"},
        {nullptr, nullptr, nullptr, nullptr, "en"},
        {nullptr, nullptr, nullptr, "FR_ca", "fr"},
        // LANGUAGE comes first, its first usable entry...
        {"fr_CA:en", nullptr, nullptr, "en_US.UTF-8", "fr"},
        {":C:fr", "en_GB", nullptr, nullptr, "fr"},
        {"", nullptr, nullptr, "fr_FR", "fr"},
        // ...but not under the C locale, where messages are not translated.
        {"fr", nullptr, nullptr, "C", "en"},
        {"fr", nullptr, nullptr, nullptr, "en"},
    };
    // A null removes the variable, while "" sets it to an empty value, so the table can tell the
    // two apart. With LC_ALL and LC_MESSAGES set but empty, LANG still decides.
    auto put = [](const char* name, const char* value) {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    };
    // The environment belongs to the whole process, so each pass writes all four variables; one
    // left over from the row before could decide this one.
    for (const auto& c : cases) {
        put("LANGUAGE", c.language);
        put("LC_ALL", c.all);
        put("LC_MESSAGES", c.messages);
        put("LANG", c.lang);
        EXPECT_EQ(AppDelegate::deviceLanguageCode(), c.code)
            << (c.language ? c.language : "-") << " " << (c.lang ? c.lang : "(none)");
    }
    unsetenv("LANGUAGE");
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    unsetenv("LANG");
}

TEST(Services, NoticesReachTheObserversOfTheirNameUntilTheyLeave) {
    auto& centre = NotificationCenter::shared();
    int a = 0, b = 0, other = 0;
    // This handler has to run before b's for b to stay at 0, so the test also relies on delivery
    // in the order of registration.
    centre.addObserver(&a, "event_come_to_foreground", [&] {
        ++a;
        // An observer may leave while the notice is being delivered.
        centre.removeObserver(&b, "event_come_to_foreground");
    });
    centre.addObserver(&b, "event_come_to_foreground", [&] { ++b; });
    centre.addObserver(&other, "something_else", [&] { ++other; });
    centre.post("event_come_to_foreground");
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(other, 0);
    // The handlers refer to local variables and the centre is shared, so none of them may stay
    // registered once the test returns.
    centre.removeAllObservers(&a);
    centre.post("event_come_to_foreground");
    EXPECT_EQ(a, 1);
    centre.post("something_else");
    EXPECT_EQ(other, 1);
    centre.removeAllObservers(&other);

    // An observer that leaves between notices lets go of its handler at once.
    auto held = std::make_shared<int>(0);
    // The handler holds its own copy of the pointer, which makes two owners with the local one;
    // the count falls to 1 only when the centre destroys the handler.
    centre.addObserver(held.get(), "event_come_to_foreground", [held] { ++*held; });
    EXPECT_EQ(held.use_count(), 2);
    centre.removeObserver(held.get(), "event_come_to_foreground");
    EXPECT_EQ(held.use_count(), 1);
}
