/*
 * Reads the running game's state and turns it into a fault text, a screen signature, a report line
 * or a node count. DeadEndWatch hears of frames through frameDrawn(), then of the finished action
 * through tapped() or moved() with the new signature. fault() is asked after that, so its counters
 * already include the step. The functions outside the class keep nothing between calls.
 */
#include "Checks.h"

#include <cmath>
#include <typeinfo>

#include "SceneQuery.h"
#include "core/tables/resources/ManagerResources.h"
#include "core/tables/resources/ManagerResourcesState.h"
#include "engine/base/Director.h"
#include "engine/scene/Scene.h"
#include "interface/controller/InterfaceController.h"
#include "interface/dialogs/DialogsQueueController.h"
#include "interface/windows/WindowsQueueController.h"

namespace monkey {
namespace {

// FNV-1a over the words that make up a signature.
class Hash
{
public:
    // Goes from the lowest byte up by shifting, so the machine's byte order doesn't matter. XOR
    // comes before the multiplication, as FNV-1a requires.
    void add(uint64_t word)
    {
        for (int i = 0; i < 8; ++i) {
            value_ ^= (word >> (8 * i)) & 0xff;
            value_ *= 0x100000001b3ull;
        }
    }
    uint64_t value() const { return value_; }

private:
    uint64_t value_ = 0xcbf29ce484222325ull;
};

// A box rounded to a few pixels, so that a button that wobbles in place stays the same.
uint64_t roughly(float pixels)
{
    // The step is 8 pixels: 20 / 8 = 2.5 rounds to 3, and so does 27 / 8 = 3.375, so both give the
    // same word.
    return static_cast<uint64_t>(static_cast<int64_t>(std::lround(pixels / 8)));
}

int64_t countNodes(const engine::Node& node)
{
    int64_t count = 1;
    for (const engine::Node* child : node.getChildren()) count += countNodes(*child);
    return count;
}

} // namespace

std::optional<std::string> negativeResource()
{
    ManagerResources& resources = ManagerResources::sharedManager();
    for (const auto& [id, stored] : ManagerResourcesState::sharedManager().storedRecords()) {
        const std::string& name = resources.getResourceAdminName(id);
        const std::pair<const char*, int> amounts[] = {
            {"", resources.getAmount(id)},
            {" extra", resources.getExtraAmount(id)},
            {" saved", stored.getAmount()},
            {" saved extra", stored.getExtraAmount()},
        };
        // Live amounts come before saved ones and the first negative one ends the search: resource
        // 7 with no name and a saved amount of -2 gives "resource 7 saved -2".
        for (const auto& [what, amount] : amounts)
            if (amount < 0)
                return (name.empty() ? "resource " + std::to_string(id) : name) + what + " " +
                       std::to_string(amount);
    }
    return std::nullopt;
}

bool quietIsland()
{
    if (!driver::islandShown()) return false;
    const WindowsQueueController& windows = WindowsQueueController::sharedController();
    if (windows.activeWindowExists() || !windows.queueEmpty()) return false;
    const DialogsQueueController& dialogs = DialogsQueueController::sharedController();
    if (dialogs.activeDialogExists() || !dialogs.queueEmpty()) return false;
    // Without an interface controller no world map counts as shown, and sharedController() is not
    // called.
    return !InterfaceController::exists() ||
           !InterfaceController::sharedController()->isWorldMapShown();
}

uint64_t screenSignature(const std::vector<engine::Rect>& buttons)
{
    Hash hash;
    for (const engine::Rect& box : buttons) {
        hash.add(roughly(box.origin.x));
        hash.add(roughly(box.origin.y));
        hash.add(roughly(box.size.width));
        hash.add(roughly(box.size.height));
    }
    // The window, the dialog line and the scene enter as addresses, so signatures compare only
    // within one run of the program.
    hash.add(
        reinterpret_cast<uintptr_t>(WindowsQueueController::sharedController().getCurrentWindow()));
    if (auto line = driver::shownDialogLine()) {
        hash.add(reinterpret_cast<uintptr_t>(line->first));
        hash.add(static_cast<uint64_t>(line->second));
    }
    hash.add(InterfaceController::exists() &&
             InterfaceController::sharedController()->isWorldMapShown());
    hash.add(reinterpret_cast<uintptr_t>(engine::Director::shared().getRunningScene()));
    return hash.value();
}

std::string describeScreen()
{
    auto* window = WindowsQueueController::sharedController().getCurrentWindow();
    // typeid of the dereferenced pointer gives the window's own class rather than its base, and
    // would throw on null, hence the test first.
    std::string text = window ? std::string("window ") + typeid(*window).name() : "no window";
    const DialogsQueueController& dialogs = DialogsQueueController::sharedController();
    if (dialogs.activeDialogExists()) text += ", a dialog";
    if (!dialogs.queueEmpty()) text += ", dialogs waiting";
    if (InterfaceController::exists() && InterfaceController::sharedController()->isWorldMapShown())
        text += ", the world map";
    text += ", " + std::to_string(driver::shownButtons().size()) + " buttons; texts:";
    for (const driver::ShownText& shown : driver::shownTexts())
        text += (shown.button ? " [" : " \"") + shown.text + (shown.button ? "]" : "\"");
    return text;
}

int64_t sceneNodeCount()
{
    engine::Scene* scene = engine::Director::shared().getRunningScene();
    // Between scenes there may be nothing to walk, which counts as zero nodes.
    return scene ? countNodes(*scene) : 0;
}

void DeadEndWatch::frameDrawn(uint64_t drawCalls, double seconds)
{
    silentFrames_ = drawCalls > 0 ? 0 : silentFrames_ + 1;
    silentSeconds_ = drawCalls > 0 ? 0 : silentSeconds_ + seconds;
}

void DeadEndWatch::tapped(uint64_t signature, double gameTime)
{
    // A zero count means no tap yet or a change seen by moved(), so this tap starts a new run even
    // on a matching signature. Signatures A, A, B bring the count to 1, 2, 1.
    if (signature != signature_ || ignoredTaps_ == 0) {
        signature_ = signature;
        ignoredTaps_ = 1;
        ignoredSince_ = lastTap_ = gameTime;
        return;
    }
    ++ignoredTaps_;
    lastTap_ = gameTime;
}

void DeadEndWatch::moved(uint64_t signature)
{
    // The old signature stays, as the zero count alone restarts the run at the next tap. A drag or
    // wait that changes nothing keeps the run going.
    if (signature != signature_) ignoredTaps_ = 0;
}

std::optional<std::string> DeadEndWatch::fault() const
{
    if (silentSeconds_ >= kSilentSeconds)
        return "no frame drew anything for " + std::to_string(silentFrames_) + " frames, " +
               std::to_string(static_cast<int>(silentSeconds_)) + " s of play";
    // Both limits must be met: 400 taps within 100 s are no fault, over 120 s they are. Waiting
    // after the last tap adds nothing.
    if (ignoredTaps_ >= kIgnoredTaps && lastTap_ - ignoredSince_ >= kIgnoredSeconds)
        return "the last " + std::to_string(ignoredTaps_) + " taps and back keys, over " +
               std::to_string(static_cast<int>(lastTap_ - ignoredSince_)) +
               " s of play, changed nothing on screen";
    return std::nullopt;
}

} // namespace monkey
