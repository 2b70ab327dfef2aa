#include "desktop/JavaHost.h"

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/platform/JniHelper.h"
#include "sk/jni/NativeCallbacks.h"

#ifndef GH_JAVA_CLASSES_DIR
#define GH_JAVA_CLASSES_DIR ""
#endif

namespace {

bool g_started = false;
bool g_everStarted = false;

bool isFolder(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

#if defined(ENGINE_HAS_JNI)
// The app's Java side ships no backend of its own; each app installs its own. The desktop has
// one for the helper (dialogs on standard error, xdg-open) and none for ads: there are no ad
// networks here, and a rewarded video is refused rather than paid unwatched. The stand-in is
// found by name, so a class path without it only loses dialogs and links.
void installDesktopStandIns(JNIEnv* env) {
    const char* const standIn = "com/vantorllc/skhelper/DesktopHelperBackend";
    jclass helper = env->FindClass("com/vantorllc/skhelper/Helper");
    jclass backend = helper ? env->FindClass(standIn) : nullptr;
    jmethodID make = backend ? env->GetMethodID(backend, "<init>", "()V") : nullptr;
    jmethodID install = make ? env->GetStaticMethodID(helper, "setBackend",
                                                      "(Lcom/vantorllc/skhelper/HelperBackend;)V")
                             : nullptr;
    jobject instance = install ? env->NewObject(backend, make) : nullptr;
    if (instance) env->CallStaticVoidMethod(helper, install, instance);
    if (env->ExceptionCheck() || !instance) {
        env->ExceptionClear();
        engine::log("JavaHost: no %s on the class path; dialogs and links do nothing", standIn);
    }
    for (jobject ref : {static_cast<jobject>(instance), static_cast<jobject>(backend),
                        static_cast<jobject>(helper)}) {
        if (ref) env->DeleteLocalRef(ref);
    }
}
#endif

}  // namespace

JavaHost::Options JavaHost::defaultOptions() {
    Options options;
    const char* env = std::getenv("GRAVEL_HAVOC_JAVA_CLASSES");
    options.classPath.push_back(env && *env ? env : GH_JAVA_CLASSES_DIR);
#if defined(ENGINE_HAS_JNI)
    options.libraryPath = folderOf(sk::nativeLibraryPath());
#endif
    // The Java side is a few small classes called now and then: a small heap and one collector
    // thread keep the VM light beside the game; it is interpreted (no compiler threads, code
    // cache or the compilers' pages of the VM library: 1.5 MB less, and no slower to start);
    // without the shared class archive (13 MB mapped for the thousands of classes a Java
    // program may load) it holds 7 MB less; and it keeps no performance counters file.
    options.extraOptions = {"-Xmx64m", "-XX:+UseSerialGC", "-Xint", "-Xshare:off",
                            "-XX:-UsePerfData"};
    return options;
}

void JavaHost::startWhenNeeded() {
    engine::JniHelper::setJavaVMStarter([] { start(); });
}

bool JavaHost::isRunning() {
    return g_started;
}

#if defined(ENGINE_HAS_JNI)

bool JavaHost::start(const Options& options) {
    if (g_started) return true;
#if defined(__SANITIZE_ADDRESS__)
    // The VM turns SIGSEGV into Java exceptions; AddressSanitizer takes that signal unless told
    // to leave it alone, and the process would die at the VM's first null check.
    const char* asan = std::getenv("ASAN_OPTIONS");
    if (!asan || !std::strstr(asan, "handle_segv=0")) {
        engine::log("JavaHost: sanitizer build without ASAN_OPTIONS=handle_segv=0; Java side off");
        return false;
    }
#endif
    if (g_everStarted || engine::JniHelper::getJavaVM()) {
        engine::log("JavaHost: a Java VM already ran in this process; not starting another");
        return false;
    }
    std::string classPath;
    for (const std::string& entry : options.classPath) {
        if (entry.empty()) continue;
        if (!classPath.empty()) classPath += ':';
        classPath += entry;
    }
    if (classPath.empty() || (options.classPath.size() == 1 && !isFolder(classPath))) {
        engine::log("JavaHost: the app's Java classes are missing (%s); Java side off",
                    classPath.empty() ? "no class path" : classPath.c_str());
        return false;
    }

    std::vector<std::string> texts;
    texts.push_back("-Djava.class.path=" + classPath);
    if (!options.libraryPath.empty()) texts.push_back("-Djava.library.path=" + options.libraryPath);
    // The host keeps its own signal handling (Ctrl-C, SIGTERM) instead of the VM's.
    texts.push_back("-Xrs");
    texts.push_back("-Djava.awt.headless=true");
    for (const std::string& extra : options.extraOptions) texts.push_back(extra);

    std::vector<JavaVMOption> vmOptions(texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        vmOptions[i].optionString = const_cast<char*>(texts[i].c_str());
        vmOptions[i].extraInfo = nullptr;
    }
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(vmOptions.size());
    args.options = vmOptions.data();
    args.ignoreUnrecognized = JNI_FALSE;

    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    g_everStarted = true;
    const jint rc = JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args);
    if (rc != JNI_OK || !vm) {
        engine::log("JavaHost: the Java VM did not start (%d); Java side off",
                    static_cast<int>(rc));
        return false;
    }
    engine::JniHelper::setJavaVM(vm);
    // Java binds the callbacks itself when its classes load the library; binding them here
    // as well keeps them working if the library cannot be found on java.library.path.
    sk::registerNativeCallbacks(env);
    installDesktopStandIns(env);
    g_started = true;
    engine::log("JavaHost: Java side running (%s)", classPath.c_str());
    return true;
}

void JavaHost::stop() {
    if (!g_started) return;
    JavaVM* vm = engine::JniHelper::getJavaVM();
    engine::JniHelper::setJavaVM(nullptr);
    g_started = false;
    if (vm) vm->DestroyJavaVM();
}

#else

bool JavaHost::start(const Options&) {
    engine::log("JavaHost: built without JNI; Java side off");
    return false;
}

void JavaHost::stop() {}

#endif
