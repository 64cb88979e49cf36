// corvane-sweep-fixture: writes the mid-game save that the window sweep opens (sweep.drive).
//
//     corvane-sweep-fixture DIR [EARLY_DIR]
//
// It plays a first start of the real game on the empty data folder DIR, in which the intro counts
// as played, and then a second start (each start a process of its own, as the game's singletons
// live for the process) that brings the island on through the game's own controllers and save
// classes to where every window can be reached by taps: the intro and the tutorial played, a level
// that opens the world map's ports, money and goods, every area but one open, the harbour whole
// with ships in it and one out on a voyage, the traders under way, a woodcutter with a yield to
// collect, a hut, a barracks full of swordsmen and a swordsmen's camp with recruits ready near the
// castle, a guest settler, the obstacles of the shipped island, the story up to the barracks'
// errand, a coal mine's yield with no room left for it, one hurry short of an achievement, and the
// news of a newer version of the game. Then it shuts the game down in order, so that the driver
// starts on that save (`--data-from DIR`). EARLY_DIR, when given, gets a copy of the save as the
// first start left it, whose harbour still lies wrecked and whose rating prompt waits for two more
// logins. A folder left by an earlier run (it holds the game's lock file) is emptied first.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "../bench/GameRun.h"
#include "core/common/GameFunctions.h"
#include "core/data/ResBundle.h"
#include "core/db/DataBaseManager.h"
#include "core/tables/design/DesignTables.h"
#include "core/tables/island/MapLocks.h"
#include "core/tables/objects/ManagerObject.h"
#include "core/tables/params/CDTMainState.h"
#include "core/tables/params/ManagerMainParam.h"
#include "core/tables/quests/ManagerQuest.h"
#include "core/tables/resources/ManagerResources.h"
#include "interface/windows/WindowsQueueController.h"
#include "map/controller/MapController.h"
#include "map/grid/CCGrid.h"
#include "map/objects/kinds/ObjectStorage.h"
#include "map/objects/static/CMapObjectStatic.h"
#include "map/settlers/SettlersController.h"
#include "voyages/achievements/AchievementIDs.h"
#include "voyages/achievements/CAchievementsController.h"
#include "voyages/expeditions/ExpeditionController.h"
#include "voyages/quests/CQuest.h"
#include "voyages/quests/QuestTypes.h"
#include "voyages/ships/ShipsController.h"
#include "voyages/traders/TradersModel.h"
#include "voyages/tutorial/TutorialController.h"
#include "voyages/worldmap/WorldMapController.h"
#include "voyages/worldmap/WorldMapPort.h"
#include "windows/social/prompts/WindowRateUs.h"

