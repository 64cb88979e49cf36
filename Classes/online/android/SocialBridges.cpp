/*
 * Connects the game's Facebook and Twitter interfaces to their Java helpers. Delegates cannot
 * cross into Java as pointers, so an adapter registers a delegate under a number, the number
 * travels with the call, and the exported callbacks use it to find the delegate again. Session
 * delegates stay registered, since logins and logouts can be reported repeatedly, while the
 * Facebook request and dialog callbacks remove their delegate before telling it the outcome. The
 * factories build the Android classes unless a maker has been set.
 */
#include "online/android/SocialBridges.h"

#include <cstdio>
#include <jni.h>

#include <json/writer.h>

#include "core/data/Value.h"
#include "engine/base/Log.h"
#include "engine/jni/JniHelper.h"
#include "engine/render/Image.h"
#include "online/server/JsonRead.h"
#include "online/social/DelegateAdapters.h"

namespace {

constexpr const char* kFacebook = "com/vantor/facebook/NativeFacebookHelper";
constexpr const char* kTwitter = "com/vantor/twitter/NativeTwitterHalper";
// Prefix of the action in the path that postOpenGraphAction builds.
constexpr const char* kOpenGraphNamespace = "corvane";

// The bytes alone carry no dimensions, so the photo methods send the width and height next to
// them.
engine::JniBytes pixels(const engine::Image& image)
{
    return {image.getData().data(), image.getData().size()};
}

std::string text(JNIEnv* env, jstring value)
{
    return engine::JniHelper::toStdString(env, value);
}

// Null makes the factories build the Android classes. Setting a maker changes only instances
// created afterwards, and setting null restores the default.
std::unique_ptr<IFacebook> (*facebookMaker)() = nullptr;
std::unique_ptr<ITwitter> (*twitterMaker)() = nullptr;

} // namespace

std::unique_ptr<IFacebook> IFacebookFactory::createInstance()
{
    return facebookMaker ? facebookMaker() : std::make_unique<CFacebook_android>();
}

void IFacebookFactory::setMaker(std::unique_ptr<IFacebook> (*maker)())
{
    facebookMaker = maker;
}

std::unique_ptr<ITwitter> ITwitterFactory::createInstance()
{
    return twitterMaker ? twitterMaker() : std::make_unique<CTwitter_android>();
}

void ITwitterFactory::setMaker(std::unique_ptr<ITwitter> (*maker)())
{
    twitterMaker = maker;
}

void CFacebook_android::initWithSesionDelegate(const std::string& applicationId,
                                               IFBSessionDelegate* delegate)
{
    // Registered before the Java call because the number is one of its arguments; the login
    // callbacks bring it back as their session.
    const int number = FBSessionDelegateAdapter::initSessionDelegate(delegate);
    engine::JniHelper::callStaticVoid(kFacebook, "nativeInitWithSessionDelegate",
                                      "(Ljava/lang/String;I)V", applicationId, number);
}

void CFacebook_android::authorize(const std::vector<std::string>& permissions)
{
    constexpr const char* signature = "([Ljava/lang/String;)V";
    // An empty list goes over as a null array rather than an array of length zero. The cast gives
    // the argument the type jobject, which a bare nullptr would not have, so that one signature
    // serves both calls.
    if (permissions.empty())
        engine::JniHelper::callStaticVoid(kFacebook, "nativeAuthorize", signature,
                                          static_cast<jobject>(nullptr));
    else
        engine::JniHelper::callStaticVoid(kFacebook, "nativeAuthorize", signature, permissions);
}

void CFacebook_android::logout()
{
    engine::JniHelper::callStaticVoid(kFacebook, "nativeLogout", "()V");
}

// A missing Java method gives 0, so it reads as no valid session.
bool CFacebook_android::isSessionValid()
{
    return engine::JniHelper::callStatic(kFacebook, "nativeIsSessionValid", "()I", 0) != 0;
}

std::string CFacebook_android::getToken()
{
    return engine::JniHelper::callStatic(kFacebook, "nativeGetToken", "()Ljava/lang/String;", "");
}

