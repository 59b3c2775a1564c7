// The desktop bridge with a stand-in opener that records its argument vector.
// The test process makes itself a child subreaper, so the detached opener is
// handed to it when its parent exits; the test can then wait for the opener to
// finish instead of guessing how long it takes.
#include "PlatformBridge.h"
#include "engine/Application.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> logLines;

void captureLine(const char* tag, const char* line) {
    logLines.push_back(std::string(tag) + ": " + line);
}

struct DesktopBridge : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("lexora-opener-" + std::to_string(::getpid()));
    fs::path record = dir / "argv";

    void SetUp() override {
        fs::create_directories(dir);
        ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
        setenv("LEXORA_OPENER", LEXORA_RECORD_ARGS, 1);
        setenv("LEXORA_RECORD", record.c_str(), 1);
        logLines.clear();
        engine::setLogSink(captureLine);
    }
    void TearDown() override {
        engine::setLogSink(nullptr);
        unsetenv("LEXORA_OPENER");
        unsetenv("LEXORA_RECORD");
        fs::remove_all(dir);
    }

    // Waits for every process the bridge left behind; each one must be an
    // opener that ran to a clean end.
    int reapOpeners() {
        int reaped = 0;
        int status = 0;
        while (::waitpid(-1, &status, 0) > 0) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
            ++reaped;
        }
        EXPECT_EQ(errno, ECHILD);
        return reaped;
    }

    // The arguments the opener received, program name excluded.
    std::vector<std::string> recordedArguments() {
        std::ifstream in(record, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<std::string> arguments;
        std::size_t start = 0;
        for (std::size_t end; (end = bytes.find('\0', start)) != std::string::npos; start = end + 1)
            arguments.push_back(bytes.substr(start, end - start));
        return arguments;
    }
};

TEST_F(DesktopBridge, TheLinkReachesTheOpenerAsOneLiteralArgument) {
    std::string trap = (dir / "trapped").string();
    struct Case {
        std::function<void(const char*)> call;
        std::string text;
        std::string expected;
    } cases[] = {
        {openURL, "https://example.org/lexora?from=help&lang=fr",
         "https://example.org/lexora?from=help&lang=fr"},
        {openURL, "https://x.example/; touch " + trap, "https://x.example/; touch " + trap},
        {openURL, "a b\t'c' \"d\" $(touch " + trap + ") `touch " + trap + "` | > " + trap,
         "a b\t'c' \"d\" $(touch " + trap + ") `touch " + trap + "` | > " + trap},
        {openMail, "contact@lexora.example", "mailto:contact@lexora.example"},
        {openMail, "x@y.example; touch " + trap, "mailto:x@y.example; touch " + trap},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        fs::remove(record);
        c.call(c.text.c_str());
        // The bridge has already reaped the intermediate process, so the only
        // process left is the opener, adopted by this test.
        EXPECT_EQ(reapOpeners(), 1);
        EXPECT_EQ(recordedArguments(), std::vector<std::string>{c.expected});
        EXPECT_FALSE(fs::exists(trap)) << "a shell interpreted the link";
    }
    EXPECT_TRUE(logLines.empty());
}

TEST_F(DesktopBridge, ALinkThatCannotBeOpenedIsLoggedAndStartsNothing) {
    struct Case {
        const char* opener;
        const char* link;
        const char* line;
    } cases[] = {
        {"/nonexistent/opener", "https://example.org/",
         "JNIHelper: Cannot open https://example.org/: the opener /nonexistent/opener was not found"},
        {"no-such-opener-on-the-path", "https://example.org/",
         "JNIHelper: Cannot open https://example.org/: the opener no-such-opener-on-the-path was not found"},
        {LEXORA_RECORD_ARGS, "", "JNIHelper: No link to open"},
        {LEXORA_RECORD_ARGS, "--help", "JNIHelper: Refused to open a link that starts with '-': --help"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        logLines.clear();
        setenv("LEXORA_OPENER", c.opener, 1);
        openURL(c.link);
        EXPECT_EQ(logLines, std::vector<std::string>{c.line});
        EXPECT_EQ(reapOpeners(), 0);
    }
    EXPECT_FALSE(fs::exists(record));
}

// The opener's exit status comes back without the game waiting for it: not known
// while it runs, then opened or failed; a link refused at once is failed at once.
TEST_F(DesktopBridge, TheOpenersExitStatusSaysWhetherTheLinkOpened) {
    for (auto [opener, expected] : {std::pair{"/bin/true", 1}, std::pair{"/bin/false", -1}}) {
        SCOPED_TRACE(opener);
        setenv("LEXORA_OPENER", opener, 1);
        openURL("https://example.org/");
        // The watcher, adopted by this test, ends once the opener has ended and told its status.
        EXPECT_EQ(reapOpeners(), 1);
        EXPECT_EQ(linkOpenStatus(), expected);
        EXPECT_EQ(linkOpenStatus(), expected) << "asked again, the same answer";
    }
    setenv("LEXORA_OPENER", "/nonexistent/opener", 1);
    openMail("contact@lexora.example");
    EXPECT_EQ(linkOpenStatus(), -1);
    EXPECT_EQ(reapOpeners(), 0);
}

TEST_F(DesktopBridge, ExitApplicationAsksTheRunLoopToEnd) {
    engine::clearExitRequest();
    exitApplication();
    EXPECT_TRUE(engine::exitRequested());
    engine::clearExitRequest();
}

TEST_F(DesktopBridge, TheTestCallsLogAndAdd) {
    testVoidJNDI();
    EXPECT_EQ(testAdditionJNDI(12, 8), 20);
    EXPECT_EQ(testAdditionJNDI(-2.5f, 0.25f), -2);
    EXPECT_EQ(logLines, (std::vector<std::string>{
                            "JNIHelper: testVoidJNDI reached the desktop host",
                            "JNIHelper: testAdditionJNDI(12, 8) = 20 on the desktop host",
                            "JNIHelper: testAdditionJNDI(-2.5, 0.25) = -2 on the desktop host",
                        }));
}

} // namespace
