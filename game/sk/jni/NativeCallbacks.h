#pragma once

#if defined(ENGINE_HAS_JNI)
#include <jni.h>

#include <string>

namespace sk {

// Binds the native methods of com/vantorllc/skads/Ads and com/vantorllc/skhelper/Helper to
// this library, for a VM that did not load it with System.loadLibrary. A class that is not on
// the class path is skipped. True when both were bound.
bool registerNativeCallbacks(JNIEnv* env);

// Full path of the loaded game library (the folder a VM needs on java.library.path).
std::string nativeLibraryPath();

}  // namespace sk
#endif