// A request that could not be sent will never be answered, so its registration goes at once.
int CFacebook_android::requestWithGraphPath(const std::string& path, IFBRequestDelegate* delegate)
{
    // Two numbers are in play: this one is the key of the registered delegate, while the one
    // returned to the caller is the Java side's number for the request.
    const int number = FBRequestDelegateAdapter::initRequestDelegate(delegate);
    // The fallback -1 marks a request that was not sent, so the Java side's own numbers must not
    // use it. The caller gets the -1 too, and its delegate hears nothing.
    const int request = engine::JniHelper::callStatic(kFacebook, "nativeRequestWithGraphPath",
                                                      "(Ljava/lang/String;I)I", -1, path, number);
    if (request == -1) FBRequestDelegateAdapter::removeDelegate(number);
    return request;
}

void CFacebook_android::postOpenGraphAction(const FBOpenGraphActionInfo& action)
{
    Json::Value object;
    object["object_name"] = action.objectName;
    object["action_name"] = action.actionName;
    object["url"] = action.url;
    // With the action name build the path becomes me/corvane:build. The same name is also sent
    // inside the object as action_name.
    const std::string path = "me/" + std::string(kOpenGraphNamespace) + ":" + action.actionName;
    // No delegate is registered for this call, so the caller is not told how it ended.
    engine::JniHelper::callStaticVoid(kFacebook, "nativePostOGObject",
                                      "(Ljava/lang/String;Ljava/lang/String;I)V", path,
                                      Json::StyledWriter().write(object), 0);
}

void CFacebook_android::logEvent(FBEventType type, CValue* value)
{
    // An event without a value still sends valid JSON, an empty object.
    const std::string json = value ? value->stringJsonRepresentation() : std::string("{}");
    // The event type crosses as its integer value, so reordering FBEventType changes what the Java
    // side receives.
    engine::JniHelper::callStaticVoid(kFacebook, "nativeLogEvent", "(ILjava/lang/String;)V",
                                      static_cast<int>(type), json);
}

void CFacebook_android::postPhoto(const engine::Image& image, IFBRequestDelegate* delegate)
{
    const int number = FBRequestDelegateAdapter::initRequestDelegate(delegate);
    // The order of the three integers is fixed by the Java method: delegate number, width, height.
    // The signature shows only III, so swapping them would go unnoticed by the lookup.
    engine::JniHelper::callStaticVoid(kFacebook, "nativePostPhoto", "([BIII)V", pixels(image),
                                      number, image.getWidth(), image.getHeight());
}

void CTwitter_android::initWithSessionDelegate(const std::string& consumerKey,
                                               const std::string& consumerSecret,
                                               ITwitterSessionDelegate* delegate)
{
    // As with Facebook, the number sent here comes back as the session in the Twitter login
    // callbacks.
    const int number = CTWSessionDelegateAdapter::initSessionDelegate(delegate);
    engine::JniHelper::callStaticVoid(kTwitter, "nativeInitWithSessionDelegate",
                                      "(Ljava/lang/String;Ljava/lang/String;I)V", consumerKey,
                                      consumerSecret, number);
}

void CTwitter_android::authorize()
{
    engine::JniHelper::callStaticVoid(kTwitter, "nativeAutorizate", "()V");
}

void CTwitter_android::logout()
{
    engine::JniHelper::callStaticVoid(kTwitter, "nativeLogout", "()V");
}

// As for Facebook, a missing Java method reads as no valid session.
bool CTwitter_android::isSessionValid()
{
    return engine::JniHelper::callStatic(kTwitter, "nativeIsSessionValid", "()I", 0) != 0;
}

void CTwitter_android::doMeRequest(ITwitterRequestDelegate* delegate)
{
    const int number = CTWRequestDelegateAdapter::initRequestDelegate(delegate);
    engine::JniHelper::callStaticVoid(kTwitter, "nativeDoMeRequest", "(I)V", number);
}

void CTwitter_android::postMessage(const std::string& message, ITwitterRequestDelegate* delegate)
{
    const int number = CTWRequestDelegateAdapter::initRequestDelegate(delegate);
    engine::JniHelper::callStaticVoid(kTwitter, "nativePostMessage", "(Ljava/lang/String;I)V",
                                      message, number);
}

