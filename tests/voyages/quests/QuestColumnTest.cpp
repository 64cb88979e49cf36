/*
 * Tests the quest column from seeded design rows to the items on screen: their order, bubbles,
 * taps, completion and pictures. SetUp loads the tables, sets the player's level and adds a plate
 * to the harness scene. Most tests use show(), which makes a quest and gives it straight to the
 * plate; the completion test starts the controller's queue instead, so its quests arrive through
 * the controller. The list order changes at once, but positions and bubble states settle only as
 * harness time passes.
 */
#include <filesystem>
#include <memory>
#include <string>

#include "core/common/GameFunctions.h"
#include "core/tables/constants/ManagerConstant.h"
#include "core/tables/design/DesignTables.h"
#include "core/tables/objects/ManagerMapObjectState.h"
#include "core/tables/objects/ManagerObject.h"
#include "core/tables/params/CDTMainState.h"
#include "core/tables/params/ManagerMainParam.h"
#include "core/tables/quests/ManagerPersonage.h"
#include "core/tables/quests/ManagerQuestState.h"
#include "core/tables/resources/ManagerResources.h"
#include "core/tables/resources/ManagerResourcesState.h"
#include "core/tables/texts/Localization.h"
#include "engine/base/Log.h"
#include "voyages/quests/column/QuestPlate.h"

#include "interface/InterfaceHarness.h"
#include "support/common/TableFixture.h"

namespace {

// The last five are quest numbers, seeded as rec_num, and not quest ids: quest 10 has number 21,
// quest 11 has 22, and so on to quest 14 with 25. show() takes the id, while findItem(),
// removeQuestNode() and getActiveQuest() take the number.
enum : int {
    kWood = 1,
    kCastle = 100,
    kFirstStory = 21,
    kSecondStory = 22,
    kRegular = 23,
    kEvent = 24,
    kResourceQuest = 25,
};

// Two story quests, a regular and an event quest, each about collecting at the castle; the first
// story quest pays 100 wood.
class QuestColumnTest : public TableTest
{
protected:
    void SetUp() override
    {
        TableTest::SetUp();
        seed("rec_type",
             dict("idx=1;name_admin=story_quest") + dict("idx=2;name_admin=minor_quest") +
                 dict("idx=3;name_admin=event_quest") + dict("idx=4;name_admin=task_collect") +
                 dict("idx=5;name_admin=StaticBuilds") + dict("idx=6;name_admin=quest_revenue") +
                 dict("idx=21;name_admin=produced_resource") + dict("idx=7;name_admin=resource"));
        seed("resource", dict("idx=1;name_admin=wood;rec_type_idx=21"));
        // Wood has two rows under one name: resource 1, in which amounts are kept, and object 101,
        // which lets a task name it as its target.
        seed("object", dict("idx=100;name_admin=castle;rec_type_idx=5") +
                           dict("idx=101;name_admin=wood;rec_type_idx=7"));
        seed("quest", quest(10, 1, kFirstStory) + quest(11, 1, kSecondStory) +
                          quest(12, 2, kRegular) + quest(13, 3, kEvent) +
                          quest(14, 2, kResourceQuest));
        // Task 30 asks for two units and the others for one, so the first story quest can stand at
        // 0/2, 1/2 or done.
        seed("qtask", task(30, 10, 2) + task(31, 11, 1) + task(32, 12, 1) + task(33, 13, 1) +
                          task(34, 14, 1));
        std::string objects;
        // Tasks 30 to 33 aim at the castle; task 34 alone aims at the wood object.
        for (int t = 30; t <= 33; ++t)
            objects += dict("qtask_idx=" + std::to_string(t) + ";object_idx=100;act_num=1");
        objects += dict("qtask_idx=34;object_idx=101;act_num=1");
        seed("qtask_object", objects);
        seed("quest_resource", dict("quest_idx=10;rec_type_idx=6;resource_idx=1;am_resource=100"));
        seed("langdef", dict("key=en"));
        // Only quest 10 gets a text, found through locale key 50 and the language en, so the label
        // checks use the first story quest.
        seed("locale_data",
             dict("locale_key_idx=50;langdef_key=en;value_text=Collect the castle's rent"));
        seed("quest_locale_key", dict("quest_idx=10;locale_key_idx=50;locale_field=info_text"));
        // Every table is touched after the seeds and before loadManagers; a table added to this
        // fixture belongs in the same stretch.
        CDTMainState::shared();
        ManagerMainParam::sharedManager();
        ManagerConstant::sharedManager();
        CDTEvent::shared();
        CDTLangDef::shared();
        CDTLocalization::shared();
        CDTQuestLocale::shared();
        ManagerResources::sharedManager();
        ManagerResourcesState::sharedManager();
        ManagerObject::sharedManager();
        ManagerMapObjectState::sharedManager();
        ManagerPersonage::sharedManager();
        createQuestTables();
        CCBaseManager::loadManagers();
        CCBaseManager::initManagers();
        // Matches the user_level=1 that quest() writes into its rows, so the player's level meets
        // what the quests state.
        setCurrentXPLevel(1);
        harness_ = std::make_unique<interface_test::InterfaceHarness>();
        ASSERT_TRUE(harness_->ready());
        plate_ = QuestPlate::create();
        ASSERT_TRUE(plate_);
        // Subtracting the height puts the top edge at y = 740, however tall the plate is.
        plate_->setPosition(20, 740 - plate_->getContentSize().height);
        harness_->scene().addChild(plate_.get());
    }

