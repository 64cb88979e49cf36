/*
 * Drives menus and menu items with made-up touches and checks which callbacks run, which touches
 * pass through, and what the sprite, toggle and image items show. Most menu tests send taps
 * through the shared Director's dispatcher, as a real finger would; some call the touch handlers
 * directly to try orders the dispatcher would not produce. Callbacks append to strings or vectors,
 * so both their order and their number can be compared.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Director.h"
#include "engine/base/ReleasePool.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "support/common/GLTestContext.h"
#include "support/common/HeadlessView.h"
#include "support/common/TestPictures.h"

using namespace engine;

namespace {

// A running scene root with a menu of picture-less items, 100 x 40 each, centred where asked.
struct MenuFixture
{
    MenuFixture()
    {
        root = Node::create();
        // The root is entered by hand before the menu is added, so the menu joins a tree that is
        // already running.
        root->onEnter();
        menu = Menu::create();
        root->addChild(menu);
    }

    MenuItem* addItem(const std::string& name, Vec2 centre)
    {
        // The callback holds the fixture's address, so the fixture must stay in place while its
        // items can fire. Appending the name makes a double firing visible as a doubled letter.
        MenuItem* item = MenuItem::create([this, name](MenuItem*) { fired += name; });
        item->setContentSize({100, 40});
        item->setPosition(centre);
        menu->addChild(item);
        return item;
    }

    void tapAt(Vec2 point, int id = 1)
    {
        // The touch lives on the stack, so it has to begin and end within this call. It does not
        // move in between.
        Touch touch(id, point);
        std::vector<Touch*> touches{&touch};
        TouchDispatcher& dispatcher = Director::shared().getTouchDispatcher();
        dispatcher.touchesBegan(touches);
        dispatcher.touchesEnded(touches);
    }

    // Declared first so that it is set up before the nodes and torn down after them.
    testing_support::DirectorHarness harness;
    Ref<Node> root;
    Ref<Menu> menu;
    std::string fired;
};

} // namespace

TEST(Menu, TapFiresTheTopMostEnabledVisibleItemUnderTheFinger)
{
    MenuFixture f;
    // Spans 50..150 by 80..120, so with b at 100..200 the two share x 100..150.
    f.addItem("a", {100, 100});
    f.addItem("b", {150, 100}); // overlaps a on the right; added later, so on top
    MenuItem* off = f.addItem("c", {400, 100});
    off->setEnabled(false);
    MenuItem* hidden = f.addItem("d", {400, 300});
    hidden->setVisible(false);
    MenuItem* flat = f.addItem("e", {400, 500});
    // A zero scale has no inverse, so no touch point can be converted into this item's space.
    flat->setScale(0);

    struct Case
    {
        Vec2 point;
        const char* fires;
    };
    const Case cases[] = {
        {{60, 100}, "a"}, {{120, 100}, "b"}, {{150, 80}, "b"}, // edges count as inside
        {{50, 100}, "a"}, {{49, 100}, ""},   {{400, 100}, ""}, {{400, 300}, ""}, {{400, 500}, ""},
    };
    for (const Case& c : cases) {
        // Without this, letters from earlier points would carry over.
        f.fired.clear();
        f.tapAt(c.point);
        EXPECT_EQ(f.fired, c.fires) << c.point.x << "," << c.point.y;
    }
}

TEST(Menu, RefusesTouchesWhenDisabledOrUnderAHiddenAncestorAndLetsThemThrough)
{
    MenuFixture f;
    f.addItem("a", {100, 100});
    struct Behind : TouchDelegate
    {
        // Counts the question and claims the touch.
        bool onTouchBegan(Touch*) override { return ++asked, true; }
        int asked = 0;
    } behind;
    // Priority 0 comes after the menu's negative one, so asked counts just the touches that the
    // menu let pass.
    Director::shared().getTouchDispatcher().addTargetedDelegate(&behind, 0, true);
    EXPECT_GT(f.menu->getTouchPriority(), -140);
    EXPECT_LT(f.menu->getTouchPriority(), 0);

    f.tapAt({100, 100});
    EXPECT_EQ(f.fired, "a");
    EXPECT_EQ(behind.asked, 0); // swallowed

    f.menu->setEnabled(false);
    f.tapAt({100, 100});
    // Enabled again first, so that the hidden root is the sole cause of the next refusal.
    f.menu->setEnabled(true);
    f.root->setVisible(false);
    f.tapAt({100, 100});
    EXPECT_EQ(f.fired, "a");
    // One for the tap on the disabled menu and one for the tap under the hidden root.
    EXPECT_EQ(behind.asked, 2);

    // Handed a touch directly, the hidden menu refuses it too.
    Touch touch(1, {100, 100});
    EXPECT_FALSE(f.menu->onTouchBegan(&touch));
}

TEST(Menu, HandlersCalledFromOutsideTolerateMissingStarts)
{
    MenuFixture f;
    MenuItem* item = f.addItem("a", {100, 100});
    std::string hooks;
    item->setSelectedCallback([&](MenuItem*) { hooks += "S"; });
    item->setUnselectedCallback([&](MenuItem*) { hooks += "U"; });

    Touch touch(1, {100, 100});
    // No touch has begun, so these three calls must do nothing, although the point lies on the
    // item.
    f.menu->onTouchMoved(&touch);
    f.menu->onTouchCancelled(&touch);
    f.menu->onTouchEnded(&touch);
    EXPECT_EQ(hooks, "");
    EXPECT_EQ(f.fired, "");

    // Sliding off the item and releasing fires nothing; sliding back on does.
    ASSERT_TRUE(f.menu->onTouchBegan(&touch));
    touch.moveTo({300, 300});
    f.menu->onTouchMoved(&touch);
    EXPECT_EQ(f.menu->getSelectedItem(), nullptr);
    touch.moveTo({100, 100});
    f.menu->onTouchMoved(&touch);
    f.menu->onTouchEnded(&touch);
    // Selected on the start, unselected on sliding off, selected on coming back, unselected on
    // release.
    EXPECT_EQ(hooks, "SUSU");
    EXPECT_EQ(f.fired, "a");
    EXPECT_FALSE(item->isSelected());
}

TEST(Menu, ItemCallbackMayRemoveAndReleaseTheMenu)
{
    MenuFixture f;
    Node* root = f.root.get();
    Menu* menu = f.menu.get();
    // Plain pointers are captured on purpose: a Ref to the menu here would keep it alive and
    // defeat the test.
    MenuItem* item = MenuItem::create([root, menu](MenuItem* self) {
        // Drops the last reference to the menu while it is still handling the touch, so the menu
        // and the item have to survive until the callback returns.
        root->removeAllChildren();
        self->setTag(9); // still alive here
        (void)menu;
    });
    item->setContentSize({10, 10});
    item->setPosition(5, 5);
    f.menu->addChild(item);
    f.menu.reset();
    ReleasePool::current().drain(); // the tree holds the only reference
    f.tapAt({5, 5});
    // Shows that the callback did run.
    EXPECT_EQ(root->getChildrenCount(), 0u);
}

TEST(Menu, ItemsHitThroughScaledAndMovedParents)
{
    MenuFixture f;
    Ref<Node> map = Node::create();
    map->setPosition(200, 100);
    map->setScale(0.5f);
    f.root->addChild(map);
    Menu* inner = Menu::create();
    map->addChild(inner);
    MenuItem* item = MenuItem::create([&f](MenuItem*) { f.fired += "m"; });
    item->setContentSize({100, 100});
    item->setPosition(100, 100); // spans 50..150 in the menu: 225..275 on screen
    inner->addChild(item);
    // On screen the item covers x 225..275 and y 125..175: 100 + 0.5 x 50 to 100 + 0.5 x 150. This
    // point is inside; the next, at x 280, is not.
    f.tapAt({270, 170});
    f.tapAt({280, 170});
    EXPECT_EQ(f.fired, "m");
}

TEST(MenuItem, SpriteItemKeepsImagesAtItsOriginBehindItsOtherChildren)
{
    Ref<Node> normal = Node::create();
    normal->setContentSize({60, 30});
    // A centred anchor would shift the picture by half its size, so the item has to reset it to
    // zero.
    normal->setAnchorPoint({0.5f, 0.5f});
    Ref<Node> selected = Node::create();
    Ref<Node> disabled = Node::create();
    Ref<MenuItemSprite> item = MenuItemSprite::create(normal, selected, disabled);
    EXPECT_EQ(item->getContentSize(), Size(60, 30));
    EXPECT_EQ(normal->getAnchorPoint(), Vec2::ZERO);

    Ref<Node> label = Node::create();
    item->addChild(label);
    // The label was added with the default order and still comes after the three images.
    EXPECT_EQ(item->getChildren().back(), label.get());
    item->setContentSize({200, 80}); // a bigger touch area; the picture stays put
    EXPECT_EQ(normal->getPosition(), Vec2::ZERO);

    auto shown = [&] {
        std::string out;
        // Gathers a letter for each visible image, so a single-letter result also proves the other
        // two hidden.
        for (auto [image, name] :
             {std::pair{normal.get(), 'n'}, {selected.get(), 's'}, {disabled.get(), 'd'}})
            if (image->isVisible()) out += name;
        return out;
    };
    EXPECT_EQ(shown(), "n");
    item->selected();
    EXPECT_EQ(shown(), "s");
    item->unselected();
    item->setEnabled(false);
    EXPECT_EQ(shown(), "d");
}

TEST(MenuItem, ToggleStepsThroughItsItemsOnActivation)
{
    MenuItem* on = MenuItem::create();
    on->setContentSize({20, 20});
    MenuItem* off = MenuItem::create();
    off->setContentSize({30, 10});
    std::vector<size_t> seen;
    Ref<MenuItemToggle> toggle = MenuItemToggle::create({on, off}, [&](MenuItem* item) {
        seen.push_back(static_cast<MenuItemToggle*>(item)->getSelectedIndex());
    });
    EXPECT_EQ(toggle->getSelectedItem(), on);
    toggle->activate();
    // The toggle takes the size of the item now showing.
    EXPECT_EQ(toggle->getContentSize(), Size(30, 10));
    toggle->activate();
    toggle->setEnabled(false);
    toggle->activate();
    // The index has already moved on when the callback runs: 0 to 1, then wrapping back to 0. The
    // disabled activation adds nothing.
    EXPECT_EQ(seen, (std::vector<size_t>{1, 0}));
    // Just the current item is a child; the other is held outside the tree.
    EXPECT_EQ(toggle->getChildrenCount(), 1u);
}

TEST(MenuItem, ImageItemComesFromFilesAndIsNullForAMissingOne)
{
    // Loading pictures creates textures, which need a graphics context first.
    testsupport::GLTestContext gl(16, 16);
    ASSERT_TRUE(gl.ready()) << gl.error();
    const std::string picture = testsupport::writeQuadrants("button.png", 8);
    EXPECT_EQ(MenuItemImage::create("no/such/button.png"), nullptr);
    Ref<MenuItemImage> item = MenuItemImage::create(picture, picture);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getContentSize(), Size(8, 8));
    ASSERT_NE(item->getSelectedImage(), nullptr);
    EXPECT_EQ(item->getDisabledImage(), nullptr);
}
