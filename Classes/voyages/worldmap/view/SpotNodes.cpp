/*
 * Draws the spots of the chart and turns taps on them into calls to their observer. The base class
 * tests touches against the node's box, and the kinds of spot size that box by their picture.
 * Setters that affect the drawing skip equal values and redraw the part concerned. A replaced part
 * is released by its member at once but stays in the tree until its closing action removes it, so
 * old and new overlap for a moment.
 */
#include "voyages/worldmap/view/SpotNodes.h"

#include <cstdio>

#include "core/helpers/GlobalHelpers.h"
#include "core/tables/resources/ManagerResources.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/input/Touch.h"
#include "engine/sprite/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Scale9Sprite.h"
#include "interface/common/UIStyle.h"

using engine::Vec2;

namespace {

// Everything under "worldMap/ports/" is painted at twice the size it shows.
constexpr float kSpotScale = 0.5f;
constexpr const char* kPortIcon = "worldMap/ports/port_icon.png";
constexpr float kFadeSeconds = 0.3f;
// The total for both sides, so 4 on each.
constexpr float kRibbonPadding = 8;

// Fades a part out and drops it from the tree.
void fadeAway(engine::Node* node)
{
    // A fade-in still running would work against the fade-out.
    node->stopAllActions();
    node->runAction(engine::Sequence::create(
        {engine::FadeTo::create(kFadeSeconds, 0), engine::RemoveSelf::create()}));
}

engine::Sprite* createPortIcon(engine::Node& spot)
{
    engine::Sprite* icon = engine::Sprite::create(kPortIcon);
    if (!icon) return nullptr;
    // The spot takes the icon's size, which makes the icon its tap area. Badge, ribbon and
    // resource icon are placed by that size, so the port icon has to come first.
    spot.setContentSize(icon->getContentSize());
    icon->setCascadeOpacityEnabled(true);
    icon->setPosition(spot.getContentSize().toVec2() / 2);
    spot.addChild(icon, 1);
    return icon;
}

} // namespace

// --- any spot

bool CWorldMapSpotNode::pointInSpot(const Vec2& point) const
{
    const engine::Size& size = getContentSize();
    // The edges count as inside. Point and size are both unscaled: an icon painted 120 wide shows
    // 60 wide, yet is tested from 0 to 120.
    return point.x >= 0 && point.y >= 0 && point.x <= size.width && point.y <= size.height;
}

bool CWorldMapSpotNode::takesTouch(const engine::Touch& touch) const
{
    if (locked_ || !isVisible()) return false;
    return pointInSpot(convertToNodeSpace(touch.getLocation()));
}

bool CWorldMapSpotNode::onTouchBegan(engine::Touch* touch)
{
    return touch && takesTouch(*touch);
}

bool CWorldMapSpotNode::onTouchMoved(engine::Touch* touch)
{
    return touch && takesTouch(*touch);
}

bool CWorldMapSpotNode::onTouchEnded(engine::Touch* touch)
{
    // Lock, visibility and box are tested again at the end, so a finger that slid off, or a spot
    // locked meanwhile, reports nothing.
    if (!touch || !takesTouch(*touch)) return false;
    if (observer_) observer_->onWorldMapSpotTouched(objectId_, type_);
    return true;
}

// --- port

CPortNode* CPortNode::create(IWorldMapSpotNodeObserver* observer)
{
    return engine::createWith<CPortNode>(observer);
}

bool CPortNode::init(IWorldMapSpotNodeObserver* observer)
{
    if (!Node::init()) return false;
    observer_ = observer;
    type_ = kWorldMapSpotTypePort;
    // The spot's position on the chart marks a point near the foot of the icon, a fifth of the way
    // up.
    setAnchorPoint({0.5f, 0.2f});
    portIcon_ = createPortIcon(*this);
    if (!portIcon_) return false;
    setScale(kSpotScale);
    setCascadeOpacityEnabled(true);
    return true;
}

