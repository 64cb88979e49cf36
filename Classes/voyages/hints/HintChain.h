#pragma once

// The steps of a voyage hint chain, in the order the tutorial's first voyage walks them.
enum kHintType : int {
    kHintTypeNone = 0,
    kHintTypeOpenWorldMap = 1,
    kHintTypeWorldMapIntro = 2,
    kHintTypeSelectPort = 3,
    kHintTypeSelectEnemy = 4,
    kHintTypeSelectPirates = 5,
    kHintTypeSelectNavy = 6,
    kHintTypeExpeditionConfig = 7,
    kHintTypeLoadShip = 8,
    kHintTypeRunExpedition = 9,
    kHintTypeAttack = 10,
    kHintTypeExpeditionList = 11,
    kHintTypeSelectExpedition = 12,
    kHintTypeSpeedupExpedition = 13,
    kHintTypeFinal = 14,
};

// How a step ends: when the player does its action, or when its popup is closed.
enum kHintMode : int {
    kHintModeAction = 0,
    kHintModePopup = 1,
};

// One step of a chain.
class CHintChainStep
{
public:
    CHintChainStep() = default;
    CHintChainStep(kHintType type, kHintMode mode) : type_(type), mode_(mode) {}
    virtual ~CHintChainStep() = default;
    CHintChainStep(const CHintChainStep&) = default;
    CHintChainStep& operator=(const CHintChainStep&) = default;

    virtual kHintType getHintType() const { return type_; }
    virtual void setHintType(kHintType type) { type_ = type; }
    virtual kHintMode getHintMode() const { return mode_; }
    virtual void setHintMode(kHintMode mode) { mode_ = mode; }

private:
    kHintType type_ = kHintTypeNone;
    kHintMode mode_ = kHintModeAction;
};

// Puts arrows on its own buttons when a chain moves on to a new step.
class IHintChainObserver
{
public:
    virtual ~IHintChainObserver() = default;
    virtual void onHintChainAdvanced(const CHintChainStep& step) = 0;
};
