#include "engine/platform/JniHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"

using engine::JniHelper;
using engine::JniMethodInfo;

namespace {

TEST(JniHelperWithoutVm, LookupsFailAndLogOnce) {
    std::vector<std::string> logs;
    engine::setLogSink([&](const std::string& l) { logs.push_back(l); });
    JniHelper::setJavaVM(nullptr);
    EXPECT_EQ(JniHelper::getEnv(), nullptr);
    JniMethodInfo info;
    EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, "java/lang/Integer", "parseInt",
                                                "(Ljava/lang/String;)I"));
    EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, "java/lang/Math", "abs", "(I)I"));
    EXPECT_EQ(info.env, nullptr);
    EXPECT_EQ(info.methodID, nullptr);
    engine::setLogSink(nullptr);
#if defined(ENGINE_HAS_JNI)
    EXPECT_EQ(logs.size(), 1u);
#endif
}

// A host that starts its VM late: what may wait (the ad networks' set-up) waits, in order, and
// runs once the first call that needs the VM has started it; a starter runs once, even when it
// brings no VM, and with no starter at all nothing is kept. The VM is a stand-in pointer here:
// the helper only hands it on.
TEST(JniHelperLateStart, WaitingCallsRunInOrderOnceTheFirstNeedStartsTheVm) {
    JniHelper::setJavaVM(nullptr);
    std::vector<std::string> ran;
    int starts = 0;
    int standIn = 0;
    JniHelper::setJavaVMStarter([&] {
        ++starts;
        JniHelper::setJavaVM(reinterpret_cast<JavaVM*>(&standIn));
    });
    JniHelper::whenJavaVMRuns([&] { ran.push_back("first"); });
    JniHelper::whenJavaVMRuns([&] { ran.push_back("second"); });
    EXPECT_EQ(starts, 0) << "waiting starts nothing";
    EXPECT_TRUE(ran.empty());

    EXPECT_EQ(JniHelper::requireJavaVM(), reinterpret_cast<JavaVM*>(&standIn));
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    JniHelper::whenJavaVMRuns([&] { ran.push_back("now"); });
    EXPECT_EQ(ran.back(), "now") << "with a VM, at once";
    EXPECT_EQ(JniHelper::requireJavaVM(), reinterpret_cast<JavaVM*>(&standIn));
    EXPECT_EQ(starts, 1);
    JniHelper::setJavaVM(nullptr);

    // A VM that will not start: tried once, what waited for it is dropped.
    ran.clear();
    JniHelper::setJavaVMStarter([&] { ++starts; });
    JniHelper::whenJavaVMRuns([&] { ran.push_back("never"); });
    EXPECT_EQ(JniHelper::requireJavaVM(), nullptr);
    EXPECT_EQ(JniHelper::requireJavaVM(), nullptr);
    EXPECT_EQ(starts, 2);
    JniHelper::whenJavaVMRuns([&] { ran.push_back("never"); });
    EXPECT_EQ(JniHelper::requireJavaVM(), nullptr);
    EXPECT_TRUE(ran.empty());
}

#if defined(ENGINE_HAS_JNI)

// One VM for the whole program (a process can create only one).
class JniHelperTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        JavaVMOption options[1];
        options[0].optionString = const_cast<char*>("-Xrs");
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 1;
        args.options = options;
        JNIEnv* env = nullptr;
        // The thread that creates the VM is attached to it, so tests on this thread have an
        // environment from the start.
        ASSERT_EQ(JNI_CreateJavaVM(&vm_, reinterpret_cast<void**>(&env), &args), JNI_OK);
        JniHelper::setJavaVM(vm_);
    }
    static void TearDownTestSuite() {
        // Blocks for ever if a thread that the helper attached was never detached.
        if (vm_) vm_->DestroyJavaVM();
        // The destroyed VM's pointer is no longer usable, so the helper must not keep it for later
        // tests.
        JniHelper::setJavaVM(nullptr);
    }
    void SetUp() override {
        engine::setLogSink([this](const std::string& l) { logs_.push_back(l); });
    }
    void TearDown() override { engine::setLogSink(nullptr); }

    static JavaVM* vm_;
    std::vector<std::string> logs_;
};

JavaVM* JniHelperTest::vm_ = nullptr;

TEST_F(JniHelperTest, FoundStaticMethodCanBeCalled) {
    JniMethodInfo info;
    ASSERT_TRUE(JniHelper::getStaticMethodInfo(info, "java/lang/Integer", "parseInt",
                                               "(Ljava/lang/String;)I"));
    jstring text = info.env->NewStringUTF("42");
    jint value = info.env->CallStaticIntMethod(info.classID, info.methodID, text);
    info.env->DeleteLocalRef(text);
    // A found class arrives as a local reference that the caller releases. No Java frame surrounds
    // this native code, so it would otherwise last as long as the thread stays attached.
    info.env->DeleteLocalRef(info.classID);
    EXPECT_EQ(value, 42);
    EXPECT_TRUE(logs_.empty());
}

TEST_F(JniHelperTest, FailedLookupsLeaveNoPendingException) {
    struct Case {
        const char* cls;
        const char* method;
        const char* sig;
    };
    const Case cases[] = {
        {"com/vantorllc/nothere/Missing", "run", "()V"},
        {"java/lang/Integer", "noSuchMethod", "()V"},
        {"java/lang/Integer", "parseInt", "(I)I"},  // wrong signature
        {"java/lang/Integer", "intValue", "()I"},   // an instance method, not static
    };
    JNIEnv* env = JniHelper::getEnv();
    ASSERT_NE(env, nullptr);
    for (const auto& c : cases) {
        logs_.clear();
        JniMethodInfo info;
        EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, c.cls, c.method, c.sig)) << c.method;
        EXPECT_FALSE(env->ExceptionCheck()) << c.cls << "." << c.method;
        // In the last three cases the class itself exists, but a failed lookup still hands back no
        // reference for the caller to release.
        EXPECT_EQ(info.classID, nullptr);
        EXPECT_EQ(logs_.size(), 1u) << c.method;
    }
    JniMethodInfo info;
    // The static lookup just refused this same name and signature, so the refusal was about the
    // kind of method.
    EXPECT_TRUE(JniHelper::getMethodInfo(info, "java/lang/Integer", "intValue", "()I"));
    env->DeleteLocalRef(info.classID);
}

TEST_F(JniHelperTest, OtherThreadsAreAttachedAndCanCallJava) {
    for (int i = 0; i < 3; ++i) {
        jint result = 0;
        std::thread worker([&] {
            JniMethodInfo info;
            // Returning early leaves result at 0, which the check for 7 reports after the join.
            if (!JniHelper::getStaticMethodInfo(info, "java/lang/Math", "abs", "(I)I")) return;
            result = info.env->CallStaticIntMethod(info.classID, info.methodID, -7);
            info.env->DeleteLocalRef(info.classID);
        });
        worker.join();
        EXPECT_EQ(result, 7);
    }
    // TearDownTestSuite's DestroyJavaVM then proves the workers were detached.
}

#endif

}  // namespace
