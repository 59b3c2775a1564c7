#include "ActivityMethod.h"

#include "JavaBridge.h"
#include "engine/Log.h"

namespace {

jint attachThread(JavaVM* vm, JNIEnv** env) {
#ifdef __ANDROID__
    return vm->AttachCurrentThread(env, nullptr);
#else
    return vm->AttachCurrentThread(reinterpret_cast<void**>(env), nullptr);
#endif
}

// A failed look-up leaves a Java exception pending; any further JNI call on this
// thread with it pending is undefined, so it is dropped here.
void dropPendingException(JNIEnv* env) {
    if (env->ExceptionCheck()) env->ExceptionClear();
}

} // namespace

JNIEnv* acquireJniEnv() {
    JavaVM* vm = JavaBridge::getJavaVM();
    if (vm == nullptr) {
        engine::log(jniLogTag, "Failed to get the environment: no Java virtual machine is stored");
        return nullptr;
    }
    JNIEnv* env = nullptr;
    switch (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4)) {
    case JNI_OK:
        return env;
    case JNI_EDETACHED:
        if (attachThread(vm, &env) == JNI_OK) return env;
        engine::log(jniLogTag, "Failed to get the environment using AttachCurrentThread()");
        return nullptr;
    case JNI_EVERSION:
        engine::log(jniLogTag, "JNI interface version 1.4 not supported");
        [[fallthrough]];
    default:
        engine::log(jniLogTag, "Failed to get the environment using GetEnv()");
        return nullptr;
    }
}

jclass findActivityClass(JNIEnv* env) {
    const char* path = JavaBridge::activityClassPath();
    jclass activityClass = env->FindClass(path);
    if (activityClass == nullptr) {
        dropPendingException(env);
        engine::log(jniLogTag, "Failed to find class of %s", path);
    }
    return activityClass;
}

bool lookUpStaticMethod(ActivityMethod& method, const char* methodName, const char* signature) {
    JNIEnv* env = acquireJniEnv();
    if (env == nullptr) return false;
    jclass activityClass = findActivityClass(env);
    if (activityClass == nullptr) return false;
    jmethodID methodId = env->GetStaticMethodID(activityClass, methodName, signature);
    if (methodId == nullptr) {
        dropPendingException(env);
        // A thread attached by the bridge has no Java frame to free its local
        // references, so every one is released by hand.
        env->DeleteLocalRef(activityClass);
        engine::log(jniLogTag, "Failed to find static method id of %s", methodName);
        return false;
    }
    method.env = env;
    method.activityClass = activityClass;
    method.methodId = methodId;
    return true;
}
