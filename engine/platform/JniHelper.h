#pragma once

#include <functional>

#if defined(ENGINE_HAS_JNI)
#include <jni.h>
#else
// Without a JDK the helper still compiles, with opaque stand-ins for the JNI types; every lookup
// then fails.
struct _JNIEnv;
struct _JavaVM;
class _jobject;
class _jclass;
struct _jmethodID;
using JNIEnv = _JNIEnv;
using JavaVM = _JavaVM;
using jobject = _jobject*;
using jclass = _jclass*;
using jmethodID = _jmethodID*;
#endif

namespace engine {

// The result of a method lookup. classID is a local reference owned by the caller: delete it
// with env->DeleteLocalRef(info.classID) when done (it is only valid on env's thread).
struct JniMethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;
    jmethodID methodID = nullptr;
};

// Access to the Java VM the app runs in. Safe to call from any thread.
class JniHelper {
public:
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();

    // A host that starts its VM only once a call needs it (an ad, a dialog, a web page) hands
    // over how to start it; the starter is run at most once, and hands its VM to setJavaVM.
    static void setJavaVMStarter(std::function<void()> starter);
    // The running VM; when there is none, the starter (if any, and not run before) is run now.
    // Null when no VM runs afterwards.
    static JavaVM* requireJavaVM();
    // What may wait for the VM (the ad networks' set-up at start-up): run now when a VM runs,
    // else kept, in order, for the moment requireJavaVM starts one; dropped when no VM can come.
    static void whenJavaVMRuns(std::function<void()> call);

    // The calling thread's JNI environment. A thread that is not yet known to the VM is attached
    // (and detached again when it ends). Null when there is no VM.
    static JNIEnv* getEnv();

    // Looks up a static method, className in slash form ("com/example/Helper"). On failure returns
    // false, writes one log line and leaves no Java exception pending.
    static bool getStaticMethodInfo(JniMethodInfo& info, const char* className,
                                    const char* methodName, const char* signature);
    // The same for an instance method.
    static bool getMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                              const char* signature);
};

}  // namespace engine
