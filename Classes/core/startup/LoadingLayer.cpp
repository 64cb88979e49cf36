#include "core/startup/LoadingLayer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/helpers/GlobalHelpers.h"
#include "core/utils/Text.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/sprite/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/ProgressTimer.h"
#include "online/android/DeviceInfo.h"
#include "online/loaders/AssetsLoader.h"
#include "online/loaders/DataDownloader.h"
#include "online/loaders/ObbResourcesLoader.h"
#include "online/loaders/TexturesLoader.h"

namespace {

constexpr const char* kFont = "fonts/Candara-Bold.ttf";
constexpr float kFontSize = 10;
constexpr double kEasing = 0.1; // the share of the remaining distance the bar closes per frame

// A picture, or null without a log line when the file is not there: every picture of the screen
// may be missing.
engine::Sprite* optionalSprite(const std::string& path)
{
    return engine::FileUtils::shared().isFileExist(path) ? engine::Sprite::create(path) : nullptr;
}

// The smallest upright rectangle around a node's content, in world points.
engine::Rect worldBounds(const engine::Node& node)
{
    const engine::Size size = node.getContentSize();
    const engine::Vec2 corners[] = {node.convertToWorldSpace({0, 0}),
                                    node.convertToWorldSpace({size.width, 0}),
                                    node.convertToWorldSpace({0, size.height}),
                                    node.convertToWorldSpace({size.width, size.height})};
    float x0 = corners[0].x, y0 = corners[0].y, x1 = x0, y1 = y0;
    for (const engine::Vec2& corner : corners) {
        x0 = std::min(x0, corner.x);
        y0 = std::min(y0, corner.y);
        x1 = std::max(x1, corner.x);
        y1 = std::max(y1, corner.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

std::unique_ptr<ILoaderProtocol> makeLoader(kLoaderType type)
{
    switch (type) {
    case kLoaderTypeTextures:
        return std::make_unique<CTexturesLoader>();
    case kLoaderTypeDataPackages:
        return std::make_unique<CDataDownloader>();
    case kLoaderTypeAssetPacks:
        return std::make_unique<CAssetsLoader>();
    case kLoaderTypeExpansionFile:
        return std::make_unique<CObbResourcesLoader>();
    case kLoaderTypeNone:
        break;
    }
    return nullptr;
}

} // namespace

std::string loadingWordFor(const std::string& language)
{
    if (language == "ru") return "Загрузка";
    if (language == "de") return "Lädt";
    if (language == "fr") return "Chargement";
    if (language == "it") return "Caricamento";
    if (language == "es") return "Cargando";
    return "Loading";
}

CLoadingLayer* CLoadingLayer::create()
{
    return engine::createWith<CLoadingLayer>();
}

CLoadingLayer::~CLoadingLayer() = default;

bool CLoadingLayer::init()
{
    const engine::Director& director = engine::Director::shared();
    const engine::Size visible = director.getVisibleSize();
    const engine::Size window = director.getWinSize();
    if (!initWithColor({0, 0, 0, 255}, window.width, window.height)) return false;
    setCascadeOpacityEnabled(true);

    // The background is anchored on its left edge and grows only to fill the height.
    engine::Sprite* background = optionalSprite("loader/background.jpg");
    if (background) {
        const float height = background->getContentSize().height;
        if (visible.height > height && height > 0) background->setScale(visible.height / height);
        background->setAnchorPoint({0, 0.5f});
        background->setPosition(0, visible.height * 0.5f);
        background->setCascadeOpacityEnabled(true);
        addChild(background);
        buildLogo(*background, visible);
    }

    loadingWord_ = loadingWordFor(getSysLocale());
    label_ = engine::Label::create(loadingWord_, kFont, kFontSize);
    if (label_) label_->enableShadow({0, 0, 0, 128}, {0.5f, -0.5f});
    buildProgressFrame(visible, window);
    return true;
}

// The logo in the system's language, else in the default one; it sits on the background, so a
// wide logo on a narrow screen pushes the background left until the logo fits.
void CLoadingLayer::buildLogo(engine::Node& background, const engine::Size& visible)
{
    const std::string system = getSysLocale();
    logo_ = optionalSprite("loader/logo_" + system + ".png");
    if (!logo_ && system != getDefaultAppLocale())
        logo_ = optionalSprite(std::string("loader/logo_") + getDefaultAppLocale() + ".png");
    if (!logo_) return;
    const engine::Size area = background.getContentSize();
    logo_->setAnchorPoint({0.5f, 0.5f});
    logo_->setPosition(area.width * 0.68f, area.height * 0.78f);
    logo_->setVisible(false);
    logo_->setScale(0);
    background.addChild(logo_, 2);
    const engine::Size size = logo_->getContentSize();
    const engine::Vec2 corner = background.convertToWorldSpace(
        {logo_->getPosition().x + size.width * 0.5f, logo_->getPosition().y + size.height * 0.5f});
    if (corner.x > visible.width) background.setPositionX(visible.width - corner.x);
}

// The frame starts just below the bottom edge; without its picture the label alone stands at the
// bottom of the window and there is no bar.
void CLoadingLayer::buildProgressFrame(const engine::Size& visible, const engine::Size& window)
{
    frame_ = optionalSprite("loader/progress_bg.png");
    if (!frame_) {
        if (!label_) return;
        label_->setAnchorPoint({0.5f, 0.5f});
        label_->setPosition(visible.width * 0.5f, (window.height - visible.height) * 0.5f);
        addChild(label_);
        return;
    }
    const engine::Size area = frame_->getContentSize();
    frame_->setPosition(visible.width * 0.5f, -area.height * 0.5f);
    frame_->setCascadeOpacityEnabled(true);
    addChild(frame_, 1);
    if (label_) {
        label_->setAnchorPoint({0.5f, 0.5f});
        label_->setPosition(area.width * 0.5f, area.height * 0.5f);
        frame_->addChild(label_);
    }

    engine::Sprite* barPicture = optionalSprite("loader/progress_bar.png");
    if (!barPicture) return;
    bar_ = engine::ProgressTimer::create(barPicture);
    if (!bar_) return;
    bar_->setType(engine::ProgressTimer::Type::kBar);
    bar_->setMidpoint({0, 0});
    bar_->setBarChangeRate({1, 0});
    bar_->setPercentage(0);
    bar_->setPosition(area.width * 0.5f, area.height * 0.5f);
    frame_->addChild(bar_, -2);

    shine_ = optionalSprite("loader/progress_shine.png");
    if (!shine_) return;
    shine_->setAnchorPoint({1, 0.5f});
    shine_->setPosition(0, bar_->getContentSize().height * 0.5f);
    shine_->setScaleX(0);
    bar_->addChild(shine_);
}

void CLoadingLayer::addLoader(kLoaderType type)
{
    if (std::unique_ptr<ILoaderProtocol> loader = makeLoader(type))
        addLoader(type, std::move(loader));
}

void CLoadingLayer::addLoader(kLoaderType type, std::unique_ptr<ILoaderProtocol> loader)
{
    if (!loader || type < kLoaderTypeTextures || type > kLoaderTypeExpansionFile) return;
    std::erase_if(loaders_, [type](const auto& entry) { return entry.first == type; });
    loaders_.emplace_back(type, std::move(loader));
}

void CLoadingLayer::startLoading()
{
    std::erase_if(loaders_, [](const auto& entry) { return !entry.second->init(); });
    index_ = 0;
}

std::vector<kLoaderType> CLoadingLayer::loaderTypes() const
{
    std::vector<kLoaderType> types;
    for (const auto& entry : loaders_) types.push_back(entry.first);
    return types;
}

void CLoadingLayer::onEnter()
{
    LayerColor::onEnter();
    setTouchMode(engine::TouchMode::kOneByOne);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    scheduleUpdate();
    show();
}

void CLoadingLayer::onExit()
{
    unscheduleUpdate();
    LayerColor::onExit();
}

bool CLoadingLayer::onTouchBegan(engine::Touch*)
{
    return true;
}

void CLoadingLayer::show()
{
    stopAllActions();
    setOpacity(0);
    fadingIn_ = true;
    runAction(engine::Sequence::create(
        {engine::FadeTo::create(1, 255), engine::CallFunc::create([this] { onShow(); }, this)}));
}

void CLoadingLayer::onShow()
{
    fadingIn_ = false;
    fadePicture_ = nullptr;
    showLogo();
    showProgressFrame();
}

void CLoadingLayer::showLogo()
{
    if (!logo_) return;
    logo_->setVisible(true);
    logo_->runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.3f),
         engine::EaseBounceOut::create(engine::ScaleTo::create(0.5f, 1))}));
}

