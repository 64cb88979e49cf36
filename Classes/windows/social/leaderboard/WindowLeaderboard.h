#pragma once

#include <vector>

#include "core/utils/Singleton.h"
#include "interface/list/CScrollListView.h"
#include "interface/windows/WindowTriple.h"
#include "online/avatars/AvatarController.h"
#include "online/settings/Settings.h"
#include "windows/social/leaderboard/LeaderboardRating.h"

namespace engine {
class Label;
class Menu;
class MenuItem;
class Sprite;
} // namespace engine

class WindowLeaderboardModelDelegate
{
public:
    virtual ~WindowLeaderboardModelDelegate() = default;
};

// The rows of the two ratings and the player's own row. Rows are held by value: the player's row
// is a copy, made once the rating has been numbered.
class WindowLeaderboardModel : public WindowModel
{
public:
    WindowLeaderboardModelDelegate* getObserver() const { return observer_; }
    void setObserver(WindowLeaderboardModelDelegate* observer) { observer_ = observer; }
    bool getIsFinishInit() const { return finishInit_; }
    void setIsFinishInit(bool finished) { finishInit_ = finished; }
    bool getIsHasMyData() const { return hasMyData_; }
    void setIsHasMyData(bool has) { hasMyData_ = has; }
    const SLeaderboardItemStruct& getMyData() const { return myData_; }
    void setMyData(const SLeaderboardItemStruct& row) { myData_ = row; }
    const std::vector<SLeaderboardItemStruct>& getLeaderboardFriendsItems() const
    {
        return friendsRows_;
    }
    const std::vector<SLeaderboardItemStruct>& getLeaderboardWorldItems() const
    {
        return worldRows_;
    }
    void addWorldLeaderboardItem(const SLeaderboardItemStruct& row) { worldRows_.push_back(row); }
    void addFriendsLeaderboardItem(const SLeaderboardItemStruct& row)
    {
        friendsRows_.push_back(row);
    }
    void removeAllItem()
    {
        worldRows_.clear();
        friendsRows_.clear();
    }

private:
    WindowLeaderboardModelDelegate* observer_ = nullptr;
    bool finishInit_ = false;
    bool hasMyData_ = false;
    SLeaderboardItemStruct myData_;
    std::vector<SLeaderboardItemStruct> worldRows_;
    std::vector<SLeaderboardItemStruct> friendsRows_;
};

// One player's row: rank (a medal for the first three), level, picture, name and score.
class WindowLeaderboardItem : public CScrollListCell
{
public:
    static WindowLeaderboardItem* create();
    bool init();
    // Nothing for no row.
    void initWithData(const SLeaderboardItemStruct* row);

    engine::Label* getPositionLabel() const { return position_; }
    engine::Label* getNameLabel() const { return name_; }
    engine::Label* getScoreLabel() const { return score_; }
    int shownTopIcon() const;
    CFacebookAvatarController* getAvatarController() const { return avatarController_.get(); }

    static constexpr float kWidth = 335;
    static constexpr float kHeight = 36.25f;

private:
    std::vector<engine::Sprite*> topIcons_;
    engine::Label* position_ = nullptr;
    engine::Label* level_ = nullptr;
    engine::Label* name_ = nullptr;
    engine::Label* score_ = nullptr;
    engine::Sprite* avatar_ = nullptr;
    engine::Ref<CFacebookAvatarController> avatarController_;
};

// A page of the window: a list of rows and, under it, the player's own row.
class WindowLeaderboardBaseTab : public engine::Node, public CScrollListViewDelegate
{
public:
    using Node::init;
    virtual bool initWithModel(WindowLeaderboardModel* model);
    virtual const SLeaderboardItemStruct* getStructByIndex(int index) const = 0;
    virtual int getDataSize() const = 0;
    virtual void showMyNode();

    void listNumberOfRows(CScrollListView* list, ScrollListData& data) override;
    void listCellForRow(CScrollListView* list, ScrollListData& data) override;

    void active();
    void deactive();
    void updateTab();

    CScrollListView* getList() const { return list_.get(); }
    engine::Node* getMyNode() const { return myNode_; }
    WindowLeaderboardItem* getMyCell() const { return myCell_; }

protected:
    WindowLeaderboardModel& model() const { return *model_; }

private:
    engine::Ref<WindowLeaderboardModel> model_;
    engine::Ref<CScrollListView> list_;
    engine::Node* myNode_ = nullptr;
    WindowLeaderboardItem* myCell_ = nullptr;
};

