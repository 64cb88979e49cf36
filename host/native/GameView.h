#pragma once

#include <jni.h>
#include <string>
#include <vector>

#include "host/native/JavaRuntime.h"

namespace host {

// Where touches and keys go. The game's view implements it; the input tests record it.
class TouchSink
{
public:
    virtual ~TouchSink() = default;
    // Points are frame pixels, y down.
    virtual void touchBegan(int id, float x, float y) = 0;
    virtual void touchesMoved(const std::vector<int>& ids, const std::vector<float>& xs,
                              const std::vector<float>& ys) = 0;
    virtual void touchEnded(int id, float x, float y) = 0;
    virtual void touchesCancelled(const std::vector<int>& ids, const std::vector<float>& xs,
                                  const std::vector<float>& ys) = 0;
    virtual void backPressed() = 0;
};

// The game as the host sees it: the Java renderer class, which loads the library and passes each
// call on. A Java exception in any call is printed and makes that call report false; the host
// then stops, as a phone's application would.
class GameView final : public TouchSink
{
public:
    // Finds the renderer class and its methods; false (with error set) when the jar is broken.
    bool bind(JavaRuntime& java, std::string& error);

    bool surfaceCreated(int width, int height);
    bool surfaceChanged(int width, int height);
    bool drawFrame();
    bool pause();
    bool resume();
    bool destroy();

    void touchBegan(int id, float x, float y) override;
    void touchesMoved(const std::vector<int>& ids, const std::vector<float>& xs,
                      const std::vector<float>& ys) override;
    void touchEnded(int id, float x, float y) override;
    void touchesCancelled(const std::vector<int>& ids, const std::vector<float>& xs,
                          const std::vector<float>& ys) override;
    void backPressed() override;

    // False once any call failed.
    bool healthy() const { return healthy_; }

private:
    bool finish();
    void callArrays(jmethodID method, const std::vector<int>& ids, const std::vector<float>& xs,
                    const std::vector<float>& ys);

    JavaRuntime* java_ = nullptr;
    jclass renderer_ = nullptr;
    jmethodID surfaceCreated_ = nullptr;
    jmethodID surfaceChanged_ = nullptr;
    jmethodID drawFrame_ = nullptr;
    jmethodID touchBegan_ = nullptr;
    jmethodID touchesMoved_ = nullptr;
    jmethodID touchEnded_ = nullptr;
    jmethodID touchesCancelled_ = nullptr;
    jmethodID keyDown_ = nullptr;
    jmethodID pause_ = nullptr;
    jmethodID resume_ = nullptr;
    jmethodID destroy_ = nullptr;
    bool healthy_ = true;
};

} // namespace host
