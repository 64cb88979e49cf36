#pragma once

#include <map>
#include <utility>
#include <vector>

#include "core/data/ResBundle.h"
#include "core/utils/Singleton.h"
#include "engine/sprite/Sprite.h"
#include "engine/text/Label.h"
#include "interface/windows/WindowTriple.h"

// The outcome of one finished voyage or sea battle: where it went, what it cost and what it
// brought back, the extra finds already rolled in.
class WindowExpeditionRevenueModel : public WindowModel
{
public:
    int getPortID() const { return portId_; }
    void setPortID(int id) { portId_ = id; }
    const ResBundle& getExpeditionCost() const { return cost_; }
    void setExpeditionCost(const ResBundle& cost) { cost_ = cost; }
    const ResBundle& getExpeditionRevenue() const { return revenue_; }
    void setExpeditionRevenue(const ResBundle& revenue) { revenue_ = revenue; }
    bool isBattle() const { return battle_; }
    void setBattle(bool battle) { battle_ = battle; }
    // The enemy spot's kind for a battle (1 pirates, 2 navy); 0 for a voyage.
    int getEnemyKind() const { return enemyKind_; }
    void setEnemyKind(int kind) { enemyKind_ = kind; }

    // Fills the model for a port, an event port or an enemy spot; false for a port without a
    // finished voyage or an id of any other kind, leaving the model as it was.
    bool load(int id);

private:
    bool loadVoyage(int portId, bool eventPort);
    void loadBattle(int spotId);

    int portId_ = 0;
    ResBundle cost_;
    ResBundle revenue_;
    bool battle_ = false;
    int enemyKind_ = 0;
};

class WindowExpeditionRevenueViewDelegate : public IWindowViewDelegate
{
public:
    virtual void onEventClose() = 0;
};

// The result: a picture of the voyage or the battle with a line about it, what it cost and what it
// brought in two boxes, and the collect button. However it closes (the button, the header's close
// button, a tap outside) it collects, and a view collects only once.
class WindowExpeditionRevenueView
    : public WindowViewOf<WindowExpeditionRevenueViewDelegate, WindowExpeditionRevenueModel>
{
public:
    enum kResPackType : int {
        kResPackRevenue = 0,
        kResPackCost = 1,
    };

    // Credits the revenue, completes the voyage or the battle and reports an artefact found. Only
    // the first call does anything.
    void collectRevenue();
    bool hasCollected() const { return collected_; }
    engine::Sprite* getShine() const { return shine_.get(); }
    engine::Node* getIcon(kResPackType type, int resourceId) const;
    engine::Label* getAmountLabel(kResPackType type, int resourceId) const;
    engine::MenuItem* getCollectItem() const { return collectItem_; }

protected:
    bool build() override;
    void openAnimationBegan() override;
    void openAnimationEnded() override;
    void removeAnimationBegan() override;
    void windowWillClose() override { collectRevenue(); }

private:
    engine::Node* addPicture(engine::Node& body);
    void addDescription(engine::Node& body, engine::Node& picture);
    void addResultBox(engine::Node& body);
    void fillResourcePlate(engine::Node& plate, kResPackType type);
    void onRevenueItemPressed();

    // Cost and revenue apart, so that a resource in both shows in both.
    std::map<int, engine::Ref<engine::Node>> icons_[2];
    std::map<int, engine::Ref<engine::Label>> labels_[2];
    // Every amount with its icon (none when the picture is missing), in the order they are read:
    // what was spent, left to right, then what came back.
    std::vector<std::pair<engine::Ref<engine::Label>, engine::Ref<engine::Node>>> shownInOrder_;
    engine::Ref<engine::Sprite> shine_;
    engine::MenuItem* collectItem_ = nullptr;
    bool collected_ = false;
};

// Opens the result of a voyage when its ship has moored, or of a sea battle when it ends. One
// result at a time: a second one arriving while the first window stands collects the first
// before its own window is built.
class WindowExpeditionRevenueController
    : public WindowController<WindowExpeditionRevenueViewDelegate, WindowExpeditionRevenueModel,
                              WindowExpeditionRevenueView>
{
    using Base = WindowController<WindowExpeditionRevenueViewDelegate, WindowExpeditionRevenueModel,
                                  WindowExpeditionRevenueView>;

public:
    static WindowExpeditionRevenueController& sharedController()
    {
        return processWide<WindowExpeditionRevenueController>();
    }

    // The window for a port or an enemy spot; null for a port without a finished voyage and for
    // an id that is neither.
    WindowExpeditionRevenueView* view(int id);
    const WindowExpeditionRevenueModel& getModel() const { return model(); }

    void openAnimationBegan(CWindowView& view) override;
    void removeAnimationBegan(CWindowView& view) override;

private:
    WindowExpeditionRevenueController();
    friend WindowExpeditionRevenueController& processWide<WindowExpeditionRevenueController>();
};
