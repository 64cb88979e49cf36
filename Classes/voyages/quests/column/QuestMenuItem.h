#pragma once

#include <string>

#include "core/data/ResBundle.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/sprite/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/Scale9Sprite.h"
#include "voyages/hints/HintArrow.h"
#include "voyages/quests/QuestTypes.h"

class CQuest;

// Where an icon's info bubble is.
enum kQuestInfoState : int {
    kQuestInfoOpen = 0,
    kQuestInfoMoving = 1,
    kQuestInfoClosed = 2,
};

// One round icon of the quest column: the giver's portrait or a picture of the task, an arrow
// saying "new" or showing progress, and a bubble that slides out with the task, the progress and
// the reward. A completed quest plays its check mark and closes itself a few seconds later.
class QuestMenuItem : public engine::MenuItemSprite, public HintArrowObserver
{
public:
    // Action tags: the row move, the appearing and the leaving animations.
    static constexpr int kTagRowMove = 1;
    static constexpr int kTagAppear = 2;
    static constexpr int kTagDisappear = 3;

    static QuestMenuItem* createWithQuest(const CQuest* quest);
    using MenuItemSprite::init;
    bool initWithQuest(const CQuest* quest);

    virtual int getQuestID() const { return questId_; }
    virtual int getQuestNum() const { return questNum_; }
    virtual kQuestType getQuestType() const { return questType_; }
    virtual const std::string& getInfoText() const { return infoText_; }
    virtual const std::string& getResultText() const { return resultText_; }
    virtual kQuestInfoState getState() const { return state_; }
    virtual bool getCompleted() const { return completed_; }
    void onEndHintArrowAnimation(HintArrow* arrow) override;
    void selected() override;
    void unselected() override;

    void showInfo();
    void hideInfo();
    // Who hears a tap on the open bubble.
    void setInfoTraget(engine::MenuCallback callback);
    void onQuestUpdated(int unitsDone, int unitsNeeded);
    // Above 0: the icon is still appearing, so the particles wait a moment.
    void onQuestCompleted(float delay);
    void addProgressMarker(bool tutorial);
    void addNewMarker();
    void addTutorialHintArrow();
    void autoActivate();

    int getUnitsDone() const { return unitsDone_; }
    int getUnitsNeeded() const { return unitsNeeded_; }
    HintArrow* getProgressArrow() const { return progressArrow_.get(); }
    HintArrow* getNewArrow() const { return newArrow_.get(); }
    engine::Scale9Sprite* getInfoFrame() const { return infoFrame_.get(); }
    engine::Label* getTaskLabel() const { return taskLabel_.get(); }
    engine::MenuItem* getInfoItem() const { return infoItem_.get(); }
    engine::Node* getRevenueNode() const { return revenueNode_.get(); }
    const ResBundle& getReward() const { return reward_; }

    void onEnter() override;

private:
    void addQuestIcon(const CQuest* quest);
    void updateTaskLabel();
    void updateInfoFrameSize();
    void createRevenueNode();
    void runCompletionAnimationParticle();
    void runCompletionAnimation();
    void onCompletionAnimationEnded();
    HintArrow* makeArrow(const std::string& caption, int bounces);

    int questId_ = 0;
    int questNum_ = 0;
    kQuestType questType_ = kQuestTypeNone;
    std::string infoText_;
    std::string resultText_;
    kQuestInfoState state_ = kQuestInfoClosed;
    bool completed_ = false;
    int unitsDone_ = 0;
    int unitsNeeded_ = 0;
    std::string progressCaption_;
    std::string newCaption_;
    engine::Ref<HintArrow> progressArrow_;
    engine::Ref<HintArrow> newArrow_;
    engine::Ref<engine::Scale9Sprite> infoFrame_;
    engine::Ref<engine::Sprite> infoCorner_;
    engine::Ref<engine::Sprite> infoPointer_;
    engine::Ref<engine::Label> taskLabel_;
    engine::Ref<engine::Node> revenueNode_;
    engine::Ref<engine::Node> normalHolder_;
    engine::Ref<engine::Node> selectedHolder_;
    engine::Ref<engine::Menu> infoMenu_;
    engine::Ref<engine::MenuItem> infoItem_;
    engine::Ref<engine::ParticleSystem> circleParticles_;
    engine::Ref<engine::ParticleSystem> starParticles_;
    ResBundle reward_;
};