    static std::string quest(int id, int kind, int number)
    {
        // The kind is a rec_type idx: 1 is a story quest, 2 a minor one, 3 an event.
        return dict("idx=" + std::to_string(id) + ";rec_type_idx=" + std::to_string(kind) +
                    ";user_level=1;rec_num=" + std::to_string(number));
    }
    static std::string task(int id, int quest, int units)
    {
        return dict("idx=" + std::to_string(id) + ";quest_idx=" + std::to_string(quest) +
                    ";rec_type_idx=4;am_units=" + std::to_string(units) + ";ind_required=10");
    }

    engine::Ref<CQuest> show(int questId)
    {
        engine::Ref<CQuest> made =
            CQuest::create(ManagerQuest::sharedManager().getQuestInfo(questId));
        // When no quest could be made the plate is left alone and null is returned, which the
        // caller can assert on.
        if (made) plate_->onQuestActivated(made.get());
        return made;
    }

    float row(int index) const
    {
        // Rows are counted down from the top: row 0 lies at the full height and row 2 two steps
        // below it.
        return plate_->getContentSize().height - static_cast<float>(index) * plate_->getRowStep();
    }

    std::vector<int> order() const
    {
        std::vector<int> numbers;
        for (const auto& item : plate_->getItems()) numbers.push_back(item->getQuestNum());
        return numbers;
    }

    std::unique_ptr<interface_test::InterfaceHarness> harness_;
    engine::Ref<QuestPlate> plate_;
};

} // namespace

// An event quest goes below the story quests and pushes the regular one down a row.
TEST_F(QuestColumnTest, StoryFirstThenEventsThenRegularQuests)
{
    auto first = show(10), second = show(11), regular = show(12);
    // Among story quests the later arrival goes on top, so 22 stands before 21 although 21 was
    // shown first.
    EXPECT_EQ(order(), (std::vector<int>{kSecondStory, kFirstStory, kRegular}));
    auto event = show(13);
    EXPECT_EQ(order(), (std::vector<int>{kSecondStory, kFirstStory, kEvent, kRegular}));
    // The order is right at once, but the items still have to slide and grow to full scale.
    harness_->seconds(0.8f);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(plate_->getItems()[i]->getPositionY(), row(i)) << i;
        EXPECT_FLOAT_EQ(plate_->getItems()[i]->getScale(), 1) << i;
    }

    // The first leaves: the others move up a row each, and it shrinks away.
    engine::Ref<QuestMenuItem> leaving = plate_->getItems()[0];
    plate_->removeQuestNode(kSecondStory);
    harness_->seconds(0.8f);
    EXPECT_EQ(order(), (std::vector<int>{kFirstStory, kEvent, kRegular}));
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(plate_->getItems()[i]->getPositionY(), row(i));
    EXPECT_EQ(leaving->getParent(), nullptr);
}

// A tap opens a closed bubble after closing the others; a bubble on the move ignores taps.
TEST_F(QuestColumnTest, TapsOpenOneBubbleAtATime)
{
    auto first = show(10), regular = show(12);
    harness_->seconds(0.8f);
    QuestMenuItem* story = plate_->findItem(kFirstStory);
    QuestMenuItem* minor = plate_->findItem(kRegular);
    plate_->onQuestMenuItemPressed(story);
    EXPECT_EQ(story->getState(), kQuestInfoMoving);
    // The bubble accepts taps from the start of its opening, and is disabled again by the time it
    // has closed.
    EXPECT_TRUE(story->getInfoItem()->isEnabled());
    plate_->onQuestMenuItemPressed(story);
    EXPECT_EQ(story->getState(), kQuestInfoMoving);
    harness_->seconds(0.5f);
    EXPECT_EQ(story->getState(), kQuestInfoOpen);
    EXPECT_EQ(story->getTaskLabel()->getString(), "Collect the castle's rent (0/2)");

    const std::string folder = std::string(CORVANE_BUILD_DIR) + "/screenshots/";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(harness_->screen().savePng(folder + "quest-column.png"));

    plate_->onQuestMenuItemPressed(minor);
    // The open bubble starts closing in the same call that opens the other, so one wait of half a
    // second settles both.
    EXPECT_EQ(story->getState(), kQuestInfoMoving);
    harness_->seconds(0.5f);
    EXPECT_EQ(story->getState(), kQuestInfoClosed);
    EXPECT_FALSE(story->getInfoItem()->isEnabled());
    EXPECT_EQ(minor->getState(), kQuestInfoOpen);

    // Called on the item directly, with the done and required units, which become the (1/2) of the
    // label.
    story->onQuestUpdated(1, 2);
    EXPECT_EQ(story->getTaskLabel()->getString(), "Collect the castle's rent (1/2)");
    EXPECT_NE(story->getProgressArrow(), nullptr);
    EXPECT_EQ(story->getNewArrow(), nullptr); // one arrow at a time
}