void CLoadingLayer::showProgressFrame()
{
    if (frameShown_ || !frame_) return;
    frameShown_ = true;
    frame_->runAction(engine::MoveBy::create(0.5f, {0, frame_->getContentSize().height * 1.5f}));
}

// The island beneath is live once the screen begins to fade: a tap on it then is the player's
// first, and must not be swallowed by a screen that is leaving.
void CLoadingLayer::hide()
{
    fadingIn_ = false;
    fadePicture_ = nullptr;
    setTouchEnabled(false);
    stopAllActions();
    runAction(
        engine::Sequence::create({engine::FadeTo::create(1, 0), engine::RemoveSelf::create()}));
    index_ = -1;
}

void CLoadingLayer::recalculateProgress()
{
    const auto& [type, loader] = loaders_[static_cast<size_t>(index_)];
    target_ = (index_ + loader->getLoadingProgress()) / static_cast<double>(loaders_.size());
    progressText_ = loader->getProgressString();
}

void CLoadingLayer::showProgress()
{
    const double progress = std::clamp(displayed_, 0.0, 1.0);
    if (bar_) {
        bar_->setPercentage(static_cast<float>(progress * 100));
        if (shine_) {
            const float x = static_cast<float>(progress) * bar_->getContentSize().width;
            shine_->setPositionX(x);
            const float width = shine_->getContentSize().width;
            shine_->setScaleX(width > 0 ? std::min(1.0f, x / width) : 1.0f);
        }
    }
    if (label_)
        label_->setString(
            progressText_.empty()
                ? utils::stringWithFormat("%s: %3.0f%%", loadingWord_.c_str(), progress * 100)
                : progressText_);
}