namespace {

constexpr int kStartFrames = 60 * 180;
constexpr int kLevel = 8;
constexpr int kMoney = 50000;
constexpr int kGoods = 300;
constexpr int kWood = 60;
constexpr int kResidents = 3;
constexpr int kYieldXP = 6;
constexpr const char* kNewerVersion = "99.0.0";
constexpr int kSpeedupsBeforeBanner = 9;
constexpr int kLoginsBeforeRatePrompt = 8;
// The story is played up to the barracks' errand, whose talk comes between the curtains.
constexpr int kLastStoryQuestDone = 25;

int fail(const char* what)
{
    std::fprintf(stderr, "corvane-sweep-fixture: %s\n", what);
    return 1;
}

bool islandShown()
{
    return MapController::sceneLoaded() && MapController::sharedController()->getIsReady();
}

CMapObjectStatic* findObject(const std::string& name)
{
    const ObjectInfo* info = ManagerObject::getObjectInfo(name);
    MapModel* model = MapController::sharedController()->getModel();
    if (!info || !model) return nullptr;
    for (const auto& object : model->getObjects())
        if (object->getObjectID() == info->objectId) return object.get();
    return nullptr;
}

// Puts a finished building of that kind on the free cells nearest the castle where it fits, as the
// shop's placing does once its work is done. Near the castle it lies where a player scrolls to;
// the island's far corners lie beyond where the camera goes.
CMapObjectStatic* place(const std::string& name, int grade)
{
    const ObjectInfo* info = ManagerObject::getObjectInfo(name);
    engine::Ref<CMapObjectStatic> object =
        info ? CMapObjectStatic::create(info->objectId) : nullptr;
    const CMapObjectStatic* castle = findObject("castle");
    if (!object || !castle) return nullptr;
    std::vector<CMapGridCell*> cells = CCGrid::sharedGrid().getCellsByType(kGridCellsFree, nullptr);
    const engine::Vec2 middle = castle->getPosition();
    std::stable_sort(cells.begin(), cells.end(), [&](CMapGridCell* a, CMapGridCell* b) {
        return (a->mapPosition - middle).length() < (b->mapPosition - middle).length();
    });
    for (CMapGridCell* cell : cells) {
        if (!cell->isFree || cell->mapObject) continue;
        object->setPosition(cell->mapPosition);
        if (object->overlapsBlockedCells() || object->overlapsNonEmptyCells()) continue;
        object->setObjectGrade(grade);
        MapController::sharedController()->addMapObject(object.get(), false);
        object->setTag(kMapObjectTagNormal);
        object->attachToMapGrid();
        object->saveObject();
        return object.get();
    }
    return nullptr;
}

// A finished job's yield waits on the building for the player's tap.
void giveYield(CMapObjectStatic& building, const char* good, int amount, int xp)
{
    ManagerResources& resources = ManagerResources::sharedManager();
    ResBundle yield;
    yield.addResource(ResPack(resources.getResourceID(good), amount));
    if (xp > 0) yield.addResource(ResPack(resources.getXPResourceID(), xp));
    yield.setMainResourceID(resources.getResourceID(good));
    building.setDealRevenue(yield);
    building.saveObject();
}

// Every area opens but the one that is opened last, which stays for the unlock window.
void openAreas()
{
    MapController* map = MapController::sharedController();
    std::vector<int> areas;
    for (const auto& lock : map->getModel()->getMapLocks()) areas.push_back(lock->getAreaID());
    for (bool opened = true; opened;) {
        opened = false;
        int locked = 0;
        for (int area : areas)
            if (CDTMapLocksState::shared().isAreaLocked(area)) ++locked;
        for (int area : areas)
            if (locked > 1 && CDTMapLocksState::shared().isAreaLocked(area) &&
                map->unlockArea(area)) {
                opened = true;
                --locked;
            }
    }
}

void fillPurse()
{
    ManagerResources& resources = ManagerResources::sharedManager();
    std::vector<const ResourceInfo*> goods;
    resources.selectResourcesByType(kResourceTypeProduced, goods, 0, 1 << 30);
    for (const ResourceInfo* good : goods)
        if (!resources.isCurrency(good->getID()) && good->getID() != resources.getXPResourceID() &&
            good->getID() != resources.getGoodResourceID())
            resources.addResource(good->getID(), kGoods);
    resources.addResource(resources.getGoldResourceID(), kMoney);
    resources.addResource(resources.getCrystalResourceID(), kMoney);
}

} // namespace

