/*
 * Seeds a small island's tables, loads the managers from them and gives tests the helpers to stand
 * objects on the grid and drive them. Table rows are first gathered as text, then seeded, then
 * loaded, so SetUp has to keep that order. A test then makes an object with standing, moves it on
 * with arrive and collect, and reads the outcome from the saved row, the resource amounts, the
 * achievement counts or the sound log. The enum values are the idx values of the seeded rows, so
 * both must change together. Pictures and a GL context are made only when a test asks for them.
 */
#pragma once

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/sound/SoundManager.h"
#include "core/tables/constants/ManagerConstant.h"
#include "core/tables/objects/ManagerMapObjectState.h"
#include "core/tables/objects/ManagerObject.h"
#include "core/tables/objects/ObjectBundles.h"
#include "core/tables/objects/ObjectExtras.h"
#include "core/tables/params/ManagerMainParam.h"
#include "core/tables/resources/ManagerResources.h"
#include "core/tables/resources/ManagerResourcesState.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "map/grid/CCGrid.h"
#include "map/objects/static/CMapObjectStatic.h"
#include "map/settlers/ObjectLiveSettler.h"
#include "support/common/GLTestContext.h"
#include "support/common/TableFixture.h"
#include "support/common/TestPictures.h"
#include "voyages/achievements/AchievementIDs.h"
#include "voyages/achievements/CAchievementsController.h"

