/*
 * Plays intro videos through the Java activity and reports their end to the game's delegate. The
 * activity's callback does not call the delegate itself: it schedules a one-time call on the
 * director's scheduler, which then tells the delegate. The shared player is built on first use
 * unless another one was set before.
 */
#include "online/android/IntroVideoPlayer.h"

#include <jni.h>
#include <string>

#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "engine/jni/JniHelper.h"

namespace {

constexpr const char* kExtension = "com/vantor/lib/VarnixActivityExtension";
constexpr const char* kEndOfVideoKey = "intro_video_ended";

engine::Ref<CIntroVideoPlayer>& sharedPlayer()
{
    // Allocated once and never deleted, so the reference is not destroyed along with other statics
    // at exit.
    static auto* player = new engine::Ref<CIntroVideoPlayer>();
    return *player;
}

} // namespace

CIntroVideoPlayer* CIntroVideoPlayer::shared()
{
    engine::Ref<CIntroVideoPlayer>& player = sharedPlayer();
    if (!player) player = engine::createWith<CIntroVideoPlayer_android>();
    return player.get();
}

// Passing null drops the current player, and the next shared() builds the Java one again.
void CIntroVideoPlayer::setShared(CIntroVideoPlayer* player)
{
    sharedPlayer() = player;
}

void CIntroVideoPlayer::scheduleEndOfVideo()
{
    engine::Director::shared().getScheduler().schedule([this](float dt) { scheduleCall(dt); }, this,
                                                       kEndOfVideoKey, 1.0f / 60);
}

void CIntroVideoPlayer::scheduleCall(float)
{
    // A scheduled call repeats until it is removed. It is removed before the delegate runs, so
    // that an end scheduled from inside the delegate is kept.
    engine::Director::shared().getScheduler().unschedule(kEndOfVideoKey, this);
    if (delegate_) delegate_->onEndShowVideo();
}

void CIntroVideoPlayer_android::playIntro(const char* path, bool flag)
{
    // A std::string must not be built from a null pointer, so a null path becomes an empty one.
    engine::JniHelper::callStaticVoid(kExtension, "nativePlayIntro", "(Ljava/lang/String;I)V",
                                      std::string(path ? path : ""), flag ? 1 : 0);
}

void CIntroVideoPlayer_android::pause()
{
    engine::JniHelper::callStaticVoid(kExtension, "nativePause", "()V");
}

void CIntroVideoPlayer_android::resume()
{
    engine::JniHelper::callStaticVoid(kExtension, "nativeResume", "()V");
}

// The end of a video, from the activity.
extern "C" JNIEXPORT void JNICALL
Java_com_vantor_lib_VarnixActivityExtension_nativeEndIntroVideo(JNIEnv*, jclass)
{
    CIntroVideoPlayer::shared()->scheduleEndOfVideo();
}
