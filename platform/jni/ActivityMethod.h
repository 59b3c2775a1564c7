// One static method of the host's activity class, looked up for a single call.
// Nothing is cached between calls: every call looks the environment, the class
// and the method up again, so a bridge call works from any thread at any time.
#pragma once

#include <jni.h>

struct ActivityMethod {
    JNIEnv* env = nullptr;          // the calling thread's Java environment
    jclass activityClass = nullptr; // local reference; the caller deletes it
    jmethodID methodId = nullptr;   // the static method
};

// The calling thread's environment, attaching the thread if the virtual machine
// does not know it yet (it then stays attached); null after a logged failure.
JNIEnv* acquireJniEnv();

// A local reference to the activity class, or null after a logged failure.
jclass findActivityClass(JNIEnv* env);

// Fills `method` for the named static method; false after a logged failure, in
// which case no local reference is left behind and no exception is pending.
bool lookUpStaticMethod(ActivityMethod& method, const char* methodName, const char* signature);

// Every log line of the bridge carries this tag.
inline constexpr const char* jniLogTag = "JNIHelper";