void CTwitter_android::postPhoto(const engine::Image& image, ITwitterRequestDelegate* delegate)
{
    const int number = CTWRequestDelegateAdapter::initRequestDelegate(delegate);
    engine::JniHelper::callStaticVoid(kTwitter, "nativePostPhoto", "([BIII)V", pixels(image),
                                      number, image.getWidth(), image.getHeight());
}

// Callbacks of the Java side. A number that is not registered finds nobody and is dropped.

extern "C" JNIEXPORT void JNICALL
Java_com_vantor_facebook_FBLoginDelegate_nativeFbDidLogin(JNIEnv*, jclass, jint session)
{
    if (auto* delegate = FBSessionDelegateAdapter::getDelegate(session)) delegate->fbDidLogin();
}

extern "C" JNIEXPORT void JNICALL Java_com_vantor_facebook_FBLoginDelegate_nativeFbDidNotLogin(
    JNIEnv*, jclass, jint session, jint cancelled)
{
    // The Java side sends the flag as an integer; any value but 0 means that the player cancelled.
    if (auto* delegate = FBSessionDelegateAdapter::getDelegate(session))
        delegate->fbDidNotLogin(cancelled != 0);
}

extern "C" JNIEXPORT void JNICALL
Java_com_vantor_facebook_FBLoginDelegate_nativeFbDidLogout(JNIEnv*, jclass, jint session)
{
    if (auto* delegate = FBSessionDelegateAdapter::getDelegate(session)) delegate->fbDidLogout();
}

extern "C" JNIEXPORT void JNICALL
Java_com_vantor_facebook_FBLoginDelegate_nativeFbSessionInvalidated(JNIEnv*, jclass, jint session)
{
    if (auto* delegate = FBSessionDelegateAdapter::getDelegate(session))
        delegate->fbSessionInvalidated();
}

// An answer that is not JSON is dropped, and its delegate stays registered.
extern "C" JNIEXPORT void JNICALL
Java_com_vantor_facebook_FBRequestDelegate_nativeFbRequestOnComplete(JNIEnv* env, jclass,
                                                                     jint number, jint request,
                                                                     jstring json)
{
    // The parameter request is the registration key, which requestWithGraphPath calls number; the
    // parameter number is only passed on to the delegate. Called with number 12 and request 5,
    // this looks up the delegate under 5 and tells it 12.
    IFBRequestDelegate* delegate = FBRequestDelegateAdapter::getDelegate(request);
    if (!delegate) return;
    Json::Value parsed;
    if (!json::parse(text(env, json), parsed)) {
        engine::log("facebook: the answer of request %d is no JSON", number);
        return;
    }
    engine::Ref<CValue> value = CValue::ValueFromJson(parsed);
    if (!value) return;
    // Reached only once the answer has become a value. Removing the entry before the call means
    // that a second answer under the same key finds nobody, even if it comes while the delegate is
    // still running.
    FBRequestDelegateAdapter::removeDelegate(request);
    delegate->fbRequestOnComplete(static_cast<unsigned>(number), value.get());
}

// The error text is passed on without parsing, so here the registration goes whatever the text
// holds. The two numbers have the same roles as in nativeFbRequestOnComplete.
extern "C" JNIEXPORT void JNICALL Java_com_vantor_facebook_FBRequestDelegate_nativeFbRequestOnFail(
    JNIEnv* env, jclass, jint number, jint request, jstring error)
{
    IFBRequestDelegate* delegate = FBRequestDelegateAdapter::getDelegate(request);
    if (!delegate) return;
    FBRequestDelegateAdapter::removeDelegate(request);
    delegate->fbRequestOnFail(static_cast<unsigned>(number), text(env, error));
}

