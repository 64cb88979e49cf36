#pragma once

#include <functional>
#include <map>
#include <string>

#include "core/data/ResBundle.h"
#include "core/tables/quests/ManagerQuest.h"
#include "core/tables/resources/ResourceInfo.h"
#include "engine/text/Label.h"
#include "engine/ui/MenuItem.h"
#include "voyages/hints/HintArrow.h"

namespace engine {
class Node;
class Sprite;
} // namespace engine

// The pieces that the building windows share: the live amounts of an upgrade's cost, the upgrade
// strip under a window, the expenses block of a plate and the title on a window's header.

// Which colour an amount takes when the player lacks it and when there is enough.
struct CostColours
{
    engine::Color4B lacking;
    engine::Color4B enough;
};

// The upgrade strip of the deal window draws warmer tones than the rest.
inline constexpr CostColours kDealStripColours{{206, 52, 26, 255}, {238, 202, 94, 255}};
inline constexpr CostColours kUpgradeCostColours{{231, 14, 26, 255}, {255, 244, 97, 255}};

// The amount labels of a cost, one per resource, kept with the amount each stands for. They are
// coloured when added and again whenever the stock of a resource they listen to changes, so a
// window shows at once that a shortage has gone. Stops listening when it is stopped or destroyed.
class LiveCostLabels final : public IResourcesListener
{
public:
    explicit LiveCostLabels(CostColours colours) : colours_(colours) {}
    ~LiveCostLabels() override { stop(); }
    LiveCostLabels(const LiveCostLabels&) = delete;
    LiveCostLabels& operator=(const LiveCostLabels&) = delete;

    // Colours the label by the stock now; with listen, by every later change of that resource.
    void add(int resourceId, int needed, engine::Label* label, bool listen);
    engine::Label* label(int resourceId) const;
    int needed(int resourceId) const;
    size_t size() const { return entries_.size(); }
    void stop();

    void onResourceAmountChanged(int resourceId, int amount, int oldAmount) override;
    void onResourceLimitChanged(int, int) override {}

private:
    struct Entry
    {
        engine::Ref<engine::Label> label;
        int needed = 0;
    };
    void paint(Entry& entry, bool lacking) const;

    CostColours colours_;
    std::map<int, Entry> entries_;
    bool listening_ = false;
};

// Where a row of cost icons and amounts starts and how far apart its pieces stand.
struct CostRowLook
{
    float startX = 7.5f;
    float gap = 7.5f;
    float fontSize = 8.5f;
};

// Lays the cost out on one line through y, in the resources' priority order: each icon, the gap,
// its amount (the time as a duration), the gap, the next icon. Every amount but the time joins
// the labels, listening when the resource is produced on the island.
void addCostRow(engine::Node* parent, const ResBundle& cost, float y, const CostRowLook& look,
                LiveCostLabels& labels);

// What the strip under a window that offers the next grade shows and does.
struct UpgradeStripSpec
{
    const char* textGroup = "";
    bool goldFrame = false;
    const char* pattern = "interface/patterns/pattern_blue.png";
    float width = 0;
    float height = 45;
    int objectId = 0;
    int grade = 0;
    int maxGrade = 0;
    CostRowLook costRow;
    engine::MenuCallback onUpgrade;
    bool buttonEnabled = true;
};

// The strip: a patterned frame with a name plate on its top edge; at the highest grade only the
// note that says so; otherwise the title with the next grade, its cost as a live row and the
// upgrade button on the right. Its height takes in the name plate, which stands on the cloth. The
// button, when there is one, is handed back through button.
engine::Node* createUpgradeStrip(const UpgradeStripSpec& plan, LiveCostLabels& labels,
                                 engine::MenuItem** button = nullptr);

// The expenses of a plate's right half: the caption, the duration with its clock when the cost
// holds time, a dotted line and the grid of what the action takes, in two columns. Every node it
// adds goes grey with the plate when asked.
struct ExpensesSpec
{
    std::string caption;
    engine::Size plate;
    float gridHeight = 69;
    bool grey = false;
};
void addExpenses(engine::Node* plate, const ResBundle& cost, const ExpensesSpec& plan);

// The header strip on the body's top edge (behind it) with the window's name in the game's font,
// 12 points, gold, at the given share of the header's height; in front of the body's top border,
// which the header tucks behind. With foliage, the leaves hang at the body's lower corners.
struct ChromeSpec
{
    int header = 1; // kWindowHeaderType
    std::string title;
    bool foliage = true;
    float foliageScale = 1;
};
// Returns the title.
engine::Label* addChrome(engine::Node& body, const ChromeSpec& plan);
// The leaves alone, at the body's lower corners.
void addFoliage(engine::Node& body, float scale);

// The text with "{grade}" filled in.
std::string withGrade(const std::string& text, int grade);

// A sprite of "resources/" + folder + "/" + the resource's admin name + ".png"; null when the
// picture is missing.
engine::Sprite* resourcePicture(const char* folder, int resourceId);

// A hint arrow standing at the point on the parent, over what the window shows (z 10): bouncing for
// ever in the tutorial, else its usual few times before it fades.
HintArrow* addHintArrow(engine::Node& parent, const engine::Vec2& at, HintArrowDirection direction,
                        bool endless);

// Whether the hint of the current quest task points at this object's action: one of the task
// kinds, and the hint controller wants it for the object and number.
bool hintWanted(std::initializer_list<int> taskKinds, int objectId, int number, bool exact);
