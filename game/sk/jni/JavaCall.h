#pragma once

// Only the bridges' sources include this, and only when the engine has JNI support.
#if defined(ENGINE_HAS_JNI)

#include <jni.h>

#include <string>
#include <vector>

namespace sk {

// One call of a static Java method from the calling thread. The constructor looks the method
// up; a missing VM, class or method leaves the call invalid without a word (the caller then
// does nothing). Every local reference made through it, the class included, is released when
// it goes out of scope, and a Java exception raised by any step is cleared, the call's one
// failure, with a single log line naming the method and the exception's class.
class JavaCall {
public:
    JavaCall(const char* className, const char* methodName, const char* signature);
    ~JavaCall();
    JavaCall(const JavaCall&) = delete;
    JavaCall& operator=(const JavaCall&) = delete;

    explicit operator bool() const { return _method != nullptr && _ok; }

    // A Java string of UTF-8 text (malformed bytes become U+FFFD). Null, and the call turns
    // invalid, when Java cannot make it.
    jstring string(const std::string& text);
    jobjectArray stringArray(const std::vector<std::string>& texts);

    template <typename... Args>
    void callVoid(Args... args) {
        if (!*this) return;
        _env->CallStaticVoidMethod(_class, _method, args...);
        checkException();
    }

    template <typename... Args>
    jfloat callFloat(Args... args) {
        if (!*this) return 0;
        jfloat result = _env->CallStaticFloatMethod(_class, _method, args...);
        return checkException() ? 0 : result;
    }

    template <typename... Args>
    bool callBoolean(Args... args) {
        if (!*this) return false;
        jboolean result = _env->CallStaticBooleanMethod(_class, _method, args...);
        return checkException() ? false : result == JNI_TRUE;
    }

    // Text as Java sees it: UTF-16 code units (tests, and the string helpers above).
    static std::u16string toUtf16(const std::string& utf8);

private:
    // True when an exception was pending; it is logged and cleared. leftBefore: it was there
    // before this call began (someone else's).
    bool checkException(bool leftBefore = false);

    JNIEnv* _env = nullptr;
    jclass _class = nullptr;
    jmethodID _method = nullptr;
    bool _framePushed = false;
    bool _ok = true;
    const char* _className;
    const char* _methodName;
};

}  // namespace sk

#endif  // ENGINE_HAS_JNI
