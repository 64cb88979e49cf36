#pragma once

#include <deque>
#include <vector>

#include "core/utils/Singleton.h"
#include "interface/list/CScrollListView.h"
#include "interface/windows/WindowTriple.h"
#include "online/settings/Settings.h"
#include "windows/social/achievements/CAchievementPlate.h"

class WindowAchievementsListModelDelegate
{
public:
    virtual ~WindowAchievementsListModelDelegate() = default;
};

// Every achievement's id in ascending order, and the achievements with a stage reached but not
// yet collected, which the list scrolls to one after another.
class WindowAchievementsListModel : public WindowModel
{
public:
    WindowAchievementsListModelDelegate* getObserver() const { return observer_; }
    virtual void setObserver(WindowAchievementsListModelDelegate* observer)
    {
        observer_ = observer;
    }

    void loadAchievementIDs();
    const std::vector<int>& getAchievementIDs() const { return ids_; }
    // The first achievement waiting for its collection, 0 when none.
    int getNewAchievementID() const { return newIds_.empty() ? 0 : newIds_.front(); }
    // Drops the first waiting achievement and answers the next, 0 when none.
    int advanceNewAchievementsQueue();
    // The achievement's row, 0 when it is not listed.
    int getAchievementIndex(int achievementId) const;

private:
    WindowAchievementsListModelDelegate* observer_ = nullptr;
    std::vector<int> ids_;
    std::deque<int> newIds_;
};

class WindowAchievementsListViewDelegate : public IWindowViewDelegate
{
public:
    virtual void onEventClose() = 0;
};

// The list of every achievement, one plate each, opened on the first one with a stage to collect.
class WindowAchievementsListView
    : public WindowViewOf<WindowAchievementsListViewDelegate, WindowAchievementsListModel>,
      public WindowAchievementsListModelDelegate,
      public CScrollListViewDelegate,
      public IAchievementPlateDelegate,
      public ISettingsObserver
{
public:
    const engine::Size& getCellSize() const { return cellSize_; }
    CScrollListView* getList() const { return list_.get(); }
    void scrollToAchievement(int achievementId, bool animated);
    // The plates in the rows on screen.
    std::vector<CAchievementPlate*> visiblePlates() const;

    void onEnter() override;
    void onExit() override;
    void onEventSettingsUpdated() override;

    void onEventEnableFacebookPost(CAchievementPlate* plate) override;
    void onEventEnableTwitterPost(CAchievementPlate* plate) override;
    void onEventDisableFacebookPost(CAchievementPlate* plate) override;
    void onEventDisableTwitterPost(CAchievementPlate* plate) override;
    void onEventRewardItemRemoved(int achievementId) override;

    void listNumberOfRows(CScrollListView* list, ScrollListData& data) override;
    void listCellForRow(CScrollListView* list, ScrollListData& data) override;
    void listDidScrollToRow(CScrollListView* list, ScrollListData& data) override;

protected:
    bool build() override;

private:
    engine::Size cellSize_;
    engine::Ref<CScrollListView> list_;
};

class WindowAchievementsListController
    : public WindowController<WindowAchievementsListViewDelegate, WindowAchievementsListModel,
                              WindowAchievementsListView>
{
public:
    static WindowAchievementsListController& sharedController()
    {
        return processWide<WindowAchievementsListController>();
    }

    // The held view; a new one reads the achievements afresh.
    WindowAchievementsListView* view();

private:
    WindowAchievementsListController() = default;
    friend WindowAchievementsListController& processWide<WindowAchievementsListController>();
};
