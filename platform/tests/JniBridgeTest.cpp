// The JNI bridge against a real Java virtual machine: the test starts one with
// the host classes on its class path, hands it over through JNI_OnLoad, and
// reads back what the Java side recorded.
#include "JavaBridge.h"
#include "PlatformBridge.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <jni.h>

#include <string>
#include <thread>
#include <vector>

// Bridge calls made from C++ are checked from two ends: the text the Java side recorded, fetched
// through takeCalls(), and the log lines caught by a sink. A test usually makes its calls, then
// compares both with exact expected text, so order and count matter as well as content. The stored
// virtual machine and the activity class path are process-wide state that some tests change.
// SetUp() therefore hands the machine over again and empties both records, and TearDown() puts the
// machine and the default path back.
extern "C" jint JNI_OnLoad(JavaVM* vm, void* reserved);

namespace {

// Kept outside the fixture because the sink is a plain function with no fixture object to write
// to.
std::vector<std::string> logLines;

void captureLine(const char* tag, const char* line) {
    logLines.push_back(std::string(tag) + ": " + line);
}

// One virtual machine per process: the invocation interface cannot create a
// second one after the first, even once destroyed.
JavaVM* startJavaVM() {
    // The initializer runs once per process, and a failed start is remembered too: later tests get
    // the same null and stop in SetUp() instead of trying again.
    static JavaVM* vm = [] {
        std::string classPath = std::string("-Djava.class.path=") + LEXORA_HOST_CLASSES;
        // The options point into classPath's characters, so that string has to live until
        // JNI_CreateJavaVM returns.
        JavaVMOption options[] = {
            {const_cast<char*>(classPath.c_str()), nullptr},
            // Turns misuse of the interface (a call with an exception pending,
            // a bad reference) into a report instead of silent corruption.
            {const_cast<char*>("-Xcheck:jni"), nullptr},
            // Leaves SIGINT, SIGTERM and SIGQUIT to the test runner.
            {const_cast<char*>("-Xrs"), nullptr},
        };
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = sizeof options / sizeof options[0];
        args.options = options;
        // An option the machine does not know makes the start fail, so the checks asked for above
        // cannot be dropped unnoticed.
        args.ignoreUnrecognized = JNI_FALSE;
        JavaVM* created = nullptr;
        JNIEnv* env = nullptr;
        // Creating the machine also attaches the calling thread, which is why GetEnv in SetUp()
        // succeeds without an attach.
        jint status = JNI_CreateJavaVM(&created, reinterpret_cast<void**>(&env), &args);
        return status == JNI_OK ? created : nullptr;
    }();
    return vm;
}

struct JniBridge : ::testing::Test {
    JavaVM* vm = startJavaVM();
    JNIEnv* env = nullptr;

    void SetUp() override {
        ASSERT_NE(vm, nullptr) << "the Java virtual machine did not start";
        ASSERT_EQ(vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4), JNI_OK);
        // The expected number is JNI version 1.4 written out: major 1 in the upper 16 bits, minor
        // 4 in the lower.
        ASSERT_EQ(JNI_OnLoad(vm, nullptr), 0x00010004);
        // Needs env from the step above; the result is thrown away so that calls left by an
        // earlier test are not counted in this one.
        takeCalls();
        logLines.clear();
        engine::setLogSink(captureLine);
    }
    void TearDown() override {
        engine::setLogSink(nullptr);
        JavaBridge::setActivityClassPath(nullptr);
        // Runs even when a failed ASSERT leaves a test before its own restoring line.
        JavaBridge::setJavaVM(vm);
    }

    // What the Java side recorded since the last look, one call per line.
    std::string takeCalls() {
        // Names the class directly and uses the fixture's env, so the record stays readable while
        // the bridge has no machine or points at another class.
        jclass host = env->FindClass("org/lexora/app/LexoraActivity");
        if (host == nullptr) {
            env->ExceptionClear();
            ADD_FAILURE() << "the host class is not on the class path";
            return {};
        }
        jmethodID take = env->GetStaticMethodID(host, "takeCalls", "()Ljava/lang/String;");
        auto text = static_cast<jstring>(env->CallStaticObjectMethod(host, take));
        if (env->ExceptionCheck() || text == nullptr) {
            env->ExceptionClear();
            ADD_FAILURE() << "takeCalls failed";
            env->DeleteLocalRef(host);
            return {};
        }
        const char* chars = env->GetStringUTFChars(text, nullptr);
        std::string calls = chars;
        env->ReleaseStringUTFChars(text, chars);
        env->DeleteLocalRef(text);
        env->DeleteLocalRef(host);
        return calls;
    }
};