// A window that opens closes the bubbles; the menu of a bubble sits above the windows, so while
// one fades out under the new window a tap on it must not reach its quest.
TEST_F(QuestColumnTest, AFadingBubbleTakesNoTap)
{
    auto first = show(10);
    harness_->seconds(0.8f);
    QuestMenuItem* story = plate_->findItem(kFirstStory);
    int presses = 0;
    // Replaces the bubble's callback with a counter, so a tap that gets through shows up as a
    // number.
    story->setInfoTraget([&presses](engine::MenuItem*) { ++presses; });
    plate_->onQuestMenuItemPressed(story);
    harness_->seconds(0.5f);
    ASSERT_EQ(story->getState(), kQuestInfoOpen);
    engine::MenuItem* info = story->getInfoItem();
    const engine::Size size = info->getContentSize();
    // Taps are given in world coordinates, so the centre of the item is converted from its own
    // space.
    const engine::Vec2 middle = info->convertToWorldSpace({size.width / 2, size.height / 2});
    harness_->tap(middle);
    ASSERT_EQ(presses, 1); // the open bubble answers

    plate_->hideAllInfo();
    // One tap after each frame probes the fade at every stage, and the point is converted anew
    // each time because the bubble may have moved.
    for (int frame = 0; frame < 30; ++frame) {
        harness_->frames(1);
        harness_->tap(info->convertToWorldSpace({size.width / 2, size.height / 2}));
    }
    // Still the single press made while the bubble was open; the counter is not reset in between.
    EXPECT_EQ(presses, 1);
    harness_->seconds(0.5f);
    EXPECT_EQ(story->getState(), kQuestInfoClosed);
}

// A completed quest closes by itself about 5.2 s later and pays what the storage holds: of 100
// wood with room for 30, 30 are credited and 70 parked.
TEST_F(QuestColumnTest, CompletedQuestClosesItselfAndParksTheOverage)
{
    // The limit must be in place before the quest completes, as the payout is split against it: 30
    // fit and 100 - 30 = 70 are kept as the extra amount.
    ManagerResources::sharedManager().setResourceLimit(kWood, 30);
    CQuestController& controller = CQuestController::sharedController();
    CQuestController::startQueueProcessing();
    harness_->frames(2);
    ASSERT_NE(plate_->findItem(kFirstStory), nullptr);
    harness_->seconds(1);

    // Two units at the castle meet the whole need of task 30 in one call.
    CQuestController::updateQuestState(kQTaskTypeCollect, kCastle, 1, 2);
    QuestMenuItem* item = plate_->findItem(kFirstStory);
    ASSERT_TRUE(item && item->getCompleted());
    // The two waits bracket the closing time: after 5.0 s the quest is still active, after 5.4 s
    // it is gone.
    harness_->seconds(5.0f);
    EXPECT_NE(controller.getActiveQuest(kFirstStory), nullptr);
    harness_->seconds(0.4f);
    EXPECT_EQ(controller.getActiveQuest(kFirstStory), nullptr);
    EXPECT_EQ(ManagerResources::sharedManager().getAmount(kWood), 30);
    EXPECT_EQ(ManagerResources::sharedManager().getExtraAmount(kWood), 70);
    // The item outlasts its quest: it needs a little longer to leave the plate after the
    // controller has let the quest go.
    harness_->seconds(1);
    EXPECT_EQ(plate_->findItem(kFirstStory), nullptr);
}

// A quest that asks for a resource draws the resource's own picture: a resource has no building
// pictures to look for.
TEST_F(QuestColumnTest, AResourceQuestShowsTheResourcesPicture)
{
    // The result is dropped on purpose: taking the list here empties it of files missed during
    // SetUp, so the last check sees only what show(14) failed to find.
    engine::takeMissing(engine::MissingKind::kFile);
    ASSERT_TRUE(show(14));
    ASSERT_EQ(order(), std::vector<int>{kResourceQuest});
    EXPECT_EQ(engine::takeMissing(engine::MissingKind::kFile), std::vector<std::string>{});
}
