/*
 * Carries out one static Java method call over JNI, from lookup to release of its references. The
 * constructor obtains the thread's environment, opens a local reference frame and resolves the
 * class and method; string() and stringArray() then build arguments inside that frame, and the
 * destructor pops it. Arguments must be built before the call is made, because a failed conversion
 * clears _ok and the call is then skipped.
 */
#include "sk/jni/JavaCall.h"

#if defined(ENGINE_HAS_JNI)

#include "engine/base/Log.h"
#include "engine/platform/JniHelper.h"

namespace sk {

namespace {

// Room for the class, the strings of the longest argument list and an array.
constexpr jint kLocalFrame = 16;

// For failures that are expected, such as a class the app does not have: no log line.
void clearSilently(JNIEnv* env) {
    if (env->ExceptionCheck()) env->ExceptionClear();
}

// The exception must already be cleared, since JNI forbids most calls while one is pending. The
// class of the exception's class object is java.lang.Class, which is where getName is found. If
// any step fails, the generic text is returned. References are deleted by hand because the
// constructor can get here before its frame exists.
std::string exceptionClassName(JNIEnv* env, jthrowable exception) {
    std::string name = "an exception";
    jclass exceptionClass = env->GetObjectClass(exception);
    jclass classClass = exceptionClass ? env->GetObjectClass(exceptionClass) : nullptr;
    jmethodID getName =
        classClass ? env->GetMethodID(classClass, "getName", "()Ljava/lang/String;") : nullptr;
    jstring javaName =
        getName ? static_cast<jstring>(env->CallObjectMethod(exceptionClass, getName)) : nullptr;
    clearSilently(env);
    if (javaName) {
        if (const char* chars = env->GetStringUTFChars(javaName, nullptr)) {
            name = chars;
            env->ReleaseStringUTFChars(javaName, chars);
        }
        env->DeleteLocalRef(javaName);
    }
    if (classClass) env->DeleteLocalRef(classClass);
    if (exceptionClass) env->DeleteLocalRef(exceptionClass);
    return name;
}

}  // namespace

JavaCall::JavaCall(const char* className, const char* methodName, const char* signature)
    : _className(className), _methodName(methodName) {
    if (!engine::JniHelper::requireJavaVM()) return;
    _env = engine::JniHelper::getEnv();
    if (!_env) return;
    // Whatever an earlier caller left pending would make every call below invalid.
    checkException(true);
    // A failed push opens no frame, so there must be no pop; _method stays null and the call is
    // invalid.
    if (_env->PushLocalFrame(kLocalFrame) != JNI_OK) {
        clearSilently(_env);
        _env = nullptr;
        return;
    }
    _framePushed = true;
    _class = _env->FindClass(className);
    if (!_class) {
        clearSilently(_env);
        return;
    }
    _method = _env->GetStaticMethodID(_class, methodName, signature);
    if (!_method) clearSilently(_env);
}

// Releases every jstring and array made through this object, so none may be used after it is gone.
JavaCall::~JavaCall() {
    if (_env && _framePushed) _env->PopLocalFrame(nullptr);
}

bool JavaCall::checkException(bool leftBefore) {
    if (!_env || !_env->ExceptionCheck()) return false;
    // Fetched before the clear, which would lose it, and cleared before the name lookup, which
    // needs JNI calls.
    jthrowable exception = _env->ExceptionOccurred();
    _env->ExceptionClear();
    // The exception's message may quote arguments (keys among them), so only its class is told.
    const std::string name = exception ? exceptionClassName(_env, exception) : "an exception";
    if (exception) _env->DeleteLocalRef(exception);
    if (leftBefore) {
        engine::log("sk: %s was left pending before %s.%s; cleared", name.c_str(), _className,
                    _methodName);
    } else {
        engine::log("sk: Java method %s.%s threw %s; cleared", _className, _methodName,
                    name.c_str());
    }
    return true;
}

// Converted by hand because JNI's NewStringUTF expects modified UTF-8, which encodes characters
// above U+FFFF differently.
std::u16string JavaCall::toUtf16(const std::string& utf8) {
    std::u16string out;
    // Enough for any input: no sequence yields more UTF-16 units than it has bytes.
    out.reserve(utf8.size());
    const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
    const size_t n = utf8.size();
    size_t i = 0;
    while (i < n) {
        unsigned char c = s[i];
        char32_t cp = 0xFFFD;
        size_t len = 1;
        if (c < 0x80) {
            cp = c;
        } else if (c >= 0xC2 && c <= 0xF4) {
            const size_t need = c < 0xE0 ? 2 : (c < 0xF0 ? 3 : 4);
            char32_t value = c & (need == 2 ? 0x1F : (need == 3 ? 0x0F : 0x07));
            size_t k = 1;
            // Stops at the first byte that is not a continuation, leaving k as the bytes used. For
            // E2 82 41, k ends at 2: one U+FFFD, then 41 is read as "A".
            for (; k < need && i + k < n && (s[i + k] & 0xC0) == 0x80; ++k) {
                value = (value << 6) | (s[i + k] & 0x3F);
            }
            const bool complete = k == need;
            // Rejects overlong forms, such as E0 80 80 for zero. Two-byte forms need no test, as a
            // lead of C2 or more already gives at least 0x80.
            const bool shortest =
                (need == 2) || (need == 3 && value >= 0x800) || (need == 4 && value >= 0x10000);
            const bool inRange = value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF);
            if (complete && shortest && inRange) {
                cp = value;
                len = need;
            } else {
                len = k;  // skip the broken sequence as one replacement character
            }
        }
        i += len;
        // Splits into a surrogate pair: U+1F600 leaves 0xF600, giving D83D and DE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

jstring JavaCall::string(const std::string& text) {
    if (!*this) return nullptr;
    const std::u16string units = toUtf16(text);
    // The length is passed explicitly, so embedded zero characters survive and empty text gives an
    // empty Java string, not null.
    jstring result = _env->NewString(reinterpret_cast<const jchar*>(units.data()),
                                     static_cast<jsize>(units.size()));
    if (!result || checkException()) {
        _ok = false;
        return nullptr;
    }
    return result;
}

// An empty list gives an array of length zero, not null. One failed element invalidates the whole
// call, so Java never receives a partly filled array.
jobjectArray JavaCall::stringArray(const std::vector<std::string>& texts) {
    if (!*this) return nullptr;
    jclass stringClass = _env->FindClass("java/lang/String");
    jobjectArray array =
        stringClass ? _env->NewObjectArray(static_cast<jsize>(texts.size()), stringClass, nullptr)
                    : nullptr;
    if (!array || checkException()) {
        _ok = false;
        return nullptr;
    }
    for (size_t i = 0; i < texts.size(); ++i) {
        jstring element = string(texts[i]);
        // string() has already marked the call invalid.
        if (!element) return nullptr;
        _env->SetObjectArrayElement(array, static_cast<jsize>(i), element);
        _env->DeleteLocalRef(element);  // keeps the frame small for long lists
        if (checkException()) {
            _ok = false;
            return nullptr;
        }
    }
    _env->DeleteLocalRef(stringClass);
    return array;
}

}  // namespace sk

#endif  // ENGINE_HAS_JNI