// The values come as one array of alternating keys and values; an earlier key wins.
extern "C" JNIEXPORT void JNICALL Java_com_vantor_facebook_FBDialogDelegate_nativeFbDidComplete(
    JNIEnv* env, jclass, jobjectArray keysAndValues, jint dialog)
{
    IFBDialogDelegate* delegate = FBDialogDelegateAdapter::getDelegate(dialog);
    if (!delegate) return;
    std::map<std::string, std::string> values;
    // A null array counts as empty, and the delegate still hears of the completion, with an empty
    // map.
    const jsize count = keysAndValues ? env->GetArrayLength(keysAndValues) : 0;
    // The bound i + 1 < count keeps the value's index inside the array and skips a key without a
    // value: with 5 entries the pairs 0-1 and 2-3 are read and entry 4 is ignored.
    for (jsize i = 0; i + 1 < count; i += 2) {
        auto key = static_cast<jstring>(env->GetObjectArrayElement(keysAndValues, i));
        auto value = static_cast<jstring>(env->GetObjectArrayElement(keysAndValues, i + 1));
        values.emplace(text(env, key), text(env, value));
        // Local references otherwise last until the function returns, and two are made per pair,
        // so a long array could exhaust the table that holds them.
        env->DeleteLocalRef(key);
        env->DeleteLocalRef(value);
    }
    FBDialogDelegateAdapter::removeDelegate(dialog);
    // The Java side reports no post type for a dialog, so all three dialog callbacks pass
    // kFBPostTypeNone.
    delegate->fbDidComplete(values, kFBPostTypeNone);
}

extern "C" JNIEXPORT void JNICALL
Java_com_vantor_facebook_FBDialogDelegate_nativeFbDialogOnCancel(JNIEnv*, jclass, jint dialog)
{
    IFBDialogDelegate* delegate = FBDialogDelegateAdapter::getDelegate(dialog);
    if (!delegate) return;
    // The pointer was fetched above, so the entry can go first; a later report for the same dialog
    // is then dropped.
    FBDialogDelegateAdapter::removeDelegate(dialog);
    delegate->fbDialogOnCancel(kFBPostTypeNone);
}

extern "C" JNIEXPORT void JNICALL Java_com_vantor_facebook_FBDialogDelegate_nativeFbDialogOnFail(
    JNIEnv* env, jclass, jint dialog, jstring error)
{
    IFBDialogDelegate* delegate = FBDialogDelegateAdapter::getDelegate(dialog);
    if (!delegate) return;
    FBDialogDelegateAdapter::removeDelegate(dialog);
    delegate->fbDialogOnFail(text(env, error), kFBPostTypeNone);
}

extern "C" JNIEXPORT void JNICALL
Java_com_vantor_twitter_TwitterSessionDelegate_nativeTwDidLogin(JNIEnv*, jclass, jint session)
{
    if (auto* delegate = CTWSessionDelegateAdapter::getDelegate(session)) delegate->twDidLogin();
}

extern "C" JNIEXPORT void JNICALL
Java_com_vantor_twitter_TwitterSessionDelegate_nativeTwDidNotLogin(JNIEnv*, jclass, jint session,
                                                                   jint cancelled)
{
    // Any value but 0 counts as cancelled, as in the Facebook callback.
    if (auto* delegate = CTWSessionDelegateAdapter::getDelegate(session))
        delegate->twDidNotLogin(cancelled != 0);
}

extern "C" JNIEXPORT void JNICALL
Java_com_vantor_twitter_TwitterSessionDelegate_nativeTwDidLogout(JNIEnv*, jclass, jint session)
{
    if (auto* delegate = CTWSessionDelegateAdapter::getDelegate(session)) delegate->twDidLogout();
}

// The game has nothing to do when Twitter invalidates a session, nor with a request's answer.
extern "C" JNIEXPORT void JNICALL
Java_com_vantor_twitter_TwitterSessionDelegate_nativeTwSessionInvalidated(JNIEnv*, jclass, jint)
{}

// The empty body has to exist: a Java call to a native method without an implementation throws
// UnsatisfiedLinkError.
extern "C" JNIEXPORT void JNICALL
Java_com_vantor_twitter_TwitterRequestDelegate_nativeTWRequestOnComplete(JNIEnv*, jclass)
{}

extern "C" JNIEXPORT void JNICALL
Java_com_vantor_twitter_TwitterRequestDelegate_nativeTWRequestOnFail(JNIEnv*, jclass)
{}
