#include <json/json.h>

#include "core/data/Value.h"
#include "core/tables/design/DesignTables.h"
#include "interface/common/UIStyle.h"
#include "online/settings/Settings.h"
#include "tests/windows/buildings/BuildingWindowsHarness.h"
#include "windows/social/leaderboard/WindowLeaderboard.h"

using windows_test::labelsShowing;

namespace {

Json::Value row(const char* id, int score, int level)
{
    Json::Value made;
    made["fb_id"] = id;
    made["name_user"] = std::string("name of ") + id;
    made["am_resource_rate"] = score;
    made["user_level"] = level;
    return made;
}

Json::Value rows(std::initializer_list<Json::Value> list)
{
    Json::Value all(Json::arrayValue);
    for (const Json::Value& one : list) all.append(one);
    return all;
}

// The ids in rating order, with the positions.
std::string order(const std::vector<SLeaderboardItemStruct>& rating)
{
    std::string out;
    for (const auto& item : rating)
        out += (out.empty() ? "" : " ") + item.facebookId + ":" + std::to_string(item.position);
    return out;
}

SLeaderboardItemStruct player(int score, int level = 5)
{
    SLeaderboardItemStruct me;
    me.facebookId = "me";
    me.score = score;
    me.level = level;
    return me;
}

} // namespace

// Rows without a score or with the player's own id are left out; equal scores go by level; the
// player at the bottom of two or more rows takes the server's rank and leaves the list.
TEST(LeaderboardRating, RanksTheServerRowsAndPlacesThePlayer)
{
    const struct
    {
        const char* name;
        Json::Value rows;
        int score;
        int rateNumber;
        const char* rating;
        int myPosition;
    } cases[] = {
        {"filtered and tied",
         rows({row("a", 50, 2), row("b", 0, 9), row("me", 999, 9), row("c", 50, 7)}), 70, 0,
         "me:1 c:2 a:3", 1},
        {"bottom with a server rank", rows({row("a", 50, 2), row("c", 40, 7)}), 10, 1234, "a:1 c:2",
         1234},
        {"bottom without one", rows({row("a", 50, 2)}), 10, 0, "a:1 me:2", 2},
        {"empty table", Json::Value(Json::arrayValue), 10, 77, "me:1", 1},
        {"not an array", Json::Value(), 10, 0, "me:1", 1},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        SLeaderboardItemStruct me = player(test.score);
        EXPECT_EQ(order(buildWorldRating(test.rows, me, test.rateNumber)), test.rating);
        EXPECT_EQ(me.position, test.myPosition);
    }
}

TEST(LeaderboardRating, OnlyPlainIdsNameAnAvatar)
{
    EXPECT_TRUE(isPlainUserId("1000234567abc"));
    for (const char* id : {"", "../x", "12/34", "a b", "id?x=1", "%2e%2e"}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(isPlainUserId(id));
    }
}

namespace {

class LeaderboardWindow : public windows_test::ShippedGameTest
{
protected:
    static WindowLeaderboardController& boards()
    {
        return WindowLeaderboardController::sharedController();
    }

    static void profile(const char* id, const char* name)
    {
        CValueDictionary* me = CValueDictionary::dictionary();
        me->setObject(CValue::ValueFromString(id), "id");
        me->setObject(CValue::ValueFromString(name), "name");
        CSettings::shared().fbRequestOnComplete(1, CValue::ValueFromDictionary(me));
    }
};

} // namespace

// Without Facebook the window offers the login and tabs do nothing; a login finished while it is
// open loads the rating at once, and the profile that follows puts the player's name in the
// player's own row without listing the player's server row twice.
TEST_F(LeaderboardWindow, ALoginWhileOpenLoadsTheRating)
{
    CDTLeaderboardTable::shared().insertData(
        rows({row("a1", 500, 3), row("b2", 300, 4), row("p9", 1, 1)}));
    WindowLeaderboardView* view = boards().view();
    open(view);
    EXPECT_EQ(view->getShownState(), kWindowLeaderboardTabFacebook);
    EXPECT_TRUE(view->getFacebookNode()->isVisible());
    view->getTabItem(1)->activate();
    EXPECT_EQ(view->getShownState(), kWindowLeaderboardTabFacebook);

    CSettings::shared().fbDidLogin();
    screen_.frames(2);
    EXPECT_EQ(view->getShownState(), kWindowLeaderboardTabWorld);
    EXPECT_TRUE(view->getWorldTab()->isVisible());
    EXPECT_EQ(boards().currentView()->getModel()->getLeaderboardWorldItems().size(), 4u);

    profile("p9", "Captain Nine");
    screen_.frames(2);
    const auto& rating = view->getModel()->getLeaderboardWorldItems();
    ASSERT_EQ(rating.size(), 3u); // the player's own server row is the player
    EXPECT_EQ(view->getModel()->getMyData().name, "Captain Nine");
    EXPECT_EQ(labelsShowing(view->getWorldTab()->getMyNode(), "Captain Nine").size(), 1u);

    view->getTabItem(0)->activate();
    EXPECT_EQ(view->getShownState(), kWindowLeaderboardTabFriends);
    EXPECT_EQ(view->getFriendsTab()->getList()->getRowCount(), 0u);
    EXPECT_FALSE(labelsShowing(view->getFriendsTab(),
                               text("friends_tab", "window_leaderboard",
                                    "Следите за обновлениями, рейтинги появятся в скором времени"))
                     .empty());
}

// The top three show their medals instead of a number; closing empties the rows.
TEST_F(LeaderboardWindow, TheTopThreeWearMedalsAndClosingEmptiesTheRows)
{
    CSettings::shared().fbDidLogin();
    CDTLeaderboardTable::shared().insertData(
        rows({row("a", 500, 3), row("b", 400, 4), row("c", 300, 4), row("d", 200, 4)}));
    WindowLeaderboardView* view = boards().view();
    open(view);
    ASSERT_EQ(view->getShownState(), kWindowLeaderboardTabWorld);
    CScrollListView* list = view->getWorldTab()->getList();
    for (unsigned rank = 1; rank <= 4; ++rank) {
        SCOPED_TRACE(rank);
        auto* cell =
            dynamic_cast<WindowLeaderboardItem*>(list->cellAtRow(static_cast<int>(rank) - 1));
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->shownTopIcon(), rank <= 3 ? static_cast<int>(rank) : 0);
        EXPECT_EQ(cell->getPositionLabel()->isVisible(), rank > 3);
    }
    engine::Ref<WindowLeaderboardModel> model = view->getModel();
    view->getCloseItem()->activate();
    screen_.seconds(0.6f);
    EXPECT_EQ(boards().currentView(), nullptr);
    EXPECT_TRUE(model->getLeaderboardWorldItems().empty());
    EXPECT_FALSE(model->getIsFinishInit());
}
