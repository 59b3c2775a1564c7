// Where the bridge finds the host: the Java virtual machine handed over when the
// library was loaded, and the path of the activity class whose static methods
// provide the services.
#pragma once

#include <jni.h>

class JavaBridge {
  public:
    // Stored by JNI_OnLoad; null until then.
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();

    // The activity class, "org/lexora/app/LexoraActivity" unless a test points
    // the bridge at a different host class.
    static const char* activityClassPath();
    static void setActivityClassPath(const char* path);
    static constexpr const char* defaultActivityClassPath = "org/lexora/app/LexoraActivity";
};
