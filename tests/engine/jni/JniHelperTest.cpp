#include "engine/jni/JniHelper.h"
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <thread>

using engine::JniHelper;

namespace {

constexpr const char* kProbe = "enginetest/JniProbe";

jint nativeSquare(JNIEnv*, jclass, jint value)
{
    return value * value;
}

// One VM per process (each case has its own), created as the host creates it.
class JniHelperTest : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string classPath = std::string("-Djava.class.path=") + JNI_PROBE_CLASSPATH;
        JavaVMOption options[] = {{classPath.data(), nullptr},
                                  {const_cast<char*>("-Xrs"), nullptr},
                                  {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
                                  {const_cast<char*>("-Xcheck:jni"), nullptr}};
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_6;
        args.nOptions = 4;
        args.options = options;
        JNIEnv* env = nullptr;
        ASSERT_EQ(JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args), JNI_OK);
        JniHelper::setJavaVM(vm);
        engine::setLogSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    void TearDown() override { engine::setLogSink(nullptr); }

    JavaVM* vm = nullptr;
    std::vector<std::string> lines;
};

} // namespace

TEST_F(JniHelperTest, TypedCallsConvertArgumentsAndResults)
{
    EXPECT_EQ(JniHelper::callStatic(kProbe, "add", "(II)I", 0, 40, 2), 42);
    EXPECT_TRUE(JniHelper::callStatic(kProbe, "isEven", "(I)Z", false, 8));
    EXPECT_FALSE(JniHelper::callStatic(kProbe, "isEven", "(I)Z", true, 7));
    EXPECT_EQ(JniHelper::callStatic(kProbe, "twice", "(J)J", int64_t{0}, int64_t{1} << 40),
              int64_t{1} << 41);
    EXPECT_EQ(JniHelper::callStatic(kProbe, "half", "(F)F", 0.0f, 0.5f), 0.25f);
    EXPECT_EQ(JniHelper::callStatic(kProbe, "scale", "(DD)D", 0.0, 1.5, 4.0), 6.0);

    // Text crosses as real UTF-16: Cyrillic, an accent, and a character outside the basic plane
    // (two UTF-16 units, so the Java length is 5). Broken UTF-8 becomes U+FFFD, not a crash.
    const std::string text = "\xD0\x96\xC3\xA9\xF0\x9F\x8C\x8A!";
    EXPECT_EQ(
        JniHelper::callStatic(kProbe, "echo", "(Ljava/lang/String;)Ljava/lang/String;", "", text),
        text + "|5");
    EXPECT_EQ(JniHelper::callStatic(kProbe, "echo", "(Ljava/lang/String;)Ljava/lang/String;", "",
                                    "a\xFF"),
              "a\xEF\xBF\xBD|2");
    EXPECT_EQ(JniHelper::callStatic(kProbe, "nothing", "()Ljava/lang/String;", "fallback"), "");

    const uint8_t bytes[] = {1, 2, 3, 250};
    EXPECT_EQ(JniHelper::callStatic(kProbe, "reverse", "([B)[B", std::vector<uint8_t>{},
                                    engine::JniBytes{bytes, sizeof bytes}),
              (std::vector<uint8_t>{250, 3, 2, 1}));
    EXPECT_TRUE(JniHelper::callStatic(kProbe, "reverse", "([B)[B", std::vector<uint8_t>{9},
                                      engine::JniBytes{})
                    .empty());

    EXPECT_TRUE(JniHelper::callStaticVoid(kProbe, "remember", "(Ljava/lang/String;ZJ)V",
                                          std::string("x"), true, int64_t{-5}));
    EXPECT_EQ(JniHelper::callStatic(kProbe, "last", "()Ljava/lang/String;", ""), "x,true,-5");

    const char* join = "([Ljava/lang/String;)Ljava/lang/String;";
    EXPECT_EQ(JniHelper::callStatic(kProbe, "join", join, "",
                                    std::vector<std::string>{"email", "\xD0\x96"}),
              "email+\xD0\x96");
    EXPECT_EQ(JniHelper::callStatic(kProbe, "join", join, "", std::vector<std::string>{}), "");
    EXPECT_EQ(JniHelper::callStatic(kProbe, "join", join, "", static_cast<jobject>(nullptr)),
              "null");
    EXPECT_TRUE(lines.empty());
}

TEST_F(JniHelperTest, RoundTripThroughJavaBackIntoNativeCode)
{
    JNIEnv* env = JniHelper::getEnv();
    ASSERT_NE(env, nullptr);
    jclass probe = JniHelper::findClass(kProbe);
    ASSERT_NE(probe, nullptr);
    JNINativeMethod natives[] = {{const_cast<char*>("nativeSquare"), const_cast<char*>("(I)I"),
                                  reinterpret_cast<void*>(&nativeSquare)}};
    ASSERT_EQ(env->RegisterNatives(probe, natives, 1), JNI_OK);
    env->DeleteLocalRef(probe);
    EXPECT_EQ(JniHelper::callStatic(kProbe, "squarePlusOne", "(I)I", 0, 12), 145);
}

TEST_F(JniHelperTest, MissingPiecesAndExceptionsGiveTheFallbackAndLogOnce)
{
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(JniHelper::callStatic("enginetest/NoSuchClass", "any", "()I", -1), -1);
        EXPECT_EQ(JniHelper::callStatic(kProbe, "noSuchMethod", "()I", -2), -2);
        EXPECT_EQ(JniHelper::callStatic(kProbe, "add", "(I)I", -3, 1), -3); // wrong signature
        EXPECT_FALSE(JniHelper::callStaticVoid(kProbe, "absent", "()V"));
    }
    EXPECT_EQ(lines.size(), 4u);
    lines.clear();

    EXPECT_EQ(JniHelper::callStatic(kProbe, "fail", "(I)I", -4, 7), -4);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("refused 7"), std::string::npos);
    EXPECT_FALSE(JniHelper::callStaticVoid(kProbe, "failQuietly", "()V"));
    EXPECT_EQ(lines.size(), 2u);
    EXPECT_FALSE(JniHelper::getEnv()->ExceptionCheck());
    // The helper still works after all of that.
    EXPECT_EQ(JniHelper::callStatic(kProbe, "add", "(II)I", 0, 1, 2), 3);
}

TEST_F(JniHelperTest, NativeThreadsAttachFindAppClassesAndDetachAtExit)
{
    const int before = JniHelper::callStatic(kProbe, "threadCount", "()I", 0);
    int during = 0;
    int sum = 0;
    std::thread worker([&] {
        sum = JniHelper::callStatic(kProbe, "add", "(II)I", 0, 20, 22);
        during = JniHelper::callStatic(kProbe, "threadCount", "()I", 0);
    });
    worker.join();
    EXPECT_EQ(sum, 42);
    EXPECT_EQ(during, before + 1);
    EXPECT_EQ(JniHelper::callStatic(kProbe, "threadCount", "()I", 0), before);
    EXPECT_TRUE(lines.empty());
}
