// The native methods the app's Java side calls back. They may run on any Java thread: each
// hands its notification to the engine's main thread (sk/PlatformBridge.h), where observers and
// dialog callbacks may touch engine objects.
#if defined(ENGINE_HAS_JNI)

#include "sk/jni/NativeCallbacks.h"

#include <dlfcn.h>

#include "engine/base/Log.h"
#include "engine/platform/JniHelper.h"
#include "sk/PlatformBridge.h"

extern "C" {

// The exported name spells out the Java package, class and method, which lets a VM link it by
// name; registerNativeCallbacks binds the same function through its table. A rename has to be made
// here, in that table and in the Java declaration together.
JNIEXPORT void JNICALL Java_com_vantorllc_skads_Ads_sharedOnWillPresentInterstitial(JNIEnv*,
                                                                                    jclass) {
    sk::deliverInterstitialWillPresent();
}

JNIEXPORT void JNICALL Java_com_vantorllc_skads_Ads_sharedOnDidDismissInterstitial(JNIEnv*,
                                                                                   jclass) {
    sk::deliverInterstitialDismissed();
}

JNIEXPORT void JNICALL Java_com_vantorllc_skads_Ads_sharedOnVideoRewardReceived(JNIEnv*, jclass,
                                                                                jint network,
                                                                                jint amount) {
    sk::deliverVideoReward(static_cast<int>(network), static_cast<int>(amount));
}

JNIEXPORT void JNICALL Java_com_vantorllc_skhelper_Helper_sharedOnDialogBoxCallback(JNIEnv*, jclass,
                                                                                    jint button) {
    sk::deliverDialogButton(static_cast<int>(button));
}

// The VM calls this on the loading thread when the library comes in through System.loadLibrary,
// before Java code can use the native methods. The returned number tells the VM which JNI version
// the library needs.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    // A VM the engine already holds is kept.
    if (!engine::JniHelper::getJavaVM()) engine::JniHelper::setJavaVM(vm);
    JNIEnv* env = nullptr;
    // The result of the binding is not looked at, so an app without one of the two classes still
    // loads the library.
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK && env) {
        sk::registerNativeCallbacks(env);
    }
    return JNI_VERSION_1_6;
}

}  // extern "C"

namespace sk {

namespace {

// Returns false both for a class that is not there and for a failed registration, but logs only
// the second, since an absent class is an accepted case.
bool bind(JNIEnv* env, const char* className, const JNINativeMethod* methods, jint count) {
    jclass cls = env->FindClass(className);
    if (!cls) {
        // A failed FindClass leaves an exception pending, and most JNI calls are not allowed until
        // it is cleared; the next bind would start with it.
        env->ExceptionClear();
        return false;
    }
    const bool ok = env->RegisterNatives(cls, methods, count) == JNI_OK;
    if (!ok) {
        // RegisterNatives raises NoSuchMethodError when a name or signature has no matching native
        // method in the class.
        env->ExceptionClear();
        engine::log("sk: could not bind the native methods of %s", className);
    }
    env->DeleteLocalRef(cls);
    return ok;
}

}  // namespace

std::string nativeLibraryPath() {
    // dladdr reports which loaded object contains an address, so a function of this library leads
    // to the library's own path.
    Dl_info info{};
    if (::dladdr(reinterpret_cast<void*>(&registerNativeCallbacks), &info) && info.dli_fname) {
        return info.dli_fname;
    }
    return std::string();
}

bool registerNativeCallbacks(JNIEnv* env) {
    if (!env) return false;
    // Each signature must agree with the parameters after JNIEnv and jclass: "(II)V" is two ints
    // and no result, as in the reward callback.
    static const JNINativeMethod adsMethods[] = {
        {const_cast<char*>("sharedOnWillPresentInterstitial"), const_cast<char*>("()V"),
         reinterpret_cast<void*>(&Java_com_vantorllc_skads_Ads_sharedOnWillPresentInterstitial)},
        {const_cast<char*>("sharedOnDidDismissInterstitial"), const_cast<char*>("()V"),
         reinterpret_cast<void*>(&Java_com_vantorllc_skads_Ads_sharedOnDidDismissInterstitial)},
        {const_cast<char*>("sharedOnVideoRewardReceived"), const_cast<char*>("(II)V"),
         reinterpret_cast<void*>(&Java_com_vantorllc_skads_Ads_sharedOnVideoRewardReceived)},
    };
    static const JNINativeMethod helperMethods[] = {
        {const_cast<char*>("sharedOnDialogBoxCallback"), const_cast<char*>("(I)V"),
         reinterpret_cast<void*>(&Java_com_vantorllc_skhelper_Helper_sharedOnDialogBoxCallback)},
    };
    // The counts 3 and 1 must follow the table lengths. Both calls run before the results are
    // joined, so a missing Ads class does not keep Helper from being bound.
    const bool ads = bind(env, "com/vantorllc/skads/Ads", adsMethods, 3);
    const bool helper = bind(env, "com/vantorllc/skhelper/Helper", helperMethods, 1);
    return ads && helper;
}

}  // namespace sk

#endif  // ENGINE_HAS_JNI
