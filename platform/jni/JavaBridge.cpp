#include "JavaBridge.h"

#include <atomic>

namespace {
// Written once at load time and read from whichever thread calls the bridge.
std::atomic<JavaVM*> storedVM{nullptr};
std::atomic<const char*> classPath{JavaBridge::defaultActivityClassPath};
} // namespace

void JavaBridge::setJavaVM(JavaVM* vm) {
    storedVM = vm;
}
JavaVM* JavaBridge::getJavaVM() {
    return storedVM;
}

const char* JavaBridge::activityClassPath() {
    return classPath;
}
void JavaBridge::setActivityClassPath(const char* path) {
    classPath = path ? path : defaultActivityClassPath;
}
