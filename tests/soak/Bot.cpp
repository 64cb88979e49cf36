#include "Bot.h"

#include <algorithm>
#include <cstdio>

#include "../support/common/SyntheticInput.h"
#include "GameRun.h"
#include "SceneQuery.h"
#include "core/tables/objects/ManagerObject.h"
#include "core/tables/resources/ManagerResources.h"
#include "engine/base/Director.h"
#include "engine/platform/GLView.h"
#include "host/native/InputMapper.h"
#include "interface/controller/InterfaceController.h"
#include "interface/dialogs/DialogsQueueController.h"
#include "interface/windows/WindowsQueueController.h"
#include "map/controller/MapController.h"
#include "map/utils/MapUtils.h"
#include "voyages/battle/CShipsBattleView.h"
#include "voyages/expeditions/ExpeditionController.h"
#include "voyages/quests/CQuestController.h"
#include "voyages/ships/ShipsController.h"
#include "voyages/tutorial/TutorialController.h"
#include "voyages/worldmap/WorldMapController.h"
#include "windows/voyages/revenue/WindowExpeditionRevenue.h"

namespace soak {
namespace {

// A player's pace: a look at the screen after each action, a short glance between steps.
constexpr double kSettleSeconds = 0.4;
// Buttons a player presses to go on: the level-up's reward, the offer to sign in to the game
// services declined.
const char* const kGoOnTexts[] = {"Take", "No, thanks", "Collect"};
// The longest and the shortest stretch the bot stays away when nothing is left to do now.
constexpr double kLongestAway = 20 * 60;
constexpr double kShortestAway = 10;
constexpr double kTutorialAway = 10;
constexpr double kNothingRunningAway = 120;
// Game seconds between two drawn frames, at the least.
constexpr double kDrawEvery = 1;
// Shorter waits of an errand are spent keeping the workshops busy.
constexpr double kPatientWait = 10 * 60;
constexpr int kIdleLooks = 2;
// A good that an errand lacks is made in a second workshop once the first one stands.
constexpr int kMakersPerGood = 2;
constexpr double kLeaveAlone = 10 * 60;
constexpr int kStaleDialogTaps = 4;
// The close button of the popups that offer to buy what is missing.
const char* const kPopupClose = "dialog/btn_close_normal.png";
constexpr int kStatusSteps = 200;
constexpr int kDialogWaits = 30;
constexpr int kHintTapsWithoutChange = 6;
constexpr int kTutorialHintTaps = 40;
constexpr double kLookSeconds = 1;

bool windowShown()
{
    return WindowsQueueController::sharedController().activeWindowExists();
}

bool dialogShown()
{
    return DialogsQueueController::sharedController().activeDialogExists();
}

const char* taskName(kQTaskType type)
{
    switch (type) {
    case kQTaskTypeUpgrade:
        return "upgrade";
    case kQTaskTypeUpgradeStart:
        return "start building";
    case kQTaskTypeRepair:
        return "repair";
    case kQTaskTypeDeal:
        return "deal";
    case kQTaskTypeUpgradeSpeedup:
        return "hurry a building";
    case kQTaskTypeDealSpeedup:
        return "hurry a deal";
    case kQTaskTypeCollect:
        return "collect";
    case kQTaskTypeFindArtefact:
        return "find an artefact";
    case kQTaskTypeRunExpedition:
        return "run a voyage";
    case kQTaskTypeUnlockArea:
        return "open land";
    default:
        return "win a sea battle";
    }
}

const std::vector<engine::Ref<CMapObjectStatic>>& islandObjects()
{
    static const std::vector<engine::Ref<CMapObjectStatic>> none;
    MapModel* model = MapController::sharedController()->getModel();
    return model ? model->getObjects() : none;
}

bool idle(const CMapObjectStatic& object)
{
    return object.getActiveActionType() == kObjectActiveActionNone &&
           object.getDealRevenue().empty() && !object.getCollectBar() &&
           object.getObjectGrade() >= 1 && object.getObjectInStorageFlag() == 0;
}

} // namespace

Bot::Bot(bench::GameRun& game, const Goal& goal)
    : game_(game),
      goal_(goal),
      watch_(game.clock().unixTime()),
      gameStart_(game.clock().unixTime())
{
    // The bot's frames run on its own clock: a frame that keeps the last picture need not wait
    // out a screen's interval.
    engine::Director::shared().setAnimationInterval(0);
}

double Bot::gameNow() const
{
    return game_.clock().unixTime() - gameStart_;
}

bool Bot::goalReached() const
{
    if (watch_.level() < goal_.level) return false;
    if (!goal_.storyEnd) return true;
    if (!MapController::sceneLoaded()) return false;
    const CQuestController& quests = CQuestController::sharedController();
    return TutorialController::tutorialCompleted() && quests.queue(kQuestTypeStory).empty() &&
           quests.getActiveCount(kQuestTypeStory) == 0;
}

bool Bot::frames(int count)
{
    return run(count, bench::kFrameSeconds);
}

// A player's glance while the game settles: frames of a slow phone, as the game's animations and
// timers take any frame time.
bool Bot::pass(double seconds)
{
    return run(static_cast<int>(seconds / kSlowFrame + 0.5), kSlowFrame);
}

bool Bot::run(int count, double frameSeconds, bool drawLast)
{
    engine::Director& director = engine::Director::shared();
    // Until the island stands every frame is drawn: the loading screen keeps its own frames.
    const bool island =
        MapController::sceneLoaded() && MapController::sharedController()->getIsReady();
    for (int i = 0; i < count; ++i) {
        // Only the frame that the bot reads or taps on next is drawn, and at most one a second of
        // play: the frames between tick the game as any frame does and keep the last picture.
        const double now = game_.clock().unixTime() + frameSeconds;
        if (island && (i + 1 < count || !drawLast || now - lastDrawn_ < kDrawEvery))
            director.keepLastFrame();
        else
            lastDrawn_ = now;
        if (!game_.frame(frameSeconds)) {
            error_ = "the game stopped";
            return false;
        }
        if (!watch_.check(game_.clock().unixTime(), error_)) return false;
    }
    return true;
}

// A finger down and up, a frame each, as a player taps; then a look at the answer.
bool Bot::tapAt(engine::Vec2 point, const std::string& what)
{
    trace("tap " + what);
    game_.input().handle(synthetic::mouseEvent(SDL_MOUSEBUTTONDOWN, point));
    if (!run(1, bench::kFrameSeconds, false)) return false;
    game_.input().handle(synthetic::mouseEvent(SDL_MOUSEBUTTONUP, point));
    if (!run(1, bench::kFrameSeconds, false)) return false;
    return pass(kSettleSeconds);
}

// The back key; the caller looks at the answer.
bool Bot::back()
{
    game_.input().handle(synthetic::backKeyEvent(SDL_KEYDOWN));
    game_.input().handle(synthetic::backKeyEvent(SDL_KEYUP));
    return run(1, bench::kFrameSeconds, false);
}

void Bot::trace(const std::string& what) const
{
    if (goal_.trace)
        std::fprintf(stderr, "soak: [%s] %s\n", Watch::clockText(gameNow()).c_str(), what.c_str());
}

// A finger drags the map from the frame's middle, at most half the frame; it stays still a
// moment before it lifts, so that the map does not glide on.
bool Bot::drag(engine::Vec2 pan, const std::string& what)
{
    constexpr int kPanFrames = 20;
    constexpr int kHoldFrames = 10;
    const engine::Size frame = engine::Director::shared().getOpenGLView()->getFrameSize();
    const engine::Vec2 middle(frame.width / 2, frame.height / 2);
    const float most = std::min(frame.width, frame.height) / 2;
    if (pan.length() > most) pan = pan * (most / pan.length());
    trace("drag the map " + what);
    game_.input().handle(synthetic::mouseEvent(SDL_MOUSEBUTTONDOWN, middle));
    if (!frames(1)) return false;
    for (int i = 1; i <= kPanFrames; ++i) {
        const float part = static_cast<float>(i) / kPanFrames;
        game_.input().handle(synthetic::mouseEvent(SDL_MOUSEMOTION, middle + pan * part));
        if (!frames(1)) return false;
    }
    if (!frames(kHoldFrames)) return false;
    game_.input().handle(synthetic::mouseEvent(SDL_MOUSEBUTTONUP, middle + pan));
    return pass(kSettleSeconds);
}

// As a player does: the map is dragged until the thing stands near the middle, then tapped.
bool Bot::tapObject(const std::string& name, std::string& note)
{
    constexpr int kMostPans = 12;
    for (int pans = 0; pans <= kMostPans; ++pans) {
        std::string why;
        const driver::ObjectTarget target = driver::findObject(name, why);
        if (target.point) return tapAt(*target.point, name);
        if (!target.pan) {
            note = "the " + name + " cannot be tapped: " + why;
            return false;
        }
        if (!drag(*target.pan, "towards the " + name)) return false;
    }
    note = "the " + name + " does not come into view when the map is dragged";
    return false;
}

int Bot::play()
{
    lastProgress_ = gameNow();
    // The clock is kept as the run ends, however it ends.
    struct KeepClock
    {
        const Bot& bot;
        ~KeepClock() { bot.keepClock(); }
    } keep{*this};
    while (!goalReached()) {
        if (!step()) {
            std::fprintf(stderr, "soak: %s, at %s of play\n", error_.c_str(),
                         Watch::clockText(gameNow()).c_str());
            return 1;
        }
        noteStory();
        if (++steps_ % kStatusSteps == 0) {
            keepClock();
            if (goal_.trace) traceStatus();
        }
        const long mark = progressMark();
        if (mark != lastMark_) {
            lastMark_ = mark;
            hintTapsWithoutChange_ = 0;
            lastProgress_ = gameNow();
        } else if (gameNow() - lastProgress_ > goal_.stuckHours * 3600) {
            reportDeadEnd();
            keepPicture("dead-end");
            return 1;
        }
        if (gameNow() > goal_.gameHours * 3600) {
            std::fprintf(stderr, "soak: the goal was not reached in %s of play\n",
                         Watch::clockText(gameNow()).c_str());
            reportDeadEnd();
            return 1;
        }
    }
    std::printf("soak: reached level %d%s after %s of play (%.0f s real)\n", watch_.level(),
                goal_.storyEnd ? " and the story's end" : "", Watch::clockText(gameNow()).c_str(),
                watch_.realSeconds());
    return 0;
}

bool Bot::step()
{
    const bool acted = decide();
    if (acted) idleLooks_ = 0;
    return error_.empty();
}

// One decision; true when the bot did something. A failure leaves its reason in error_.
bool Bot::decide()
{
    bool acted = false;
    if (!screenStep(acted) || acted) return acted;
    // Until the island stands there is only the intro to watch.
    if (!MapController::sceneLoaded() || !MapController::sharedController()->getIsReady()) {
        pass(kSettleSeconds);
        return false;
    }
    if (!questStep(acted) || acted) return acted;
    if (!economyStep(acted) || acted) return acted;
    waitForTime();
    return false;
}

// What stands on the screen comes first: a character speaking, a hint arrow, a button to go on,
// a window left open.
bool Bot::screenStep(bool& acted)
{
    acted = true;
    std::string why;
    const bool tutorial = TutorialController::active();
    // A popup that offers to buy what is missing, or to clear the ground, is declined: the bot
    // waits for its workshops and settlers instead.
    if (!tutorial)
        if (std::optional<engine::Vec2> point = driver::pointForPicture(kPopupClose))
            return tapAt(*point, "the popup's close button");
    // A ship home from its voyage: its result is collected with the window's button, whatever
    // the tutorial's character still says beside it.
    if (WindowExpeditionRevenueView* result =
            WindowExpeditionRevenueController::sharedController().currentView())
        if (result->isOpen() && !result->hasCollected())
            if (engine::MenuItem* collect = result->getCollectItem()) {
                trace("collect the voyage's result");
                collect->activate();
                return pass(kSettleSeconds);
            }
    // A sea battle: once the gun is loaded, a tap anywhere fires at the wandering aim.
    if (MapController::sceneLoaded())
        if (CShipsBattleView* battle = WorldMapController::sharedController()->getBattleView()) {
            if (!battle->canFire()) return pass(kSettleSeconds);
            const engine::Size frame = engine::Director::shared().getOpenGLView()->getFrameSize();
            return tapAt({frame.width / 2, frame.height / 2}, "fire");
        }
    // A speaking character is tapped on once it stands still; one that never does (a popup
    // riding along with a hint) is waited for a while and then left to the hint.
    const auto line = driver::shownDialogLine();
    if (line && !(line == staleLine_ && staleTaps_ >= kStaleDialogTaps)) {
        if (std::optional<engine::Vec2> point = driver::pointForDialog(why)) {
            dialogWaits_ = 0;
            if (!tapAt(*point, "the dialog")) return false;
            // A line that a tap does not move on is a popup's message, not a character's.
            if (driver::shownDialogLine() == line) {
                staleTaps_ = line == staleLine_ ? staleTaps_ + 1 : 1;
                staleLine_ = line;
            }
            return true;
        }
        if (why != lastWhy_) trace("the dialog waits: " + why);
        lastWhy_ = why;
        if (++dialogWaits_ < kDialogWaits) return pass(kSettleSeconds);
    }
    for (const char* text : kGoOnTexts)
        if (std::optional<engine::Vec2> point = driver::pointForText(text))
            return tapAt(*point, std::string("\"") + text + "\"");
    // An arrow that leads nowhere is left alone after a few taps, in the tutorial after more.
    if (hintTapsWithoutChange_ < (tutorial ? kTutorialHintTaps : kHintTapsWithoutChange)) {
        if (std::optional<engine::Vec2> point = driver::pointForHint(why)) {
            const long before = progressMark();
            if (!tapAt(*point, "the hint")) return false;
            hintTapsWithoutChange_ = progressMark() == before ? hintTapsWithoutChange_ + 1 : 0;
            return true;
        }
    }
    // A building waiting for its place to be confirmed.
    if (std::optional<engine::Vec2> point = driver::pointForPicture("button/btn_ok.png"))
        return tapAt(*point, "the building's place");
    // The tutorial buys its missing wood with the crystals it gave.
    if (tutorial)
        if (std::optional<engine::Vec2> point = driver::pointForText("Buy"))
            return tapAt(*point, "\"Buy\"");
    // A dialog on its way in is waited for a while; a window left open outside the tutorial is
    // closed.
    if (MapController::sceneLoaded() && dialogShown() && dialogWaits_ < kDialogWaits) {
        ++dialogWaits_;
        return pass(kSettleSeconds);
    }
    if (dialogWaits_ == kDialogWaits) {
        trace("a dialog stays and cannot be tapped on");
        keepPicture("dialog-wait");
    }
    if (!driver::shownDialogLine() && !dialogShown()) dialogWaits_ = 0;
    if (MapController::sceneLoaded() && !tutorial && windowShown()) {
        trace("back key");
        return back() && pass(kSettleSeconds);
    }
    acted = false;
    return true;
}

bool Bot::questStep(bool& acted)
{
    acted = false;
    // The tutorial leads by its arrows; the bot goes its own way only where they lead nowhere.
    if (TutorialController::active() && hintTapsWithoutChange_ < kTutorialHintTaps) return true;
    CQuestController& quests = CQuestController::sharedController();
    // A copy: closing a quest changes the map.
    const std::map<int, engine::Ref<CQuest>> active = quests.activeQuests();
    wanted_.clear();
    collecting_.clear();
    errandObjects_.clear();
    for (const auto& [number, quest] : active) {
        if (!quest || !quest->isAnnounced()) continue;
        if (quest->completed()) {
            if (std::optional<engine::Vec2> point = driver::pointForQuest(number)) {
                acted = true;
                ++finalized_;
                return tapAt(*point, "quest " + std::to_string(number) + ", done");
            }
            continue;
        }
        const CQTask* task = quest->getPriorityTask();
        if (!task) continue;
        std::vector<int> ids;
        task->fetchObjectIDs(ids);
        errandObjects_.insert(ids.begin(), ids.end());
        std::string note;
        const Outcome outcome = actOn(*quest, *task, note);
        if (!note.empty() && notes_[number] != note) {
            notes_[number] = note;
            trace("quest " + std::to_string(number) + ": " + note);
        }
        if (!error_.empty()) return false;
        if (outcome == Outcome::kActed) {
            acted = true;
            return true;
        }
    }
    return true;
}

int Bot::wantedMade(int resource) const
{
    return wanted_.getResourceAmount(resource) + collecting_.getResourceAmount(resource) +
           inputs_.getResourceAmount(resource);
}

// The workshop kind that makes the good, one on the island first, else the first the shop offers
// by now; none when neither.
const ObjectInfo* Bot::makerOf(int resource) const
{
    std::vector<const ObjectInfo*> kinds;
    ManagerObject::fetchObjectInfos(kObjectTypeProduction, kinds);
    std::vector<const ObjectInfo*> barracks;
    ManagerObject::fetchObjectInfos(kObjectTypeMilitary, barracks);
    kinds.insert(kinds.end(), barracks.begin(), barracks.end());
    const ObjectInfo* offered = nullptr;
    for (const ObjectInfo* kind : kinds) {
        if (ManagerObject::getDealRevenue(kind->objectId, 1).getMainResourceID() != resource)
            continue;
        for (const auto& object : islandObjects())
            if (object->getObjectID() == kind->objectId && object->getObjectInStorageFlag() == 0)
                return kind;
        if (!offered && kind->getUserXPLevel() <= watch_.level()) offered = kind;
    }
    return offered;
}

// What the errand lacks is made through the chain of goods it needs: the goods that its
// workshop's first deal spends, as often as the lack takes, and that the store does not hold,
// are lacking too, and so on down to the goods made of workers alone (the coal and the ore for
// the mortar, the coal for that ore, the food for the mines).
void Bot::addInputsWanted()
{
    ManagerResources& resources = ManagerResources::sharedManager();
    inputs_.clear();
    std::vector<int> open;
    for (unsigned i = 0; i < wanted_.size(); ++i) open.push_back(wanted_[i].getResourceID());
    for (unsigned i = 0; i < collecting_.size(); ++i)
        open.push_back(collecting_[i].getResourceID());
    std::set<int> done;
    while (!open.empty()) {
        const int resource = open.front();
        open.erase(open.begin());
        const int lack = wantedMade(resource);
        if (lack <= 0 || !done.insert(resource).second) continue;
        const ObjectInfo* maker = makerOf(resource);
        if (!maker) continue;
        const int made =
            ManagerObject::getDealRevenue(maker->objectId, 1).getResourceAmount(resource);
        if (made <= 0) continue;
        const int deals = (lack + made - 1) / made;
        const ResBundle& cost = ManagerObject::getDealCost(maker->objectId, 1);
        for (unsigned i = 0; i < cost.size(); ++i) {
            const int input = cost[i].getResourceID();
            if (input == resource || !resources.isDroppableResource(input) ||
                resources.isCurrency(input) || done.count(input))
                continue;
            // On top of a lack already counted the whole need lacks; else what the store falls
            // short of.
            const int need = deals * cost[i].getResourceAmount();
            const int lacking = wantedMade(input) > 0 ? need : need - resources.getAmount(input);
            if (lacking <= 0) continue;
            inputs_.addResource(ResPack(input, lacking));
            open.push_back(input);
        }
    }
}

// What the errand lacks and too few workshops on the island make: another workshop (or, for
// soldiers, another barracks) that makes it, bought as soon as the shop offers it.

bool Bot::buildMakers(bool& acted)
{
    ManagerResources& resources = ManagerResources::sharedManager();
    ResBundle needed = wanted_;
    for (unsigned i = 0; i < collecting_.size(); ++i) needed.addResource(collecting_[i]);
    for (unsigned i = 0; i < inputs_.size(); ++i) needed.addResource(inputs_[i]);
    std::vector<const ObjectInfo*> workshops;
    ManagerObject::fetchObjectInfos(kObjectTypeProduction, workshops);
    std::vector<const ObjectInfo*> barracks;
    ManagerObject::fetchObjectInfos(kObjectTypeMilitary, barracks);
    workshops.insert(workshops.end(), barracks.begin(), barracks.end());
    for (unsigned i = 0; i < needed.size(); ++i) {
        const int resource = needed[i].getResourceID();
        if (needed[i].getResourceAmount() <= 0 || !resources.isDroppableResource(resource) ||
            resources.isCurrency(resource))
            continue;
        int makers = 0;
        for (const auto& object : islandObjects())
            if (object->getObjectInStorageFlag() == 0 &&
                ManagerObject::getDealRevenue(object->getObjectID(), 1).getMainResourceID() ==
                    resource)
                ++makers;
        if (makers >= kMakersPerGood) continue;
        for (const ObjectInfo* info : workshops) {
            if (ManagerObject::getDealRevenue(info->objectId, 1).getMainResourceID() != resource ||
                info->getUserXPLevel() > watch_.level())
                continue;
            std::string note;
            const Outcome outcome = build(info->objectId, note);
            const std::string good = resources.getResourceAdminName(resource);
            if (!note.empty() && makerNotes_[good] != note) {
                makerNotes_[good] = note;
                trace("a workshop for " + good + ": " + note);
            }
            if (!error_.empty()) return false;
            if (outcome == Outcome::kActed) {
                makerNotes_.erase(good);
                acted = true;
                return true;
            }
            break;
        }
    }
    return true;
}

// A yield that the errand lacks and that finds no room at all waits in its building, which then
// makes no more of it: the building that holds its kind, the barracks for soldiers and the
// storage for goods, is upgraded, as a player whose store is full does.
bool Bot::makeRoom(const ResBundle& yield, bool& acted)
{
    const int resource = yield[0].getResourceID();
    const kObjectType holderType = ManagerResources::sharedManager().isMilitaryResource(resource)
                                       ? kObjectTypeBarrack
                                       : kObjectTypeStorage;
    std::string note;
    Outcome outcome = Outcome::kCannot;
    CMapObjectStatic* holder = nullptr;
    for (const auto& object : islandObjects())
        if (object->getBuildType() == holderType && object->getObjectInStorageFlag() == 0)
            holder = object.get();
    if (!holder)
        note = "no building on the island holds it";
    else if (holder->getActiveActionType() == kObjectActiveActionGrade)
        note = "waits for the upgrade of the " +
               ManagerObject::getObjectAdminName(holder->getObjectID());
    else
        outcome = upgrade(*holder, note);
    if (!error_.empty()) return false;
    note = "no room for " + ManagerResources::sharedManager().getResourceAdminName(resource) +
           (note.empty() ? "" : ": " + note);
    if (note != roomNote_) trace(note);
    roomNote_ = note;
    acted = outcome == Outcome::kActed;
    return true;
}

// Keeps the island working: takes in every finished yield and gives every idle workshop a deal,
// making first what the current errand lacks.
bool Bot::economyStep(bool& acted)
{
    acted = false;
    // The tutorial leads every tap itself, until its arrows lead nowhere; and the island is
    // tended only while it is in view.
    if (TutorialController::active() && hintTapsWithoutChange_ < kTutorialHintTaps) return true;
    if (windowShown()) return true;
    // Back home from the sea chart once nothing is left to do there.
    if (InterfaceController::sharedController()->isWorldMapShown()) {
        if (std::optional<engine::Vec2> home = driver::pointForPicture("btn_city.png")) {
            acted = true;
            return tapAt(*home, "the island's button");
        }
        return true;
    }
    addInputsWanted();
    const std::vector<engine::Ref<CMapObjectStatic>> objects = islandObjects();
    // Every yield that waits on the island: a deal's, a rent, what a finished upgrade brings.
    const CMapObjectStatic* overfull = nullptr;
    for (const auto& object : objects) {
        if (object->getDealRevenue().empty() || object->getCollectBar()) continue;
        if (CMapObjectStatic::checkDropOverage(object->getDealRevenue())) {
            const int made = object->getDealRevenue()[0].getResourceID();
            if (!overfull && wantedMade(made) > 0) overfull = object.get();
            continue;
        }
        const auto skip = leftAlone_.find(object->getObjectUniqueID());
        if (skip != leftAlone_.end() && skip->second > gameNow()) continue;
        trace("collect " + ManagerObject::getObjectAdminName(object->getObjectID()));
        object->handleInteraction();
        acted = true;
        if (!pass(kSettleSeconds)) return false;
        // A yield that a tap does not bring in (it asks for a worker or for room) is left alone
        // for a while.
        if (!object->getCollectBar() && !object->getDealRevenue().empty())
            leftAlone_[object->getObjectUniqueID()] = gameNow() + kLeaveAlone;
        return true;
    }
    if (overfull && (!makeRoom(overfull->getDealRevenue(), acted) || acted)) return error_.empty();
    if (!buildMakers(acted) || acted) return error_.empty();
    ManagerResources& resources = ManagerResources::sharedManager();
    for (const auto& object : objects) {
        const kObjectType type = object->getBuildType();
        if ((type != kObjectTypeProduction && type != kObjectTypeMilitary) || !idle(*object))
            continue;
        const int id = object->getObjectID();
        // Soldiers are trained only for a battle that lacks them: they cost gold and goods.
        if (type == kObjectTypeMilitary &&
            wanted_.getResourceAmount(ManagerObject::getDealRevenue(id, 1).getMainResourceID()) <=
                0)
            continue;
        int best = 0;
        for (int deal = object->getObjectGrade(); deal >= 1 && best == 0; --deal) {
            ResBundle missing;
            getMissingResources(ObjectActionInfo{kObjectActionDeal, deal, id}, missing);
            if (!missing.empty()) continue;
            // Spends nothing that the errand waits for, unless it makes what the errand lacks
            // out of goods the errand does not lack: a sawmill that turns the wood an errand
            // lacks into the boards it also lacks brings it no nearer. The inputs of what it
            // lacks go only into what it lacks.
            const ResBundle& cost = ManagerObject::getDealCost(id, deal);
            const int made = ManagerObject::getDealRevenue(id, deal).getMainResourceID();
            const int member = resources.getMemberResourceID();
            bool spendsWanted = false;
            bool spendsOtherGood = false;
            for (unsigned i = 0; i < cost.size(); ++i) {
                const int resource = cost[i].getResourceID();
                const bool lacking = wanted_.getResourceAmount(resource) > 0;
                if ((!lacking && inputs_.getResourceAmount(resource) <= 0) ||
                    cost[i].getResourceAmount() <= 0)
                    continue;
                spendsWanted = true;
                if (lacking && resource != made && resource != member) spendsOtherGood = true;
            }
            // Workers that the errand waits for are not sent off on other work.
            if (wanted_.getResourceAmount(member) > 0 && cost.getResourceAmount(member) > 0)
                spendsWanted = true;
            if (!spendsWanted || (wantedMade(made) > 0 && !spendsOtherGood)) best = deal;
        }
        if (best == 0) continue;
        std::string note;
        const Outcome outcome = startDeal(*object, best, note);
        if (!error_.empty()) return false;
        if (outcome == Outcome::kActed) {
            acted = true;
            return true;
        }
    }
    return true;
}

// Nothing to do now: a look around for a few seconds first, as what was done settles, then away
// until the next action on the island ends, within bounds.
bool Bot::waitForTime()
{
    if (++idleLooks_ <= kIdleLooks) return pass(kLookSeconds);
    idleLooks_ = 0;
    // Nothing running is waited for only briefly: the tutorial, a regrowing tree or a settler on
    // its way moves on by itself.
    const bool tutorial = TutorialController::active();
    double away = tutorial ? kTutorialAway : kNothingRunningAway;
    // The next end of anything under way, and the next end of what the errands wait on: an
    // upgrade, a voyage, a ship on the slipway or the deal of an object a task names.
    double nextEnd = kLongestAway;
    double errandEnd = kLongestAway;
    bool running = false;
    bool errandRunning = false;
    auto underWay = [&](double left, bool errand) {
        nextEnd = std::min(nextEnd, left + 1);
        running = true;
        if (!errand) return;
        errandEnd = std::min(errandEnd, left + 1);
        errandRunning = true;
    };
    for (const auto& object : islandObjects()) {
        const kObjectActiveAction action = object->getActiveActionType();
        if (action == kObjectActiveActionNone) continue;
        underWay(object->getActionTimeLeft(),
                 action != kObjectActiveActionDeal || errandObjects_.count(object->getObjectID()));
    }
    for (const auto& expedition : ExpeditionController::sharedController()->getExpeditions())
        if (expedition && !expedition->isEnded()) underWay(expedition->timeLeft(), true);
    for (const auto& [uniqueId, ship] : CShipsController::sharedController()->getShips())
        if (ship && ship->getShipActionType() != kShipActionIdle) underWay(ship->timeLeft(), true);
    // When the errands lack nothing and wait only on time, and long, the bot comes back when that
    // ends, as a player who looks in later; the yields of the other deals wait for it meanwhile.
    if (!tutorial && wanted_.empty() && collecting_.empty() && errandRunning &&
        errandEnd >= kPatientWait)
        away = errandEnd;
    else if (running)
        away = nextEnd;
    away = std::max(away, kShortestAway);
    trace("away " + std::to_string(static_cast<int>(away)) + " s");
    if (!game_.goAway(away) || !game_.comeBack()) {
        error_ = "the game stopped while away";
        return false;
    }
    return pass(kLookSeconds);
}

void Bot::traceStatus()
{
    std::string why;
    std::string state =
        std::string("status: dialog line ") + (driver::shownDialogLine() ? "yes" : "no") +
        ", dialog " + (MapController::sceneLoaded() && dialogShown() ? "yes" : "no") + ", window " +
        (MapController::sceneLoaded() && windowShown() ? "yes" : "no") + ", tutorial " +
        (TutorialController::active() ? "yes" : "no");
    if (!driver::pointForHint(why)) state += ", no hint: " + why;
    if (!driver::pointForDialog(why)) state += ", no dialog tap: " + why;
    if (MapController::sceneLoaded()) {
        state += ", quests:";
        for (const auto& [number, quest] : CQuestController::sharedController().activeQuests())
            state += " " + std::to_string(number) +
                     (quest && quest->isAnnounced() ? "" : " (not announced)");
    }
    trace(state);
    keepPicture("status");
}

void Bot::keepClock() const
{
    if (goal_.folder.empty()) return;
    if (std::FILE* clock = std::fopen((goal_.folder + "/" + kClockFile).c_str(), "w")) {
        std::fprintf(clock, "%.3f\n", game_.clock().unixTime());
        std::fclose(clock);
    }
}

void Bot::keepPicture(const std::string& name)
{
    if (goal_.folder.empty()) return;
    const std::string path = goal_.folder + "/" + name + ".png";
    shot_.request(path);
    if (game_.frame()) std::fprintf(stderr, "soak: the screen is in %s\n", path.c_str());
}

void Bot::noteStory()
{
    if (!MapController::sceneLoaded()) return;
    const CQuestController& quests = CQuestController::sharedController();
    const int left = static_cast<int>(quests.queue(kQuestTypeStory).size()) +
                     quests.getActiveCount(kQuestTypeStory);
    if (storyLeft_ >= 0 && left < storyLeft_) {
        std::printf("story     %d to go  %s\n", left, Watch::clockText(gameNow()).c_str());
        std::fflush(stdout);
    }
    storyLeft_ = left;
}

long Bot::progressMark() const
{
    long mark = finalized_ * 1000L;
    if (!MapController::sceneLoaded()) return mark;
    for (const auto& [number, quest] : CQuestController::sharedController().activeQuests()) {
        mark += number;
        if (!quest) continue;
        for (const auto& task : quest->tasks()) mark += task->getUnitsAmount();
    }
    return mark;
}

void Bot::reportDeadEnd()
{
    if (!MapController::sceneLoaded()) {
        std::fprintf(stderr, "soak: the island never came after %s of play\n",
                     Watch::clockText(gameNow()).c_str());
        return;
    }
    std::fprintf(stderr, "soak: dead end at level %d after %s of play; no quest moved on for %s\n",
                 watch_.level(), Watch::clockText(gameNow()).c_str(),
                 Watch::clockText(gameNow() - lastProgress_).c_str());
    for (const auto& [number, quest] : CQuestController::sharedController().activeQuests()) {
        if (!quest) continue;
        const CQTask* task = quest->getPriorityTask();
        std::string objects;
        if (task)
            for (const auto& [id, type] : task->objects()) {
                (void)type;
                objects += (objects.empty() ? "" : "/") + ManagerObject::getObjectAdminName(id);
            }
        std::fprintf(stderr, "soak:   quest %d (\"%s\"): %s %s, %d of %d done: %s\n", number,
                     quest->getInfoText().c_str(), task ? taskName(task->getQTaskType()) : "?",
                     objects.c_str(), task ? task->getUnitsAmount() : 0,
                     task ? task->getMaxUnitsAmount() : 0,
                     notes_.count(number) ? notes_[number].c_str() : "the bot found no way");
    }
    for (const auto& [good, note] : makerNotes_)
        std::fprintf(stderr, "soak:   last of a workshop for %s: %s\n", good.c_str(), note.c_str());
}

} // namespace soak