// The first start: once the island has loaded, the intro and the tutorial count as played, so that
// the next start comes straight to the island.
int firstStart(const char* folder)
{
    std::string error;
    auto game = bench::GameRun::start(folder, 1280, 720, error);
    if (!game) return fail(error.c_str());
    if (!game->runUntil(&MapController::sceneLoaded, kStartFrames))
        return fail("the island never loaded");
    CDataBaseManager::shared()->beginTransaction();
    setIntroPassed(true);
    CDTMainState::setValueForKey("tutorial_completed", 1);
    CDTMainState::setValueForKey("traders_tutorial_completed", 1);
    // The tutorial's last errands open the sea chart.
    setWorldMapLocked(false);
    // Logins counted towards the rating prompt: two more answers of the game server bring it.
    CDTMainState::setValueForKey(WindowRateUsController::kCountKey, kLoginsBeforeRatePrompt);
    // The tutorial's quests and the story's first errands after it are done with, as a player who
    // played that far has them.
    std::vector<const QuestInfo*> story;
    ManagerQuest::sharedManager().fetchQuests(getQuestTypeID(kQuestTypeStory), story);
    for (const QuestInfo* info : story) {
        const int number = info->getQuestNumber();
        if (!TutorialController::isTutorialQuest(number) && number > kLastStoryQuestDone) continue;
        engine::Ref<CQuest> quest = CQuest::create(info);
        if (!quest) continue;
        quest->setActiveFlag(0);
        quest->save();
    }
    // The intro's battle, counted as played, leaves the harbour wrecked.
    if (CMapObjectStatic* port = findObject("port")) port->downgrade();
    CDataBaseManager::shared()->commitTransaction();
    game->runUntil([] { return false; }, 10);
    return 0;
}

int midGame(const char* folder)
{
    std::string error;
    auto game = bench::GameRun::start(folder, 1280, 720, error);
    if (!game) return fail(error.c_str());
    if (!game->runUntil(islandShown, kStartFrames)) return fail("the island never showed");

    CDataBaseManager::shared()->beginTransaction();
    openAreas();
    fillPurse();
    ManagerResources& resources = ManagerResources::sharedManager();
    resources.addResource(resources.getXPResourceID(), CDTGradations::levelXPToAmount(kLevel));
    if (CMapObjectStatic* port = findObject("port"); port && port->getObjectGrade() < 1) {
        port->setObjectGrade(1);
        port->saveObject();
    }
    if (CMapObjectStatic* guild = findObject("trade_guildhall")) {
        guild->setObjectGrade(guild->getMaxGrade());
        guild->saveObject();
    }
    if (CMapObjectStatic* woodcutter = place("lumberjack", 1))
        giveYield(*woodcutter, "wood", 5, kYieldXP);
    place("hut", 1);
    // A swordsmen's camp whose recruits find the barracks full of swordsmen, whom the sweep's
    // battle does not take: a tap on it brings the barracks' no-space popup. The new barracks'
    // room is counted now, as its load at the next start counts it.
    const int swordsmen = resources.getResourceID("swordsman");
    if (auto* barracks = dynamic_cast<ObjectBarrack*>(place("barracks", 1)))
        barracks->updateResourcesLimit(1, 0);
    if (CMapObjectStatic* camp = place("swordsman", 1)) giveYield(*camp, "swordsman", 2, 0);
    resources.addResource(swordsmen, 1 << 24);
    // A coal mine whose yield finds the warehouse full of coal, which nothing in the sweep spends:
    // a tap on it brings the no-space popup.
    const int coal = resources.getResourceID("coal");
    if (CMapObjectStatic* mine = place("coalmine", 1)) giveYield(*mine, "coal", 6, 0);
    resources.addResource(coal, 1 << 24);
    CDataBaseManager::shared()->commitTransaction();
    // The server's data package has told of a newer version of the game, which the next start
    // offers to fetch; "later" stays open, as the version is not required yet.
    Json::Value newer;
    newer["namespace"] = "app";
    newer["var_name"] = "version_android";
    newer["var_type"] = "S";
    newer["value_text"] = kNewerVersion;
    if (ManagerMainParam::sharedManager().insertData(newer) < 0)
        return fail("the newer version could not be stored");

    // The level-up windows come one by one; a player takes each.
    auto levelReached = [] {
        WindowsQueueController& windows = WindowsQueueController::sharedController();
        if (windows.activeWindowExists()) windows.closeCurrentWindow();
        return getCurrentXPLevel() >= kLevel && !windows.activeWindowExists() &&
               windows.queueEmpty();
    };
    if (!game->runUntil(levelReached, 60 * 120)) return fail("the level was not reached");
    // The level is the player's for good, and the woodcutter's yield crosses into the next one.
    setCurrentXPLevel(kLevel);
    const int xp = resources.getXPResourceID();
    resources.addResource(xp, CDTGradations::levelXPToAmount(kLevel + 1) - kYieldXP / 2 -
                                  resources.getAmount(xp));
    WorldMapController::sharedController()->unlockSpotsForLevel(kLevel);

    // Two sloops: one stays in the harbour, one sails to the first port of the chart.
    CShipsController& ships = *CShipsController::sharedController();
    const ObjectInfo* sloop = ManagerObject::getObjectInfo("sloop");
    if (!sloop) return fail("the design data has no sloop");
    std::vector<int> built;
    for (int i = 0; i < 2; ++i)
        if (int uid = ships.buildShip(sloop->objectId)) {
            ships.speedupShipAction(uid);
            built.push_back(uid);
        }
    game->runUntil([] { return false; }, 60 * 5);
    std::vector<const CWorldMapPort*> ports;
    WorldMapController::sharedController()->fetchExistingPorts(ports);
    if (ports.empty() || built.empty()) return fail("no port or ship for the voyage");
    // The longest voyage, so that the ship is still at sea when the sweep begins.
    const CWorldMapPort* farthest = ports.front();
    for (const CWorldMapPort* port : ports)
        if (port->getExpeditionDuration() > farthest->getExpeditionDuration()) farthest = port;
    ExpeditionController::sharedController()->runExpedition(farthest->getObjectID(),
                                                            {built.front()});
    SettlersController& settlers = SettlersController::sharedController();
    for (int i = 0; i < kResidents; ++i) settlers.inviteSettler(kSettlerTypeResident);
    settlers.inviteSettler(kSettlerTypeGuest);
    CTradersModel::shared()->startTraders();
    game->runUntil([] { return false; }, 60 * 3);
    // The ships' building takes a share of the wood that varies from run to run; the warehouse
    // keeps room for what the oak and the woodcutter bring, so that their yields come in.
    const int wood = resources.getResourceID("wood");
    resources.addResource(wood, kWood - resources.getAmount(wood));
    // One hurry short of the first speed-up stage, whose announcement goes to the game services;
    // set after the ships' building, whose hurries count too.
    CAchievementsController::sharedController().setAchievementValue(kAchievementSpeedupAction,
                                                                    kSpeedupsBeforeBanner);
    std::printf("corvane-sweep-fixture: level %d, %zu ships, %zu ports, a voyage of %d s, %d "
                "settlers; the clock at %.0f\n",
                getCurrentXPLevel(), ships.getShips().size(), ports.size(),
                farthest->getExpeditionDuration(),
                SettlersController::sharedController().getSettlersCount(),
                game->clock().unixTime());
    return 0;
}

