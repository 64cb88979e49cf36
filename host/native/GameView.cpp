/*
 * Passes surface, frame, touch and key events to static methods of a Java class over JNI. A
 * successful bind must come first, as it fills in the runtime, class and method ids that the other
 * calls use. Those calls end in finish, which takes a pending Java exception and notes it in a
 * flag. Surface, frame and lifecycle calls return the flag; touch and key calls drop it, so their
 * failure shows at the next call that returns it.
 */
#include "host/native/GameView.h"

namespace host {
namespace {

constexpr const char* kRendererClass = "com/vantor/lib/CorvaneRenderer";
constexpr jint kKeyBack = 4;

} // namespace

bool GameView::bind(JavaRuntime& java, std::string& error)
{
    // Only the address is kept, so the runtime must outlive the calls made through this view.
    java_ = &java;
    renderer_ = java.findClass(kRendererClass);
    if (!renderer_) {
        error = std::string("the game's Java classes are missing (") + kRendererClass + ")";
        return false;
    }
    JNIEnv* env = java.env();
    struct Method
    {
        // A reference to the member, so the loop below stores each id straight into the view.
        jmethodID& id;
        const char* name;
        const char* signature;
    };
    // The JNI signatures must match the Java methods exactly: (IFF)V takes an int and two floats
    // and returns nothing, [F is a float array and Z a boolean. A changed signature also needs its
    // call below changed, since the arguments there are not checked by the compiler.
    const Method methods[] = {
        {surfaceCreated_, "onSurfaceCreated", "(II)V"},
        {surfaceChanged_, "onSurfaceChanged", "(II)V"},
        {drawFrame_, "onDrawFrame", "()V"},
        {touchBegan_, "onTouchesBegin", "(IFF)V"},
        {touchesMoved_, "onTouchesMove", "([I[F[F)V"},
        {touchEnded_, "onTouchesEnd", "(IFF)V"},
        {touchesCancelled_, "onTouchesCancel", "([I[F[F)V"},
        {keyDown_, "onKeyDown", "(I)Z"},
        {pause_, "onPause", "()V"},
        {resume_, "onResume", "()V"},
        {destroy_, "onDestroy", "()V"},
    };
    for (const Method& method : methods) {
        method.id = env->GetStaticMethodID(renderer_, method.name, method.signature);
        if (!method.id) {
            // A failed lookup leaves a Java exception pending, and ordinary JNI calls may not be
            // made until it is dealt with.
            java.takeException();
            error = std::string("the game's renderer class lacks ") + method.name;
            return false;
        }
    }
    return true;
}

bool GameView::finish()
{
    // A later call without an exception does not set the flag again, so false sticks. The flag is
    // not tested before calling into Java; stopping is up to the caller.
    if (java_->takeException()) healthy_ = false;
    return healthy_;
}

bool GameView::surfaceCreated(int width, int height)
{
    java_->env()->CallStaticVoidMethod(renderer_, surfaceCreated_, width, height);
    return finish();
}

bool GameView::surfaceChanged(int width, int height)
{
    java_->env()->CallStaticVoidMethod(renderer_, surfaceChanged_, width, height);
    return finish();
}

bool GameView::drawFrame()
{
    java_->env()->CallStaticVoidMethod(renderer_, drawFrame_);
    return finish();
}

bool GameView::pause()
{
    java_->env()->CallStaticVoidMethod(renderer_, pause_);
    return finish();
}

bool GameView::resume()
{
    java_->env()->CallStaticVoidMethod(renderer_, resume_);
    return finish();
}

bool GameView::destroy()
{
    java_->env()->CallStaticVoidMethod(renderer_, destroy_);
    return finish();
}

void GameView::touchBegan(int id, float x, float y)
{
    java_->env()->CallStaticVoidMethod(renderer_, touchBegan_, id, x, y);
    finish();
}

void GameView::touchEnded(int id, float x, float y)
{
    java_->env()->CallStaticVoidMethod(renderer_, touchEnded_, id, x, y);
    finish();
}

// Makes one Java call from three parallel lists. The count comes from ids alone, so xs and ys must
// be at least as long: two ids read the first two entries of each.
void GameView::callArrays(jmethodID method, const std::vector<int>& ids,
                          const std::vector<float>& xs, const std::vector<float>& ys)
{
    JNIEnv* env = java_->env();
    auto count = static_cast<jsize>(ids.size());
    jintArray idArray = env->NewIntArray(count);
    jfloatArray xArray = env->NewFloatArray(count);
    jfloatArray yArray = env->NewFloatArray(count);
    // Creating an array gives null when memory runs out; the call is then skipped and finish takes
    // the exception.
    if (idArray && xArray && yArray) {
        env->SetIntArrayRegion(idArray, 0, count, ids.data());
        env->SetFloatArrayRegion(xArray, 0, count, xs.data());
        env->SetFloatArrayRegion(yArray, 0, count, ys.data());
        env->CallStaticVoidMethod(renderer_, method, idArray, xArray, yArray);
    }
    finish();
    // Local references otherwise last until control returns to Java, so a long run of moves from
    // native code would pile them up.
    if (idArray) env->DeleteLocalRef(idArray);
    if (xArray) env->DeleteLocalRef(xArray);
    if (yArray) env->DeleteLocalRef(yArray);
}

void GameView::touchesMoved(const std::vector<int>& ids, const std::vector<float>& xs,
                            const std::vector<float>& ys)
{
    callArrays(touchesMoved_, ids, xs, ys);
}

void GameView::touchesCancelled(const std::vector<int>& ids, const std::vector<float>& xs,
                                const std::vector<float>& ys)
{
    callArrays(touchesCancelled_, ids, xs, ys);
}

void GameView::backPressed()
{
    // The Java method returns a boolean, so this call variant is needed although the answer is
    // dropped.
    java_->env()->CallStaticBooleanMethod(renderer_, keyDown_, kKeyBack);
    finish();
}

} // namespace host
