#pragma once

#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/Menu.h"
#include "voyages/quests/CQuestController.h"
#include "voyages/quests/column/QuestMenuItem.h"

// The HUD's column of quest icons: story quests on top, then event quests, then regular ones.
// It follows the quest controller from the moment it enters the scene, which replays the quests
// already announced, and pays a quest's reward as flying drops when the quest is closed.
class QuestPlate : public engine::Node, public IQuestControllerDelegate
{
public:
    static QuestPlate* create();
    bool init() override;

    virtual engine::Menu* getMenu() const { return menu_.get(); }
    void onQuestActivated(const CQuest* quest) override;
    void onQuestCompleted(const CQuest* quest) override;
    void onQuestFinalized(const CQuest* quest) override;
    void onQuestStateUpdated(const CQuest* quest) override;

    void onEnter() override;
    void onExit() override;

    void hideAllInfo();
    void addQuestNode(const CQuest* quest);
    void removeQuestNode(int questNum);
    void dropQuestReward(int questNum);
    void onQuestMenuItemPressed(engine::MenuItem* item);
    void onQuestMenuItemInfoPressed(engine::MenuItem* item);

    float getRowStep() const { return rowStep_; }
    const std::vector<engine::Ref<QuestMenuItem>>& getItems() const { return items_; }
    QuestMenuItem* findItem(int questNum) const;

private:
    // The y of the row at an index, from the top of the column.
    float rowY(size_t index) const;
    static void moveToRow(QuestMenuItem* item, float y);
    void activate(QuestMenuItem* item);

    engine::Ref<engine::Menu> menu_;
    float rowStep_ = 0;
    std::vector<engine::Ref<QuestMenuItem>> items_;
};