namespace kinds_test {

// Each value equals the idx of a row in the resource seed of SetUp. Cost and yield rows name their
// resource by this number, so changing a value here alone would point them at a different row or
// at none.
enum Resource : int {
    kTime = 1,
    kWood = 2,
    kGold = 3,
    kMember = 4,
    kGood = 5,
    kCrystal = 6,
    kXP = 7,
    kFood = 8,
    kSword = 9,
    kRelic = 10,
};

// Some of these ids are also written as plain numbers inside row text: 235 (kStump) is the
// add_param of kTree and kOak, and 270 (kHarbourTown) is the object_idx of the object_port row.
// Renumbering either one means changing the text as well.
enum Object : int {
    kFarm = 201,
    kFisher = 202,
    kSawmill = 203,
    kArcher = 204,
    kMill = 205, // a trade whose name no table knows
    kStorage = 210,
    kBarracks = 211,
    kHouse = 220,
    kPlant = 230,
    kChest = 231,
    kStonePile = 232,
    kBox = 233,
    kTree = 234,
    kStump = 235,
    kBigStone = 236,
    kOak = 237,
    kMango = 238,
    kPort = 240,
    kCastle = 241,
    kRuneCave = 250,
    kFestiveTree = 251,
    kTribune = 252,
    kGalleon = 260, // ship class 5
    kSloop = 261,   // ship class 1
    kHarbourTown = 270,
    kUnchartedPort = 271, // no voyage record
};

// The sounds asked for, by file, with a count of the loops still playing.
struct SoundLog : ISoundChannels
{
    // Holds references to the caller's list and counter, so a test can still read them after the
    // sound manager has taken ownership of the log. Both must outlive every call made through it.
    SoundLog(std::vector<std::string>& played, int& looping) : plays(played), loops(looping) {}
    void preload(const std::string&, bool) override {}
    // The id returned is the length of the list after the new entry, so the first sound gets 1 and
    // the second gets 2. A looping sound also raises the loop count, which stop lowers again.
    int play(const std::string& path, bool, bool loop, float) override
    {
        plays.push_back(path);
        if (loop) ++loops;
        return static_cast<int>(plays.size());
    }
    void stop(int, bool) override { --loops; }
    void setVolume(int, bool, float) override {}
    void pause(int, bool) override {}
    void resume(int, bool) override {}
    bool isPlaying(int, bool) const override { return true; }
    std::vector<std::string>& plays;
    int& loops;
};

using Crew = ObjectLiveSettler;

inline engine::Ref<Crew> crewMember()
{
    return ObjectLiveSettler::create();
}

// Sends a settler to the object as hiring does, and lets him arrive.
inline engine::Ref<Crew> arrive(CMapObjectStatic& object)
{
    // The same worker goes through both calls, began before ended. The reference returned lets the
    // caller keep him and look at his position and visibility afterwards.
    engine::Ref<Crew> worker = crewMember();
    object.runWithPathActionBegan(worker.get());
    object.runWithPathActionEnded(worker.get());
    return worker;
}

// A collect as a tap makes it: credited as its bar starts, shown when the bar is full.
inline void collect(CMapObjectStatic& object)
{
    object.creditCollect();
    object.collectProgressIsFinished();
}

// An island's tables with one object of each building kind, their costs and yields, and a grid
// to stand them on. Produced resources start with no room but what a test gives them.
class KindsTest : public TableTest
{
protected:
    void SetUp() override
    {
        TableTest::SetUp();
        // The position in this list decides the type's idx, counted from 1: ProductionBuilds is 1,
        // grade is 17 and external_port is 27. The object rows, the resource rows and ActKind use
        // these numbers directly, so new names belong at the end; one put in the middle would
        // shift all that follow.
        const char* types[] = {"ProductionBuilds",
                               "MilitaryBuilds",
                               "StorageBuilds",
                               "MilitaryStorage",
                               "DwellingBuilds",
                               "Plant",
                               "Garbage",
                               "Tree",
                               "Stump",
                               "BigStone",
                               "BigTree",
                               "Mango",
                               "Port",
                               "StaticBuilds",
                               "local_anomaly",
                               "new_year_tree",
                               "grade",
                               "deal",
                               "deal_revenue",
                               "grade_revenue",
                               "static_resource",
                               "produced_resource",
                               "military_resource",
                               "artefact_resource",
                               "object_tribune",
                               "Ships",
                               "external_port"};
        std::string recTypes;
        for (int i = 0; i < static_cast<int>(std::size(types)); ++i)
            recTypes += dict("idx=" + std::to_string(i + 1) + ";name_admin=" + types[i]);
        seed("rec_type", recTypes);
        // The rec_type_idx sorts the resources by the list above: 21 for time and member, 22 for
        // the produced ones, 23 for sword and 24 for relic. Relic appears in none of the yields
        // below, so a test can check that it stays out of one.
        seed("resource", dict("idx=1;name_admin=time;rec_type_idx=21") +
                             dict("idx=2;name_admin=wood;rec_type_idx=22;rate_crystal=0.1") +
                             dict("idx=3;name_admin=gold;rec_type_idx=22") +
                             dict("idx=4;name_admin=member;rec_type_idx=21") +
                             dict("idx=5;name_admin=good;rec_type_idx=22") +
                             dict("idx=6;name_admin=crystal;rec_type_idx=22") +
                             dict("idx=7;name_admin=xp;rec_type_idx=22") +
                             dict("idx=8;name_admin=food;rec_type_idx=22") +
                             dict("idx=9;name_admin=sword;rec_type_idx=23") +
                             dict("idx=10;name_admin=relic;rec_type_idx=24"));
        object(kFarm, "farm", 1, "tile_x=2;tile_y=2;max_grade=3");
        object(kFisher, "fisher", 1, "tile_x=2;tile_y=2;max_grade=3");
        object(kSawmill, "sawmill", 1, "tile_x=2;tile_y=2;max_grade=3");
        object(kArcher, "archer", 2, "tile_x=2;tile_y=2;max_grade=3");
        object(kMill, "mill", 1, "tile_x=2;tile_y=2;max_grade=3");
        object(kStorage, "storage", 3, "tile_x=3;tile_y=3;max_grade=5");
        object(kBarracks, "barracks", 4, "tile_x=2;tile_y=2;max_grade=3");
        object(kHouse, "house", 5, "tile_x=2;tile_y=2;max_grade=3");
        object(kPlant, "bush", 6, "tile_x=1;tile_y=1");
        object(kChest, "chest", 7, "tile_x=1;tile_y=1");
        object(kStonePile, "stone_pile", 7, "tile_x=1;tile_y=1");
        object(kBox, "box", 7, "tile_x=1;tile_y=1");
        object(kTree, "palm", 8, "tile_x=1;tile_y=1;add_param=235");
        object(kStump, "stump", 9, "tile_x=1;tile_y=1");
        object(kBigStone, "rock", 10, "tile_x=2;tile_y=2");
        object(kOak, "oak", 11, "tile_x=2;tile_y=2;add_param=235");
        object(kMango, "mango", 12, "tile_x=2;tile_y=2;max_grade=1");
        object(kPort, "port", 13, "tile_x=8;tile_y=7;max_grade=5");
        object(kCastle, "castle", 14, "tile_x=4;tile_y=4;max_grade=5");
        object(kRuneCave, "rune_cave", 15, "tile_x=2;tile_y=2;max_grade=1");
        object(kFestiveTree, "xmas_tree", 16, "tile_x=1;tile_y=1;max_grade=3");
        object(kTribune, "tribune", 25, "tile_x=3;tile_y=3;max_grade=1");
        // The two ships differ in class_num, 5 and 1, with nothing in between. That lets a test
        // see which of them is picked for a port that allows a class neither of them has.
        object(kGalleon, "galleon", 26, "class_num=5");
        object(kSloop, "sloop", 26, "class_num=1");
        object(kHarbourTown, "harbour_town", 27, "");
        object(kUnchartedPort, "uncharted", 27, "");
        // Only kHarbourTown gets a port row. Its class 7 lies above both ships, and kUnchartedPort
        // is left without a row to cover the case where the lookup finds nothing.
        seed("object_port", dict("object_idx=270;ship_class_num=7"));
        // The object rows must be complete here. A later call of object would lengthen the text
        // but no longer reach the table.
        seed("object", objects_);

        // The four trades share one price list: the first grade costs 10 gold, 100 time and 1
        // member, and a deal costs 60 time and 1 member for 5 food.
        for (int trade : {kFarm, kFisher, kSawmill, kMill}) {
            act(trade, 1, kGrade, {{kGold, 10}, {kTime, 100}, {kMember, 1}});
            act(trade, 1, kDealRevenue, {{kFood, 5, true}});
            act(trade, 1, kDeal, {{kTime, 60}, {kMember, 1}});
        }
        act(kArcher, 1, kDealRevenue, {{kSword, 5, true}});
        act(kArcher, 1, kDeal, {{kTime, 60}, {kMember, 1}});
        // The storage has costs for act 3 alone, and they include no gold.
        act(kStorage, 3, kGrade, {{kTime, 100}, {kMember, 1}});
        act(kHouse, 1, kGrade, {{kGold, 10}, {kTime, 100}, {kMember, 1}});
        act(kHouse, 1, kDeal, {{kTime, 300}});
        act(kHouse, 1, kDealRevenue, {{kGold, 20, true}});
        act(kHouse, 2, kDeal, {{kTime, 300}});
        act(kHouse, 2, kDealRevenue, {{kGold, 40, true}});
        // Clearing one of these costs 1 wood and yields 2, so a finished deal leaves 1 wood more
        // than before, provided there is room for it.
        for (int obstacle : {kPlant, kChest, kStonePile, kBox, kTree, kStump}) {
            act(obstacle, 1, kDeal, {{kMember, 1}, {kTime, 12}, {kWood, 1}});
            act(obstacle, 1, kDealRevenue, {{kWood, 2, true}});
        }
        for (int big : {kBigStone, kOak}) {
            act(big, 1, kDeal, {{kMember, 1}, {kTime, 600}});
            act(big, 1, kDealRevenue, {{kWood, 4, true}});
        }
        act(kMango, 1, kDeal, {{kTime, 90}});
        act(kMango, 1, kDealRevenue, {{kFood, 3, true}});
        act(kRuneCave, 1, kDeal, {{kTime, 60}, {kMember, 1}});
        // The two chances sit at the ends of the range: wood, the main resource, at 100 and food
        // at 0. Tests that fix the random draw rely on this pair to tell a sure pack from one that
        // drops on a single roll.
        act(kRuneCave, 1, kDealRevenue, {{kWood, 3, true, 100}, {kFood, 2, false, 0}});
        act(kFestiveTree, 1, kDealRevenue, {{kGold, 7, true}});
        act(kFestiveTree, 1, kDeal, {{kTime, 200}});
        // Cost and yield text is seeded only after the last act call, and the main parameters with
        // it, because loadManagers below reads what is in the tables by then.
        seed("objectact", acts_);
        seed("objectact_resource", packs_);
        seed("mainparam", params_);
        ManagerMainParam::sharedManager();
        ManagerConstant::sharedManager();
        ManagerResources::sharedManager();
        ManagerResourcesState::sharedManager();
        ManagerObjectDrop::sharedManager();
        ManagerObjectPort::sharedManager();
        ManagerObject::sharedManager();
        ManagerObjectRelations::sharedManager();
        ManagerObjectResBundles::sharedManager();
        ManagerObjectResources::sharedManager();
        ManagerMapObjectState::sharedManager();
        CCBaseManager::loadManagers();
        CCBaseManager::initManagers();
        CAchievementsController::sharedController().initialize();
        CCGrid::sharedGrid().generateMapGrid(engine::Size(2208, 924));
        // The log writes into sounds_ and loops_ of this fixture, which is how played can count
        // sounds although the manager owns the log.
        CSoundManager::shared()->setChannels(std::make_unique<SoundLog>(sounds_, loops_));

        auto& resources = ManagerResources::sharedManager();
        // Gold loses its limit before the 1000 is added, as a produced resource has no room at the
        // start. Wood and food are not in this list, so a test that expects to receive them must
        // call setResourceLimit first. The 1000 gold is the base that tests count from.
        for (int id : {kGold, kGood, kCrystal, kXP}) resources.setResourceUnlimited(id);
        resources.addResource(kGold, 1000);
    }

