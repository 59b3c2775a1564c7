// The host's first call into the library: keep its virtual machine for the
// bridge and tell it which JNI version the library speaks.
#include "JavaBridge.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    JavaBridge::setJavaVM(vm);
    return JNI_VERSION_1_4;
}