class WindowLeaderboardWorldTab : public WindowLeaderboardBaseTab
{
public:
    const SLeaderboardItemStruct* getStructByIndex(int index) const override;
    int getDataSize() const override;
};

// The friends' rating is still to come: the page shows a notice and no rows.
class WindowLeaderboardFriendsTab : public WindowLeaderboardBaseTab
{
public:
    bool initWithModel(WindowLeaderboardModel* model) override;
    const SLeaderboardItemStruct* getStructByIndex(int) const override { return nullptr; }
    int getDataSize() const override { return 0; }
    void showMyNode() override {}
};

enum EWindowLeaderboardTab : int {
    kWindowLeaderboardTabFriends = 0,
    kWindowLeaderboardTabWorld = 1,
    kWindowLeaderboardTabLoading = 2,
    kWindowLeaderboardTabFacebook = 3,
};

class WindowLeaderboardViewDelegate : public IWindowViewDelegate
{
public:
    virtual void onWindowEventCloseClick() = 0;
    virtual void onWindowEventFBConnectClick() = 0;
    virtual void onWindowEventTabClick(int tab) = 0;
    virtual void onEventClose() = 0;
};

// The ranking of players, shown only to a player connected to Facebook; without a connection the
// window offers the Facebook login.
class WindowLeaderboardView
    : public WindowViewOf<WindowLeaderboardViewDelegate, WindowLeaderboardModel>,
      public WindowLeaderboardModelDelegate
{
public:
    void switchTab(EWindowLeaderboardTab state);
    void updateTabs();

    EWindowLeaderboardTab getShownState() const { return state_; }
    WindowLeaderboardWorldTab* getWorldTab() const { return worldTab_; }
    WindowLeaderboardFriendsTab* getFriendsTab() const { return friendsTab_; }
    engine::Node* getLoadingNode() const { return loadingNode_; }
    engine::Node* getFacebookNode() const { return facebookNode_; }
    engine::Menu* getFacebookMenu() const { return facebookMenu_; }
    engine::MenuItem* getTabItem(int tab) const { return tabItems_[tab]; }
    engine::MenuItem* getCloseItem() const { return closeItem_; }
    engine::MenuItem* getFacebookItem() const { return facebookItem_; }

protected:
    bool build() override;

private:
    void addHeader(engine::Node& background);
    void addCloseButton(engine::Node& background);
    void addTabs(engine::Node& background);
    engine::Node* createWaitAnimationNode();
    engine::Node* createFBNode();
    void createWorldTab(engine::Node& background);
    void createFriendsTab(engine::Node& background);

    EWindowLeaderboardTab state_ = kWindowLeaderboardTabLoading;
    engine::Node* loadingNode_ = nullptr;
    engine::Node* facebookNode_ = nullptr;
    engine::Menu* facebookMenu_ = nullptr;
    engine::MenuItem* facebookItem_ = nullptr;
    engine::MenuItem* closeItem_ = nullptr;
    engine::MenuItem* tabItems_[2] = {nullptr, nullptr};
    WindowLeaderboardWorldTab* worldTab_ = nullptr;
    WindowLeaderboardFriendsTab* friendsTab_ = nullptr;
};

// Builds the world rating from the rows the server delivered into "rate_global" and the player's
// own row, and loads it again whenever the settings change while the window is open (a Facebook
// login from the window's own button arrives that way).
class WindowLeaderboardController
    : public WindowController<WindowLeaderboardViewDelegate, WindowLeaderboardModel,
                              WindowLeaderboardView>,
      public ISettingsObserver
{
public:
    static WindowLeaderboardController& sharedController()
    {
        return processWide<WindowLeaderboardController>();
    }

    WindowLeaderboardView* view();
    void requestForData();

    void removeAnimationEnded(CWindowView& view) override;
    void onWindowEventCloseClick() override { onEventClose(); }
    void onWindowEventFBConnectClick() override;
    void onWindowEventTabClick(int tab) override;
    void onEventSettingsUpdated() override;

private:
    WindowLeaderboardController();
    friend WindowLeaderboardController& processWide<WindowLeaderboardController>();
};
