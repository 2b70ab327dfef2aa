/*
 * Keeps the process's Java VM pointer and gives each thread its JNI environment and method lookups
 * from it. The pointer is atomic and read without a lock; g_startLock guards the starter and the
 * queue of waiting calls. requireJavaVM runs the starter, which hands its VM to setJavaVM, then
 * runs what whenJavaVMRuns queued. Lookups go through getEnv, which attaches the calling thread
 * but does not start a VM, so where the start is put off requireJavaVM has to come first.
 */
#include "engine/platform/JniHelper.h"

#include <atomic>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/base/Log.h"

#if defined(ENGINE_HAS_JNI)
#include <pthread.h>
#endif

namespace engine {

namespace {
std::atomic<JavaVM*> g_vm{nullptr};

// The starter may call back into this class while it runs (the library's JNI_OnLoad).
std::recursive_mutex g_startLock;
std::function<void()> g_starter;
std::vector<std::function<void()>> g_waiting;
}  // namespace

void JniHelper::setJavaVM(JavaVM* vm) {
    g_vm.store(vm);
}

JavaVM* JniHelper::getJavaVM() {
    return g_vm.load();
}

void JniHelper::setJavaVMStarter(std::function<void()> starter) {
    std::lock_guard<std::recursive_mutex> lock(g_startLock);
    g_starter = std::move(starter);
    // With no starter left, requireJavaVM cannot bring up a VM for the queued calls, so they are
    // released here with whatever they captured.
    if (!g_starter) g_waiting.clear();
}

JavaVM* JniHelper::requireJavaVM() {
    if (JavaVM* vm = g_vm.load()) return vm;
    std::vector<std::function<void()>> waiting;
    {
        std::lock_guard<std::recursive_mutex> lock(g_startLock);
        // Looked at again under the lock: another thread may have started the VM since the first
        // load, and the starter must not run twice.
        if (!g_vm.load() && g_starter) {
            // Taken out first: a VM that failed to start is not tried again on every call.
            std::function<void()> starter = std::move(g_starter);
            g_starter = nullptr;
            starter();
        }
        // Swapped out under the lock but run after it is released, so a slow call does not hold up
        // other threads and no call runs twice.
        waiting.swap(g_waiting);
    }
    // Still no VM: the calls just swapped out are destroyed without being run.
    if (!g_vm.load()) return nullptr;
    for (auto& call : waiting) call();
    return g_vm.load();
}

void JniHelper::whenJavaVMRuns(std::function<void()> call) {
    if (!call) return;
    {
        std::lock_guard<std::recursive_mutex> lock(g_startLock);
        if (!g_vm.load()) {
            if (g_starter) g_waiting.push_back(std::move(call));
            return;
        }
    }
    call();
}

#if defined(ENGINE_HAS_JNI)

namespace {

pthread_key_t g_attachedKey;
pthread_once_t g_keyOnce = PTHREAD_ONCE_INIT;

// Runs when a thread we attached ends: a thread must leave the VM before it goes away.
void detachThread(void* vm) {
    if (vm) static_cast<JavaVM*>(vm)->DetachCurrentThread();
}

void makeKey() {
    pthread_key_create(&g_attachedKey, detachThread);
}

bool lookup(JniMethodInfo& info, const char* className, const char* methodName,
            const char* signature, bool isStatic) {
    info = JniMethodInfo();
    if (!className || !methodName || !signature) return false;
    JNIEnv* env = JniHelper::getEnv();
    if (!env) {
        static std::atomic<bool> reported{false};
        if (!reported.exchange(true)) {
            log("JniHelper: no Java VM; Java methods such as %s.%s are unavailable", className,
                methodName);
        }
        return false;
    }
    jclass cls = env->FindClass(className);
    if (!cls) {
        env->ExceptionClear();
        log("JniHelper: class %s not found", className);
        return false;
    }
    jmethodID id = isStatic ? env->GetStaticMethodID(cls, methodName, signature)
                            : env->GetMethodID(cls, methodName, signature);
    if (!id) {
        env->ExceptionClear();
        // On failure the caller gets no classID to delete, so the local reference is released
        // here; on success it passes to the caller through info.
        env->DeleteLocalRef(cls);
        log("JniHelper: method %s.%s%s not found", className, methodName, signature);
        return false;
    }
    info.env = env;
    info.classID = cls;
    info.methodID = id;
    return true;
}

}  // namespace

JNIEnv* JniHelper::getEnv() {
    JavaVM* vm = g_vm.load();
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    jint rc = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    // A thread the VM already knows, such as one of Java's own, never gets the key set here, so
    // its end does not trigger detachThread.
    if (rc == JNI_OK) return env;
    if (rc != JNI_EDETACHED) {
        log("JniHelper: GetEnv failed (%d)", static_cast<int>(rc));
        return nullptr;
    }
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
        log("JniHelper: cannot attach this thread to the Java VM");
        return nullptr;
    }
    pthread_once(&g_keyOnce, makeKey);
    // A key's destructor runs only in threads whose value is not null: storing vm both marks this
    // thread for detaching and tells detachThread which VM to leave.
    pthread_setspecific(g_attachedKey, vm);
    return env;
}

bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* className,
                                    const char* methodName, const char* signature) {
    return lookup(info, className, methodName, signature, true);
}

bool JniHelper::getMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                              const char* signature) {
    return lookup(info, className, methodName, signature, false);
}

#else

JNIEnv* JniHelper::getEnv() {
    return nullptr;
}

bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char*, const char*, const char*) {
    info = JniMethodInfo();
    return false;
}

bool JniHelper::getMethodInfo(JniMethodInfo& info, const char*, const char*, const char*) {
    info = JniMethodInfo();
    return false;
}

#endif

}  // namespace engine