namespace {

bool runStage(const char* stage, const char* folder)
{
    std::fflush(stdout);
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
        execl(self.c_str(), self.c_str(), "--stage", stage, folder, static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A folder left by an earlier run (it holds the game's lock file) is emptied; false for one that
// holds something else.
bool emptied(const char* folder)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::exists(folder) || fs::is_empty(folder)) return true;
    if (!fs::exists(fs::path(folder) / ".corvane.lock")) return false;
    fs::remove_all(folder, ec);
    return !ec;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::string(argv[1]) == "--stage")
        return std::string(argv[2]) == "first" ? firstStart(argv[3]) : midGame(argv[3]);
    if (argc != 2 && argc != 3) return fail("usage: corvane-sweep-fixture DIR [EARLY_DIR]");
    for (int i = 1; i < argc; ++i)
        if (!emptied(argv[i])) return fail("a folder is not empty and holds no game data");
    if (!runStage("first", argv[1])) return fail("the first start failed");
    // The save as the first start left it, with the harbour still wrecked.
    std::error_code ec;
    if (argc == 3)
        std::filesystem::copy(argv[1], argv[2], std::filesystem::copy_options::recursive, ec);
    if (ec) return fail("the first start's save could not be copied");
    if (!runStage("mid-game", argv[1])) return fail("the second start failed");
    return 0;
}
