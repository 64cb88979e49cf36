#include <algorithm>

#include "interface/common/UIStyle.h"
#include "interface/windows/WindowFrame.h"
#include "tests/windows/buildings/BuildingWindowsHarness.h"
#include "windows/buildings/common/BuildingWindowParts.h"

using engine::Node;
using engine::Rect;

namespace {

class UpgradeStrip : public windows_test::ShippedGameTest
{
protected:
    void expectRowInTheMiddleOfTheCloth(const char* name, const char* group, bool gold);
};

WindowFrame* frameOf(Node& strip)
{
    for (Node* child : strip.getChildren()) {
        if (auto* frame = dynamic_cast<WindowFrame*>(child)) return frame;
    }
    return nullptr;
}

} // namespace

// Builds the strip of the building's next grade and checks that the name plate stands on the
// cloth without hiding any of it, and that the cost row and the button run through the middle of
// the cloth the player sees.
void UpgradeStrip::expectRowInTheMiddleOfTheCloth(const char* name, const char* group, bool gold)
{
    SCOPED_TRACE(name);
    engine::Ref<CMapObjectStatic> object = building(name, 1);
    ASSERT_TRUE(object);
    UpgradeStripSpec plan;
    plan.textGroup = group;
    plan.goldFrame = gold;
    plan.width = 340;
    plan.height = 50;
    plan.objectId = object->getObjectID();
    plan.grade = 1;
    plan.maxGrade = object->getMaxGrade();
    plan.costRow = CostRowLook{3, 3, 8.5f};
    LiveCostLabels labels(kUpgradeCostColours);
    engine::MenuItem* button = nullptr;
    engine::Ref<Node> strip = createUpgradeStrip(plan, labels, &button);
    ASSERT_TRUE(strip);
    ASSERT_TRUE(button);
    WindowFrame* frame = frameOf(*strip);
    ASSERT_TRUE(frame);
    const Rect inner = frame->getInnerRect();

    // The title's shadow is a label of the same text under it.
    const auto titles =
        windows_test::labelsShowing(strip, withGrade(text("label_upgrade_header", group), 2));
    ASSERT_FALSE(titles.empty());
    Node* plate = titles.front()->getParent();
    const Rect panel = plate->getBoundingBox();
    EXPECT_GE(panel.getMinY(), inner.getMaxY() - 0.5f);
    EXPECT_LE(panel.getMaxY(), strip->getContentSize().height + 0.5f);

    const float clothTop = std::min(inner.getMaxY(), panel.getMinY());
    const float middle = (inner.getMinY() + clothTop) / 2;
    int rowParts = 0;
    for (Node* child : strip->getChildren()) {
        if (child == frame || child == plate || dynamic_cast<engine::Menu*>(child)) continue;
        const Rect box = child->getBoundingBox();
        EXPECT_NEAR(box.getMidY(), middle, 0.5f);
        EXPECT_GE(box.getMinY(), inner.getMinY());
        EXPECT_LE(box.getMaxY(), clothTop);
        ++rowParts;
    }
    EXPECT_GE(rowParts, 4); // two resources at least, each an icon and its amount
    const Rect face = button->getBoundingBox();
    EXPECT_NEAR(face.getMidY(), middle, 0.5f);
    EXPECT_LE(face.getMaxX(), inner.getMaxX() + 0.5f);
}

// In the wooden frame of the barracks and in the gold one of the harbour.
TEST_F(UpgradeStrip, CostRowAndButtonRunThroughTheMiddleOfTheClothInSight)
{
    expectRowInTheMiddleOfTheCloth("barracks", "window_barrack", false);
    expectRowInTheMiddleOfTheCloth("port", "window_ship_storage", true);
}
