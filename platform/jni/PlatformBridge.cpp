// The JNI build of the bridge: each service is one static method of the host's
// activity class, looked up afresh for every call.
#include "PlatformBridge.h"

#include "ActivityMethod.h"
#include "engine/Log.h"

namespace {

// A Java method that throws would leave the exception pending on this thread
// and break its next JNI call, so it is logged and dropped here.
void finishCall(const ActivityMethod& method, const char* methodName) {
    if (method.env->ExceptionCheck()) {
        method.env->ExceptionClear();
        engine::log(jniLogTag, "Java method %s threw an exception", methodName);
    }
    method.env->DeleteLocalRef(method.activityClass);
}

void callWithText(const char* methodName, const char* text) {
    ActivityMethod method;
    if (!lookUpStaticMethod(method, methodName, "(Ljava/lang/String;)V")) return;
    jstring argument = method.env->NewStringUTF(text ? text : "");
    if (argument == nullptr) {
        // Out of Java heap: the call cannot be made.
        method.env->ExceptionClear();
        engine::log(jniLogTag, "Failed to make a Java string for %s", methodName);
    } else {
        method.env->CallStaticVoidMethod(method.activityClass, method.methodId, argument);
        method.env->DeleteLocalRef(argument);
    }
    finishCall(method, methodName);
}

void callWithoutArgument(const char* methodName) {
    ActivityMethod method;
    if (!lookUpStaticMethod(method, methodName, "()V")) return;
    method.env->CallStaticVoidMethod(method.activityClass, method.methodId);
    finishCall(method, methodName);
}

} // namespace

extern "C" {

void openURL(const char* url) {
    callWithText("openURL", url);
}

void openMail(const char* address) {
    callWithText("openMail", address);
}

// The activity's methods return nothing: a link handed to it counts as opened.
int offerDownload(const char*, const char*) {
    return 0;
}

int linkOpenStatus() {
    return 1;
}

void exitApplication() {
    callWithoutArgument("exitApplication");
}

void testVoidJNDI() {
    callWithoutArgument("testVoidJNDI");
}

int testAdditionJNDI(float a, float b) {
    ActivityMethod method;
    if (!lookUpStaticMethod(method, "testAdditionJNDI", "(FF)I")) return 0;
    // The array form passes the two floats as floats; the variadic form would
    // promote them to double and rely on the virtual machine to narrow them back.
    jvalue arguments[2];
    arguments[0].f = a;
    arguments[1].f = b;
    jint result = method.env->CallStaticIntMethodA(method.activityClass, method.methodId, arguments);
    if (method.env->ExceptionCheck()) result = 0;
    finishCall(method, "testAdditionJNDI");
    return result;
}

} // extern "C"