TEST_F(JniBridge, EachFunctionReachesItsJavaMethod) {
    openURL("https://example.org/lexora?from=help&lang=fr");
    openMail("contact@lexora.example");
    exitApplication();
    testVoidJNDI();
    EXPECT_EQ(testAdditionJNDI(12, 8), 20);
    EXPECT_EQ(testAdditionJNDI(-2.5f, 0.25f), -2); // the Java side truncates its float sum
    EXPECT_EQ(takeCalls(), "openURL(\"https://example.org/lexora?from=help&lang=fr\")\n"
                           "openMail(\"contact@lexora.example\")\n"
                           "exitApplication()\n"
                           "testVoidJNDI()\n"
                           "testAdditionJNDI(12.0, 8.0)\n"
                           "testAdditionJNDI(-2.5, 0.25)\n");
    // The message is evaluated only on failure, so front() is never called on an empty vector.
    EXPECT_TRUE(logLines.empty()) << logLines.front();
    EXPECT_FALSE(env->ExceptionCheck());
}

TEST_F(JniBridge, TextsArriveIntactIncludingTheEmptyOne) {
    openURL("");
    openMail("équipe@lexora.example");
    // A null pointer is turned into an empty text before the Java call, so the first and third
    // records are the same.
    openURL(nullptr);
    EXPECT_EQ(takeCalls(), "openURL(\"\")\nopenMail(\"équipe@lexora.example\")\nopenURL(\"\")\n");
    EXPECT_TRUE(logLines.empty());
}

TEST_F(JniBridge, WithoutAVirtualMachineACallLogsOneLineAndDoesNothing) {
    JavaBridge::setJavaVM(nullptr);
    openURL("https://example.org/");
    EXPECT_EQ(testAdditionJNDI(12, 8), 0);
    // ASSERT rather than EXPECT, because the next lines index both entries.
    ASSERT_EQ(logLines.size(), 2u);
    EXPECT_EQ(logLines[0], "JNIHelper: Failed to get the environment: no Java virtual machine is stored");
    EXPECT_EQ(logLines[1], logLines[0]);
    JavaBridge::setJavaVM(vm);
    EXPECT_EQ(takeCalls(), "");
}

TEST_F(JniBridge, AHostWithoutTheMethodGivesZeroAndTheNextCallStillWorks) {
    // The bridge keeps this pointer without copying the text; a string literal lives long enough.
    JavaBridge::setActivityClassPath("org/lexora/app/PartialActivity");
    EXPECT_EQ(testAdditionJNDI(12, 8), 0);
    EXPECT_EQ(logLines,
              std::vector<std::string>{"JNIHelper: Failed to find static method id of testAdditionJNDI"});
    EXPECT_FALSE(env->ExceptionCheck()) << "the failed look-up left its NoSuchMethodError pending";
    testVoidJNDI();
    EXPECT_EQ(takeCalls(), "PartialActivity.testVoidJNDI()\n");
}

TEST_F(JniBridge, AMissingClassIsLoggedAndTheNextCallStillWorks) {
    JavaBridge::setActivityClassPath("org/lexora/app/NoSuchActivity");
    exitApplication();
    EXPECT_EQ(logLines,
              std::vector<std::string>{"JNIHelper: Failed to find class of org/lexora/app/NoSuchActivity"});
    EXPECT_FALSE(env->ExceptionCheck()) << "the failed look-up left its NoClassDefFoundError pending";
    JavaBridge::setActivityClassPath(nullptr);
    exitApplication();
    EXPECT_EQ(takeCalls(), "exitApplication()\n");
}

TEST_F(JniBridge, AnExceptionThrownByTheHostIsDroppedAfterALogLine) {
    JavaBridge::setActivityClassPath("org/lexora/app/PartialActivity");
    openURL("https://example.org/");
    EXPECT_EQ(logLines, std::vector<std::string>{"JNIHelper: Java method openURL threw an exception"});
    EXPECT_FALSE(env->ExceptionCheck());
    openMail("contact@lexora.example");
    // The openURL that threw left no entry in the record, so openMail stands alone.
    EXPECT_EQ(takeCalls(), "PartialActivity.openMail(\"contact@lexora.example\")\n");
}

TEST_F(JniBridge, AThreadUnknownToTheMachineIsAttachedAndStaysAttached) {
    // Starts as an error so that an early return from the thread fails the check below.
    jint statusAfterCall = JNI_ERR;
    int sum = 0;
    std::thread caller([&] {
        JNIEnv* before = nullptr;
        if (vm->GetEnv(reinterpret_cast<void**>(&before), JNI_VERSION_1_4) != JNI_EDETACHED) return;
        openURL("https://example.org/from-a-thread");
        // The first call attached this thread, so this one gets its environment straight from
        // GetEnv.
        sum = testAdditionJNDI(1, 2);
        JNIEnv* after = nullptr;
        statusAfterCall = vm->GetEnv(reinterpret_cast<void**>(&after), JNI_VERSION_1_4);
        // The bridge leaves it attached; the test detaches it so the machine
        // does not keep an entry for a thread that has ended.
        if (statusAfterCall == JNI_OK) vm->DetachCurrentThread();
    });
    // Joining first makes the thread's writes to sum, statusAfterCall and logLines readable here
    // without a lock.
    caller.join();
    EXPECT_EQ(statusAfterCall, JNI_OK);
    EXPECT_EQ(sum, 3);
    EXPECT_EQ(takeCalls(), "openURL(\"https://example.org/from-a-thread\")\ntestAdditionJNDI(1.0, 2.0)\n");
    EXPECT_TRUE(logLines.empty());
}

} // namespace