void CLoadingLayer::update(float dt)
{
    if (index_ == -1) return;
    // The observer may release this screen from its callbacks.
    engine::Ref<CLoadingLayer> self(this);
    step(dt);
    keepFrameIfUnchanged();
}

// Most of a start's frames show the same screen while pictures decode and the bar creeps by
// less than a pixel: those keep the last picture rather than draw it again. Once the screen has
// faded in, what still moves is the logo and the progress frame with its bar and label, over a
// background that stands: those frames draw again only where these were and are now.
void CLoadingLayer::keepFrameIfUnchanged()
{
    if (index_ == -1) return;
    const float width = bar_ ? bar_->getContentSize().width : 0;
    const long barEnd = std::lround(std::clamp(displayed_, 0.0, 1.0) * width * 2);
    const std::string shown = label_ ? label_->getString() : std::string();
    engine::Director& director = engine::Director::shared();
    const size_t running = director.getActionManager().getNumberOfRunningActions();
    if (barEnd == shownBarEnd_ && shown == shownLabel_ && running == 0) {
        director.keepLastFrame();
        return;
    }
    const std::vector<engine::Rect> moving = movingAreas();
    const bool standing = getDisplayedOpacity() == 255 && shownOpacity_ == 255;
    const size_t ownActions = (logo_ ? logo_->getNumberOfRunningActions() : 0) +
                              (frame_ ? frame_->getNumberOfRunningActions() : 0);
    if (standing && running == ownActions && shownAreas_) {
        // Where the parts were and where they are now; the logo and the frame stand far apart,
        // and what lies between them stays as it was.
        for (const engine::Rect& area : *shownAreas_) director.redrawOnly(area);
        for (const engine::Rect& area : moving) director.redrawOnly(area);
    }
    shownAreas_ = moving;
    shownOpacity_ = getDisplayedOpacity();
    shownBarEnd_ = barEnd;
    shownLabel_ = shown;
}

// Where each of the logo and the progress frame with its children covers the window, in points.
std::vector<engine::Rect> CLoadingLayer::partBounds() const
{
    std::vector<engine::Rect> bounds;
    const std::array<const engine::Node*, 5> parts{logo_.get(), frame_.get(), label_.get(),
                                                   bar_.get(), shine_.get()};
    for (const engine::Node* part : parts)
        if (part && part->isVisible()) bounds.push_back(worldBounds(*part));
    return bounds; // where a hidden part was is in the last frame's areas
}

// The same with a margin for the filtering at their edges.
std::vector<engine::Rect> CLoadingLayer::movingAreas() const
{
    constexpr float kMargin = 2;
    std::vector<engine::Rect> areas = partBounds();
    for (engine::Rect& area : areas)
        area = {area.getMinX() - kMargin, area.getMinY() - kMargin, area.size.width + 2 * kMargin,
                area.size.height + 2 * kMargin};
    return areas;
}