void CPortNode::onEnter()
{
    CWorldMapSpotNode::onEnter();
    // Entering makes a new ribbon even if one exists. The resource icon is made only when missing,
    // as setResourceID may have drawn it already.
    onReputationGradeUpdated();
    if (resourceId_ > 0 && !resourceIcon_) createResourceIcon();
    onDisplayedNameUpdated();
}

void CPortNode::setReputationGrade(int grade)
{
    if (grade == grade_) return;
    grade_ = grade;
    onReputationGradeUpdated();
}

void CPortNode::setResourceID(int resourceId)
{
    if (resourceId == resourceId_) return;
    resourceId_ = resourceId;
    createResourceIcon();
}

void CPortNode::setDisplayedName(const std::string& name)
{
    if (name == name_) return;
    name_ = name;
    onDisplayedNameUpdated();
}

// The ribbon's colour tells the grade. The name label moves over from the old ribbon to the new.
void CPortNode::onReputationGradeUpdated()
{
    const bool replacing = ribbon_ != nullptr;
    if (ribbon_) {
        // The label is taken off before the old ribbon fades, or it would fade and leave the tree
        // with it.
        if (nameLabel_) nameLabel_->removeFromParent(false);
        fadeAway(ribbon_.get());
        ribbon_.reset();
    }
    char file[48];
    // Two digits, so grade 3 uses ribbon_03.png.
    std::snprintf(file, sizeof file, "worldMap/ports/ribbon_%02d.png", grade_);
    ribbon_ = engine::Scale9Sprite::create(file);
    // Without a ribbon picture the label stays loose until a later ribbon takes it up.
    if (!ribbon_) return;
    ribbon_->setCascadeOpacityEnabled(true);
    ribbon_->setAnchorPoint({0.5f, 0.7f});
    ribbon_->setPosition(getContentSize().width / 2, 0);
    if (portIcon_) portIcon_->addChild(ribbon_.get(), 1);
    if (replacing) {
        ribbon_->setOpacity(0);
        ribbon_->runAction(engine::FadeTo::create(0.1f, 255));
    }
    fitRibbonToLabel();
    if (nameLabel_) ribbon_->addChild(nameLabel_.get());
}

void CPortNode::onDisplayedNameUpdated()
{
    if (!portIcon_) return;
    if (nameLabel_) {
        nameLabel_->setString(name_);
    } else {
        LabelStyle style;
        style.size = 9;
        style.shadow = true;
        nameLabel_ = createLabel(name_, style);
        if (nameLabel_) nameLabel_->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    }
    fitRibbonToLabel();
    // A label already on a ribbon must not be added a second time.
    if (nameLabel_ && ribbon_ && !nameLabel_->getParent()) ribbon_->addChild(nameLabel_.get());
}

// A long name widens the ribbon, with a little cloth to spare on either side.
void CPortNode::fitRibbonToLabel()
{
    if (!ribbon_ || !nameLabel_) return;
    const engine::Size ribbon = ribbon_->getContentSize();
    const float labelWidth = nameLabel_->getContentSize().width;
    // A ribbon 80 wide holds a label of up to 72; a label of 90 widens it to 98. Nothing here
    // narrows it, so a shorter name keeps the wide ribbon until a grade change or re-entry makes a
    // new one.
    if (labelWidth > ribbon.width - kRibbonPadding)
        ribbon_->setContentSize({labelWidth + kRibbonPadding, ribbon.height});
    const engine::Size fitted = ribbon_->getContentSize();
    nameLabel_->setPosition(0.5f * fitted.width, 0.59f * fitted.height);
}