    // Sprite frames of the given names, all cut from one small picture, on a GL context of the
    // test's own.
    void addFrames(std::initializer_list<const char*> names)
    {
        // The context is made once, by whichever picture helper runs first, and kept for the rest
        // of the test. It has to exist before a texture is loaded.
        if (!gl_) gl_ = std::make_unique<testsupport::GLTestContext>(16, 16);
        engine::Texture2D* texture = engine::TextureCache::shared().addImage(
            testsupport::writeSolid("frame.png", 8, 8, {200, 0, 0, 255}));
        // A failed ASSERT leaves this helper but not the test that called it, so the test goes on
        // without the frames.
        ASSERT_TRUE(texture);
        for (const char* name : names)
            engine::SpriteFrameCache::shared().addSpriteFrame(
                engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, 8, 8)), name);
    }
    // A small picture file at a resource path of the data folder, on a GL context of the test's
    // own.
    void addPicture(const std::string& path, int width = 8, int height = 8)
    {
        if (!gl_) gl_ = std::make_unique<testsupport::GLTestContext>(16, 16);
        const std::string png =
            testsupport::writeSolid("picture.png", width, height, {90, 60, 30, 255});
        // copy_file neither creates folders nor replaces an existing file. Writing an empty file
        // first puts the path in place, and removing it clears the way for the copy.
        folder_.write(path, "");
        std::filesystem::remove(folder_.file(path));
        std::filesystem::copy_file(png, folder_.file(path));
    }
    // The floating icon's plates, so that objects can show it.
    void addIconPictures()
    {
        for (const char* plate : {"floating_icon_bg", "floating_icon_bg_invalid", "bg_sdelka_round",
                                  "timer_plate", "timer_plate_fill"})
            addPicture(std::string("interface/icons/") + plate + ".png");
    }
    // The collect badge's pieces, so that buildings can show it.
    void addBadgeFrames()
    {
        addFrames({"interface/icons/floating_icon_bg.png", "interface/icons/bg_res_fill.png"});
    }

    // Main parameters for the tables; call before SetUp seeds them.
    void param(const std::string& ns, const std::string& name, const std::string& value)
    {
        params_ +=
            dict("namespace=" + ns + ";var_name=" + name + ";var_type=I;value_text=" + value);
    }

    static ManagerResources& resources() { return ManagerResources::sharedManager(); }
    static int amount(int id) { return resources().getAmount(id); }
    static int limit(int id) { return resources().getResourceInfo(id)->getLimit(); }
    static int achievement(int id)
    {
        // An unknown id gives -1, which keeps it apart from an achievement that exists but still
        // counts 0.
        const CAchievement* a = CAchievementsController::sharedController().findAchievement(id);
        return a ? a->getCount() : -1;
    }

    // An object of the id standing at a grid cell, saved, written into the grid and entered.
    template <class T = CMapObjectStatic>
    engine::Ref<T> standing(int id, const engine::Vec2& cell = {10, 40}, int grade = 1)
    {
        engine::Ref<CMapObjectStatic> object = CMapObjectStatic::create(id);
        EXPECT_TRUE(object) << id;
        // Position and grade are set before saveObject so that the saved row holds them, and
        // reloaded can later build the same object from it. The object enters the grid before
        // onObjectCreated runs.
        object->setPosition(CCGrid::sharedGrid().convertGridToMapPos(cell));
        object->setObjectGrade(grade);
        object->saveObject();
        object->attachToMapGrid();
        object->onObjectCreated();
        object->setTag(kMapObjectTagNormal);
        // If the object is of another type the cast gives null, the test is marked as failed and
        // the null reference is returned.
        engine::Ref<T> typed(dynamic_cast<T*>(object.get()));
        EXPECT_TRUE(typed) << id;
        return typed;
    }

    // The object as a restart makes it from its saved row, loaded and entered.
    template <class T = CMapObjectStatic>
    engine::Ref<T> reloaded(int uniqueId)
    {
        // The row decides what is built: its object id picks the kind, loadObject fills it, and
        // only then do the created and loaded calls follow. The object that wrote the row is left
        // as it is, so both exist side by side.
        const MapObjectState* state =
            ManagerMapObjectState::sharedManager().getMapObjectState(uniqueId);
        EXPECT_TRUE(state);
        if (!state) return nullptr;
        engine::Ref<CMapObjectStatic> object = CMapObjectStatic::create(state->getObjectID());
        EXPECT_TRUE(object->loadObject(*state));
        object->onObjectCreated();
        object->onObjectLoaded();
        // A wrong type gives a null reference without a failure here, so callers that use the
        // result should check it.
        return engine::Ref<T>(dynamic_cast<T*>(object.get()));
    }

    // The object's saved row; an empty one (and a failure) when it has none.
    static const MapObjectState& stored(const CMapObjectStatic& object)
    {
        // Static, because the function returns a reference and the empty row must still exist
        // after the call.
        static const MapObjectState none;
        const MapObjectState* row =
            ManagerMapObjectState::sharedManager().getMapObjectState(object.getObjectUniqueID());
        if (!row) ADD_FAILURE() << "no saved row for " << object.getObjectID();
        return row ? *row : none;
    }
    static bool isSaved(int uniqueId)
    {
        return ManagerMapObjectState::sharedManager().getMapObjectState(uniqueId) != nullptr;
    }

    int played(const std::string& file) const
    {
        // Matches any part of the path, so a bare file name is enough, but a short name also
        // counts longer ones that contain it.
        int count = 0;
        for (const std::string& path : sounds_)
            if (path.find(file) != std::string::npos) ++count;
        return count;
    }

    std::vector<std::string> sounds_;
    int loops_ = 0;