// While the screen fades in, only its opacity changes: the logo waits hidden and the progress
// frame below the bottom edge. Drawn as it stands, each of those frames would filter the scaled
// background over the whole window once more. The screen is drawn once at full opacity into a
// picture of the window's pixels instead, and the fade shows that picture texel for pixel at the
// screen's opacity: over the black of a cleared frame, the same pixels for far less work.
void CLoadingLayer::visit(engine::Renderer& renderer, const glm::mat4& parentTransform,
                          uint32_t parentFlags)
{
    if (!fadesAsOnePicture(renderer)) {
        fadePicture_ = nullptr;
        LayerColor::visit(renderer, parentTransform, parentFlags);
        return;
    }
    const engine::Size pixels = engine::Director::shared().getViewPortInPixels().size;
    const engine::Texture2D* held = fadePicture_ ? fadePicture_->getTexture() : nullptr;
    if (!held || held->getPixelsWide() != std::lround(pixels.width) ||
        held->getPixelsHigh() != std::lround(pixels.height))
        takeFadePicture(renderer, parentTransform, parentFlags);
    if (!fadePicture_) {
        LayerColor::visit(renderer, parentTransform, parentFlags);
        return;
    }
    fadePicture_->getSprite()->setOpacity(getDisplayedOpacity());
    fadePicture_->visit(renderer, glm::mat4(1.0f), parentFlags);
}

// Only over a frame cleared to black with nothing drawn yet, which the screen at any opacity
// leaves black, and only while nothing that changes during the fade is in the window.
bool CLoadingLayer::fadesAsOnePicture(const engine::Renderer& renderer) const
{
    if (!fadingIn_ || !isVisible() || getDisplayedOpacity() == 255) return false;
    const engine::Color4F& clear = renderer.getClearColour();
    if (!renderer.isUntouchedSinceClear() || renderer.isScissorActive() || clear.a < 1 ||
        clear.r > 0 || clear.g > 0 || clear.b > 0)
        return false;
    // A part that only touches the window's edge covers no pixel of it.
    const engine::Size window = engine::Director::shared().getWinSize();
    const std::vector<engine::Rect> parts = partBounds();
    return std::none_of(parts.begin(), parts.end(), [&window](const engine::Rect& part) {
        return part.getMaxX() > 0 && part.getMinX() < window.width && part.getMaxY() > 0 &&
               part.getMinY() < window.height;
    });
}

void CLoadingLayer::takeFadePicture(engine::Renderer& renderer, const glm::mat4& parentTransform,
                                    uint32_t parentFlags)
{
    fadePicture_ = engine::RenderTexture::createForScreen();
    if (!fadePicture_) return;
    fadePicture_->getTexture()->setAliasTexParameters(); // shown texel for pixel
    // It covers the window opaquely, so it replaces the cleared frame rather than blend over it.
    fadePicture_->getSprite()->setBlendFunc(engine::BlendFunc::REPLACE);
    const uint8_t opacity = getOpacity();
    setOpacity(255);
    fadePicture_->beginWithClear(renderer, {0, 0, 0, 1});
    LayerColor::visit(renderer, parentTransform, parentFlags | engine::kTransformDirty);
    fadePicture_->end();
    setOpacity(opacity);
}

void CLoadingLayer::step(float dt)
{
    const double before = displayed_;
    displayed_ = displayed_ * (1 - kEasing) + target_ * kEasing;
    if (displayed_ != before) showProgress();

    if (index_ < static_cast<int>(loaders_.size())) {
        driveCurrentLoader(dt);
        return;
    }
    target_ = std::max(target_, 1.0);
    if (static_cast<float>(displayed_) < static_cast<float>(target_)) return;
    index_ = -1;
    if (observer_) observer_->onLoadingCompleted();
}

void CLoadingLayer::driveCurrentLoader(float dt)
{
    auto& [type, loader] = loaders_[static_cast<size_t>(index_)];
    switch (loader->getLoaderState()) {
    case kLoaderStateIdle:
        loader->startLoading();
        break;
    case kLoaderStateLoading:
        loader->update(dt);
        recalculateProgress();
        break;
    case kLoaderStateCompleted:
        recalculateProgress();
        ++index_;
        break;
    case kLoaderStateFailed:
        engine::log("loader %d failed", static_cast<int>(type));
        if (observer_ && observer_->onLoadingFailed(type)) {
            hide();
            return;
        }
        ++index_;
        break;
    }
}
