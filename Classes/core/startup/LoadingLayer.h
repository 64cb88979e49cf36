#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/LayerColor.h"
#include "online/loaders/LoaderProtocol.h"

namespace engine {
class Label;
class ProgressTimer;
class RenderTexture;
class Sprite;
} // namespace engine

// Told how the start-up loaders went.
class ILoadingLayerObserver
{
public:
    virtual ~ILoadingLayerObserver() = default;
    virtual void onLoadingCompleted() = 0;
    // True stops the loading screen; false goes on with the next loader.
    virtual bool onLoadingFailed(kLoaderType type) = 0;
};

// The loading screen, above everything while the start-up loaders run: a background, the logo in
// the player's language bouncing in, and a progress frame sliding up from the bottom edge with a
// bar, a shine at its end and a percentage. It runs its loaders one after another from its frame
// update, eases the bar towards their progress so that it never jumps, and swallows every touch
// while it is up.
class CLoadingLayer : public engine::LayerColor
{
public:
    // The loading screen's touch priority: below everything, so that nothing under it is reached.
    static constexpr int kTouchPriority = -256;

    static CLoadingLayer* create();
    bool init() override;

    void setObserver(ILoadingLayerObserver* observer) { observer_ = observer; }
    // Makes the loader of that kind and appends it, replacing one of the same kind; 0 and unknown
    // kinds do nothing.
    void addLoader(kLoaderType type);
    // Appends a given loader under a kind, replacing one of the same kind.
    void addLoader(kLoaderType type, std::unique_ptr<ILoaderProtocol> loader);
    // Drops the loaders whose init refuses and starts with the first.
    void startLoading();

    void show();
    void hide();

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void update(float dt) override;
    void visit(engine::Renderer& renderer, const glm::mat4& parentTransform,
               uint32_t parentFlags) override;

    // What the screen shows and holds, for the tests of its behaviour.
    std::vector<kLoaderType> loaderTypes() const;
    double displayedProgress() const { return displayed_; }
    double targetProgress() const { return target_; }
    int currentLoaderIndex() const { return index_; }
    const std::string& loadingWord() const { return loadingWord_; }
    engine::Label* progressLabel() const { return label_.get(); }
    engine::Sprite* logo() const { return logo_.get(); }
    engine::ProgressTimer* progressBar() const { return bar_.get(); }

protected:
    CLoadingLayer() = default;
    ~CLoadingLayer() override;

private:
    void onShow();
    void showLogo();
    void showProgressFrame();
    void buildLogo(engine::Node& background, const engine::Size& visible);
    void buildProgressFrame(const engine::Size& visible, const engine::Size& window);
    void recalculateProgress();
    void showProgress();
    void driveCurrentLoader(float dt);
    void step(float dt);
    void keepFrameIfUnchanged();
    std::vector<engine::Rect> partBounds() const;
    std::vector<engine::Rect> movingAreas() const;
    bool fadesAsOnePicture(const engine::Renderer& renderer) const;
    void takeFadePicture(engine::Renderer& renderer, const glm::mat4& parentTransform,
                         uint32_t parentFlags);

    engine::Ref<engine::Sprite> logo_;
    engine::Ref<engine::Sprite> frame_;
    engine::Ref<engine::Sprite> shine_;
    engine::Ref<engine::Label> label_;
    engine::Ref<engine::ProgressTimer> bar_;
    bool frameShown_ = false;
    // While fading in: the screen at full opacity, in the window's pixels.
    bool fadingIn_ = false;
    engine::Ref<engine::RenderTexture> fadePicture_;
    double target_ = 0;
    double displayed_ = 0;
    std::string progressText_;
    // What the last drawn frame showed: the bar's end in half points, the label...
    long shownBarEnd_ = -1;
    std::string shownLabel_;
    // ... where its moving parts stood, and its opacity.
    std::optional<std::vector<engine::Rect>> shownAreas_;
    uint8_t shownOpacity_ = 0;
    std::string loadingWord_;
    int index_ = -1;
    std::vector<std::pair<kLoaderType, std::unique_ptr<ILoaderProtocol>>> loaders_;
    ILoadingLayerObserver* observer_ = nullptr;

    template <class T, class... Args>
    friend T* engine::createWith(Args&&...);
};

// The word shown beside the percentage, in the system's language.
std::string loadingWordFor(const std::string& language);