private:
    // These are the positions of grade, deal and deal_revenue in the type list of SetUp, and act
    // writes them as rec_type_idx.
    enum ActKind { kGrade = 17, kDeal = 18, kDealRevenue = 19 };
    // One resource line of a cost or a yield. The defaults suit a plain cost; yields set main for
    // the resource that stands for the whole, and chance where a pack may fail to drop.
    struct Pack
    {
        int resource;
        int amount;
        bool main = false;
        int chance = 100;
    };

    void object(int id, const char* name, int type, const std::string& rest)
    {
        // The type is the 1-based position in SetUp's type list. The rest is appended as it stands
        // and may be empty, as it is for the two ports.
        objects_ += dict("idx=" + std::to_string(id) + ";name_admin=" + name +
                         ";rec_type_idx=" + std::to_string(type) + ";" + rest);
    }

    void act(int objectId, int number, ActKind kind, const std::vector<Pack>& packs)
    {
        // Numbers the acts from 1 in the order of the calls, and each pack row carries that number
        // as objectact_idx. The farm's three acts are 1, 2 and 3, and the fisher's begin at 4.
        const std::string idx = std::to_string(++actCount_);
        acts_ += dict("idx=" + idx + ";object_idx=" + std::to_string(objectId) + ";act_num=" +
                      std::to_string(number) + ";rec_type_idx=" + std::to_string(kind));
        for (const Pack& p : packs)
            packs_ += dict("objectact_idx=" + idx + ";resource_idx=" + std::to_string(p.resource) +
                           ";am_resource=" + std::to_string(p.amount) + ";drop_chance=" +
                           std::to_string(p.chance) + (p.main ? ";flag_base=20" : ""));
    }

    std::unique_ptr<testsupport::GLTestContext> gl_;
    // Text gathered row by row until SetUp seeds it. The parameters can be filled earlier through
    // param; the other three are filled by SetUp itself.
    std::string objects_, acts_, packs_, params_;
    int actCount_ = 0;
};

} // namespace kinds_test