void CPortNode::createResourceIcon()
{
    // Read before destroyResourceIcon, which clears the member.
    const bool replacing = resourceIcon_ != nullptr;
    destroyResourceIcon();
    const std::string& name = ManagerResources::sharedManager().getResourceAdminName(resourceId_);
    // A resource id without a name leaves the port with no icon, the old one having been sent away
    // already.
    if (name.empty() || !portIcon_) return;
    resourceIcon_ = engine::Sprite::create("resources/images/" + name + ".png");
    if (!resourceIcon_) return;
    // This comes on top of the spot's own half scale, so the picture shows at 0.35 of its painted
    // size.
    resourceIcon_->setScale(0.7f);
    resourceIcon_->setPosition(getContentSize().toVec2() / 2);
    portIcon_->addChild(resourceIcon_.get(), 2);
    if (replacing) {
        resourceIcon_->setOpacity(0);
        resourceIcon_->runAction(engine::FadeTo::create(kFadeSeconds, 255));
    }
}

void CPortNode::destroyResourceIcon()
{
    if (!resourceIcon_) return;
    resourceIcon_->stopAllActions();
    // The old icon shrinks over the same time in which its successor fades in.
    resourceIcon_->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(kFadeSeconds, 0), engine::RemoveSelf::create()}));
    resourceIcon_.reset();
}

// --- event port

CEventPortNode* CEventPortNode::create(IWorldMapSpotNodeObserver* observer)
{
    return engine::createWith<CEventPortNode>(observer);
}

bool CEventPortNode::init(IWorldMapSpotNodeObserver* observer)
{
    if (!Node::init()) return false;
    observer_ = observer;
    type_ = kWorldMapSpotTypeEventPort;
    setScale(kSpotScale);
    setAnchorPoint({0.5f, 0.2f});
    setCascadeOpacityEnabled(true);
    portIcon_ = createPortIcon(*this);
    if (!portIcon_) return false;
    // A missing badge picture is tolerated, while a missing port icon makes the creation fail.
    if (engine::Sprite* badge = engine::Sprite::create("worldMap/ports/icon_event.png")) {
        badge->setPosition(getContentSize().toVec2() / 2);
        portIcon_->addChild(badge);
    }
    return true;
}

// --- enemy spot

CEnemySpotNode* CEnemySpotNode::create(IWorldMapSpotNodeObserver* observer)
{
    return engine::createWith<CEnemySpotNode>(observer);
}

bool CEnemySpotNode::init(IWorldMapSpotNodeObserver* observer)
{
    if (!Node::init()) return false;
    observer_ = observer;
    type_ = kWorldMapSpotTypeEnemySpot;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setCascadeOpacityEnabled(true);
    setScale(kSpotScale);
    return true;
}

void CEnemySpotNode::setEnemyType(kEnemyType type)
{
    if (type == enemyType_) return;
    enemyType_ = type;
    onEnemyTypeUpdated();
}

// An empty spot keeps its last size, so that it stays where it was when the next enemy comes.
void CEnemySpotNode::onEnemyTypeUpdated()
{
    if (picture_) {
        fadeAway(picture_.get());
        picture_.reset();
    }
    const char* file = nullptr;
    const char* caption = nullptr;
    if (enemyType_ == kEnemyTypePirates) {
        file = "worldMap/ports/pirates.png";
        caption = "pirates";
    } else if (enemyType_ == kEnemyTypeNavyFleet) {
        file = "worldMap/ports/navy_fleet.png";
        caption = "navy_fleet";
    }
    // With no picture to show, the spot also keeps its last caption; only the picture goes.
    if (!file) return;
    caption_ = getLocalizedText(caption, nullptr, caption);
    picture_ = engine::Sprite::create(file);
    if (!picture_) return;
    setContentSize(picture_->getContentSize());
    picture_->setPosition(getContentSize().toVec2() / 2);
    addChild(picture_.get());
}

void CEnemySpotNode::setContentSize(const engine::Size& size)
{
    CWorldMapSpotNode::setContentSize(size);
    // Keeps the picture centred when the size is set from outside.
    if (picture_) picture_->setPosition(size.toVec2() / 2);
}
