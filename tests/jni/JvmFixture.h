#pragma once

// One Java VM for a whole test program (a process can create only one), started before the
// first test with the class path the program was built with.

#include <gtest/gtest.h>
#include <jni.h>

#include <string>
#include <vector>

#include "desktop/JavaHost.h"
#include "engine/platform/JniHelper.h"

namespace sktest {

class JvmEnvironment : public ::testing::Environment {
public:
    explicit JvmEnvironment(std::vector<std::string> classPath)
        : _classPath(std::move(classPath)) {}

    void SetUp() override {
        JavaHost::Options options = JavaHost::defaultOptions();
        options.classPath = _classPath;
        options.extraOptions.push_back("-Xcheck:jni");
        ASSERT_TRUE(JavaHost::start(options));
    }

private:
    std::vector<std::string> _classPath;
};

inline JNIEnv* env() {
    return engine::JniHelper::getEnv();
}

// Calls a static Java method returning a String; "" when it threw (the exception is described
// in the returned text so a failing test shows it).
inline std::string callString(const char* cls, const char* method) {
    JNIEnv* e = env();
    jclass c = e->FindClass(cls);
    if (!c) {
        e->ExceptionClear();
        return std::string("<no class ") + cls + ">";
    }
    jmethodID m = e->GetStaticMethodID(c, method, "()Ljava/lang/String;");
    if (!m) {
        e->ExceptionClear();
        e->DeleteLocalRef(c);
        return std::string("<no method ") + method + ">";
    }
    auto text = static_cast<jstring>(e->CallStaticObjectMethod(c, m));
    std::string out;
    if (e->ExceptionCheck()) {
        e->ExceptionDescribe();
        e->ExceptionClear();
        out = "<threw>";
    } else if (text) {
        const char* chars = e->GetStringUTFChars(text, nullptr);
        out = chars;
        e->ReleaseStringUTFChars(text, chars);
        e->DeleteLocalRef(text);
    }
    e->DeleteLocalRef(c);
    return out;
}

// Calls a static void Java method with a signature and arguments; false when it threw or
// does not exist.
template <typename... Args>
bool callVoid(const char* cls, const char* method, const char* signature, Args... args) {
    JNIEnv* e = env();
    jclass c = e->FindClass(cls);
    if (!c) {
        e->ExceptionClear();
        return false;
    }
    jmethodID m = e->GetStaticMethodID(c, method, signature);
    bool ok = m != nullptr;
    if (ok) {
        e->CallStaticVoidMethod(c, m, args...);
        ok = !e->ExceptionCheck();
    }
    if (e->ExceptionCheck()) {
        e->ExceptionDescribe();
        e->ExceptionClear();
    }
    e->DeleteLocalRef(c);
    return ok;
}

}  // namespace sktest
