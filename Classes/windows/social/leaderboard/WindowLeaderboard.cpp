/*
 * Shows the world and friends ratings in one window, with a waiting state and a Facebook connect
 * state in their place when there is no rating to show. The controller reads the table into the
 * model, then has the view refresh its tabs and switch state; the view sends button presses back
 * through its observer. The order matters: the model is filled first, then updateTabs runs, then
 * switchTab. A change in the settings while the window is open takes the same path again.
 */
#include "windows/social/leaderboard/WindowLeaderboard.h"

#include <json/json.h>

#include "core/common/GameFunctions.h"
#include "core/helpers/GlobalHelpers.h"
#include "core/tables/design/DesignTables.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/LayerColor.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "interface/common/UIStyle.h"
#include "interface/factory/WindowParts.h"
#include "interface/widgets/ExtendableButton.h"
#include "interface/windows/WindowFrame.h"
#include "online/social/FacebookManager.h"

using engine::Label;
using engine::Node;
using engine::Size;
using engine::Sprite;

namespace {

const char* const kGroup = "window_leaderboard";
const Size kBackgroundSize(340, 240);
const Size kStateNodeSize(340, 245);

// Uses the parent's size at the time of the call, so the parent must have its content size before
// this runs. A null child is skipped, which lets callers pass on a part that could not be made.
void addCentred(Node& parent, Node* child, int z = 0)
{
    if (!child) return;
    child->setPosition(parent.getContentSize().width / 2, parent.getContentSize().height / 2);
    parent.addChild(child, z);
}

} // namespace

WindowLeaderboardController::WindowLeaderboardController()
    : WindowController({.resetEditModeOnOpen = true})
{
    // This registration is what brings settings changes, a finished login among them, to
    // onEventSettingsUpdated.
    CSettings::shared().addObserver(this);
}

WindowLeaderboardView* WindowLeaderboardController::view()
{
    // A view already held is returned as it is, without reading the table again; only a newly made
    // one gets fresh data.
    if (WindowLeaderboardView* held = currentView()) return held;
    WindowLeaderboardView* built = existingOrNewView();
    if (!built) return nullptr;
    model().removeAllItem();
    // Without a Facebook connection the model stays empty and no tab is chosen here, which leaves
    // the connect state that build() picks.
    if (CSettings::shared().isFacebookConnected()) {
        requestForData();
        built->updateTabs();
        built->switchTab(kWindowLeaderboardTabWorld);
    }
    return built;
}

void WindowLeaderboardController::requestForData()
{
    WindowLeaderboardModel& rating = model();
    rating.removeAllItem();
    Json::Value rows;
    // The old rows are already gone at this point, so a failed read leaves the rating empty and
    // the finished flag as it was.
    if (!CDTLeaderboardTable::shared().selectAll(rows)) return;
    // The player's row must be complete before the rating is built, because its id filters the
    // server's rows and its score and level decide its place.
    SLeaderboardItemStruct me;
    me.name = CSettings::shared().facebookUserName();
    me.facebookId = CSettings::shared().facebookUserId();
    me.level = getCurrentXPLevel();
    me.score = getRankingScore();
    // The rating is built once, before the first pass of the loop, and that call also writes the
    // player's position into me. This is why setMyData comes after the loop.
    for (const SLeaderboardItemStruct& row :
         buildWorldRating(rows, me, CDTBaseSystemParam::shared().getRateNumber()))
        rating.addWorldLeaderboardItem(row);
    // Taps on the tabs are ignored until this flag is set, so it follows the rows.
    rating.setIsFinishInit(true);
    rating.setMyData(me);
    rating.setIsHasMyData(false);
}

void WindowLeaderboardController::removeAnimationEnded(CWindowView& view)
{
    // Only the view still held may clear the model; the end of another view's animation must not
    // empty the rating on show.
    if (&view == currentView()) {
        model().removeAllItem();
        model().setIsFinishInit(false);
    }
    WindowController::removeAnimationEnded(view);
}

void WindowLeaderboardController::onWindowEventFBConnectClick()
{
    // With a valid session there is nothing to ask for. Otherwise the window stays as it is after
    // the request, and the rating appears once onEventSettingsUpdated finds the connection.
    if (CFacebookManager::shared()->isSessionValid()) return;
    CFacebookManager::shared()->authorize({"publish_actions"});
}

void WindowLeaderboardController::onWindowEventTabClick(int tab)
{
    WindowLeaderboardView* shown = currentView();
    if (!shown || !model().getIsFinishInit() || !CSettings::shared().isFacebookConnected()) return;
    // The number is the tag given in addTabs: 0 is the friends tab, and any other value leads to
    // the world tab.
    shown->switchTab(tab == 0 ? kWindowLeaderboardTabFriends : kWindowLeaderboardTabWorld);
}

// A login finished while the window is open loads the rating at once.
void WindowLeaderboardController::onEventSettingsUpdated()
{
    // Every notice that arrives with a view held and Facebook connected reloads the rating and
    // ends on the world tab, even when the friends tab was showing.
    WindowLeaderboardView* shown = currentView();
    if (!shown || !CSettings::shared().isFacebookConnected()) return;
    shown->switchTab(kWindowLeaderboardTabLoading);
    requestForData();
    shown->updateTabs();
    shown->switchTab(kWindowLeaderboardTabWorld);
}

// Brings all parts in line with one state: at most one rating tab is active, and the waiting and
// connect nodes show only in their own states. Both tabs, both nodes and the connect menu must
// exist before the call.
void WindowLeaderboardView::switchTab(EWindowLeaderboardTab state)
{
    state_ = state;
    if (state == kWindowLeaderboardTabFriends)
        friendsTab_->active();
    else
        friendsTab_->deactive();
    if (state == kWindowLeaderboardTabWorld)
        worldTab_->active();
    else
        worldTab_->deactive();
    loadingNode_->setVisible(state == kWindowLeaderboardTabLoading);
    facebookNode_->setVisible(state == kWindowLeaderboardTabFacebook);
    // The friends state leaves the connect menu as the previous state set it; coming from the
    // world tab, it is already off.
    if (state != kWindowLeaderboardTabFriends)
        facebookMenu_->setEnabled(state == kWindowLeaderboardTabFacebook);
}

// Has both tabs take up the model's new contents, the hidden one too, so that a later switch needs
// no reload.
void WindowLeaderboardView::updateTabs()
{
    worldTab_->updateTab();
    friendsTab_->updateTab();
}

// Red cloth in a dark frame; the tabs stand on its top edge under the header, the close button
// hangs from its bottom edge.
bool WindowLeaderboardView::build()
{
    Sprite* background = spriteWithRepeatableTexture(
        engine::TextureCache::shared().addImage("interface/patterns/pattern_red.png"),
        kBackgroundSize);
    if (!background) return false;
    background->setTextureRect(engine::Rect(0, 0, kBackgroundSize.width, kBackgroundSize.height));
    // The anchor lies 132 above the bottom of the 240 high cloth, so the cloth's middle hangs 12
    // units, before scaling, below the point it is placed at.
    background->setAnchorPoint({0.5f, 0.55f});
    background->setScale(windowScale());
    createBackground(background);
    if (WindowFrame* frame = WindowFrame::create(kWindowFrameTypeDefault)) {
        frame->setColor(engine::Color4B{63, 25, 18, 255});
        frame->disableBackground();
        frame->setContentSize(kBackgroundSize);
        frame->setAnchorPoint({0.5f, 0.5f});
        addCentred(*background, frame, 1);
    }
    addHeader(*background);
    addCloseButton(*background);
    addTabs(*background);
    createFriendsTab(*background);
    createWorldTab(*background);
    loadingNode_ = createWaitAnimationNode();
    addCentred(*background, loadingNode_, 6);
    facebookNode_ = createFBNode();
    addCentred(*background, facebookNode_, 6);
    // switchTab uses both tabs without a check, so a missing one has to end the build here.
    if (!worldTab_ || !friendsTab_) return false;
    // With a connection the window starts out waiting, and the controller moves it to the world
    // tab once the rating has been read.
    switchTab(CSettings::shared().isFacebookConnected() ? kWindowLeaderboardTabLoading
                                                        : kWindowLeaderboardTabFacebook);
    return true;
}

void WindowLeaderboardView::addHeader(Node& background)
{
    const Size size = background.getContentSize();
    Node* header = createWindowHeader(size.width, kWindowHeaderTypeBig, true);
    if (!header) return;
    // The header rides above the tabs that stand on the top edge.
    const CExtendableButton* tab =
        CExtendableButton::create(false, kButtonTypeBig, kButtonColorGreen);
    const float tabsHeight = tab ? 0.85f * tab->getHeight() + 2.5f : 0;
    header->setAnchorPoint({0.5f, 0});
    header->setPosition(size.width / 2, size.height + tabsHeight);
    background.addChild(header, -2);
    LabelStyle style;
    style.size = 13;
    style.color = {251, 214, 100, 255};
    if (Label* title = createLabel(text("label_header", kGroup), style)) {
        title->setPosition(header->getContentSize().width / 2, windowHeaderTitleHeight(*header));
        header->addChild(title, 10);
    }
    const float headerHeight = header->getContentSize().height;
    for (bool mirrored : {false, true}) {
        Sprite* decor = createSprite("interface/window/side_decor.png");
        if (!decor) continue;
        decor->setFlippedX(mirrored);
        // The anchors 0.6 and 0.4 mirror each other, so the two ornaments stand symmetrically at
        // the header's ends.
        decor->setAnchorPoint(mirrored ? engine::Vec2{0.4f, 0.48f} : engine::Vec2{0.6f, 0.48f});
        // Only shrinks: an ornament 300 high beside a 240 high cloth gets 0.8, while a shorter one
        // keeps its size.
        decor->setScale(std::min(1.0f, size.height / decor->getContentSize().height));
        decor->setPosition(mirrored ? header->getContentSize().width : 0, headerHeight / 2);
        header->addChild(decor, -1);
    }
    // The band behind the header, dark so that the tabs stand out.
    engine::LayerColor* band =
        engine::LayerColor::create({0, 0, 0, 200}, size.width, tabsHeight + headerHeight * 0.5f);
    // From the cloth's top edge the band reaches up to the middle of the header: with tabs at 36.5
    // and a header 40 high, it is 56.5 high.
    band->setPosition(0, size.height);
    background.addChild(band, -3);
}

void WindowLeaderboardView::addCloseButton(Node& background)
{
    const Size size = background.getContentSize();
    ButtonSpec look;
    look.caption = text("button_close", kGroup);
    look.width = size.width / 4;
    look.fontSize = 10;
    look.callback = [this](engine::MenuItem*) {
        playSound(kSoundButtonPress);
        // A press while the window is not open, or has no observer, makes its sound and does
        // nothing else.
        if (getViewObserver() && isOpen()) observer().onWindowEventCloseClick();
    };
    engine::MenuItemSprite* close = createButton(look);
    if (!close) return;
    // The button's middle lies below the edge by 0.32 of its height, so a button 50 high spans
    // from -41 to 9 and overlaps the cloth slightly.
    close->setPosition(size.width / 2, -0.32f * close->getContentSize().height);
    closeItem_ = close;
    engine::Menu* menu = engine::Menu::create({close});
    menu->setTouchPriority(kTouchPriorityWindowMenu);
    menu->setPosition(0, 0);
    background.addChild(menu, 5);
    const float halfWidth = close->getContentSize().width / 2;
    for (bool mirrored : {false, true}) {
        Sprite* decor = createSprite("interface/window/bottom_decor.png");
        if (!decor) continue;
        decor->setFlippedX(mirrored);
        decor->setAnchorPoint(mirrored ? engine::Vec2{0, 1} : engine::Vec2{1, 1});
        // Each ornament touches one side of the button with its top inner corner, level with the
        // button's top. They depend on the button's final size and position, so they come after
        // it.
        decor->setPosition(size.width / 2 + (mirrored ? halfWidth : -halfWidth),
                           close->getPositionY() + close->getContentSize().height / 2);
        background.addChild(decor, 4);
    }
}

void WindowLeaderboardView::addTabs(Node& background)
{
    const Size size = background.getContentSize();
    std::vector<engine::MenuItem*> items;
    const struct
    {
        int tag;
        const char* key;
        const char* fallback;
        const char* icon;
    } tabs[] = {
        {0, "tab_friends", "Friends Rating",
         "interface/window/leaderboards/rating_friends_icon.png"},
        {1, "tab_worlds", "World Rating", "interface/window/leaderboards/world_rating_icon.png"}};
    for (const auto& tab : tabs) {
        ButtonSpec look;
        look.caption = text(tab.key, kGroup, tab.fallback);
        look.type = kButtonTypeBig;
        look.width = size.width / 2;
        // The tag is copied into the callback because the table and the loop's reference are gone
        // by the time of a press.
        look.callback = [this, tag = tab.tag](engine::MenuItem*) {
            playSound(kSoundTabSelect);
            if (getViewObserver() && isOpen()) observer().onWindowEventTabClick(tag);
        };
        engine::MenuItemSprite* item = createButton(look);
        // A button that cannot be made drops only its own tab; the other one keeps its place,
        // since positions come from the tag and not from a running count.
        if (!item) continue;
        item->setTag(tab.tag);
        item->setAnchorPoint({0, 0.15f});
        // The tag doubles as the column: on a cloth 340 wide, tab 0 starts at 0 and tab 1 at 170.
        item->setPosition(tab.tag * size.width / 2, size.height + 2.5f);
        if (Sprite* icon = createSprite(tab.icon)) {
            icon->setPosition(item->getContentSize().width * 0.2f,
                              item->getContentSize().height / 2);
            item->addChild(icon, 5);
        }
        tabItems_[tab.tag] = item;
        items.push_back(item);
    }
    engine::Menu* menu = engine::Menu::create(items);
    menu->setTouchPriority(kTouchPriorityWindowMenu);
    menu->setPosition(0, 0);
    // In front of the frame, whose top border they stand on and would otherwise lose their
    // names behind.
    background.addChild(menu, 2);
}

// A circle of dots that turns once a second until the rating is there.
Node* WindowLeaderboardView::createWaitAnimationNode()
{
    Node* node = Node::create();
    node->setContentSize(kStateNodeSize);
    node->setAnchorPoint({0.5f, 0.5f});
    // The node is returned even without the picture, so switchTab can show and hide it regardless.
    if (Sprite* circle = Sprite::create("interface/window/leaderboards/loading-circle.png")) {
        addCentred(*node, circle);
        circle->runAction(engine::RepeatForever::create(engine::RotateBy::create(1, 360)));
    }
    return node;
}

Node* WindowLeaderboardView::createFBNode()
{
    Node* node = Node::create();
    node->setContentSize(kStateNodeSize);
    node->setAnchorPoint({0.5f, 0.5f});
    ButtonSpec look;
    // The caption stays empty because the label is added by hand below, off centre to leave room
    // for the icon: on a button 136 wide the icon's middle is at about 20 and the label's at about
    // 72.
    look.caption = "";
    look.type = kButtonTypeBig;
    look.color = kButtonColorBlue;
    look.width = kStateNodeSize.width * 0.4f;
    look.callback = [this](engine::MenuItem*) {
        playSound(kSoundButtonPress);
        if (getViewObserver() && isOpen()) observer().onWindowEventFBConnectClick();
    };
    engine::MenuItemSprite* button = createButton(look);
    // The menu is made before the button is checked, because switchTab enables and disables it
    // even when there is no button to put in it.
    facebookMenu_ = engine::Menu::create();
    facebookMenu_->setTouchPriority(kTouchPriorityWindowMenu);
    facebookMenu_->setPosition(0, 0);
    node->addChild(facebookMenu_);
    if (!button) return node;
    const Size size = button->getContentSize();
    LabelStyle style;
    style.size = 10;
    style.shadow = true;
    style.hAlignment = engine::TextHAlignment::kCenter;
    if (Label* caption = createLabel("Facebook", style)) {
        caption->setPosition(size.width * 0.53f, size.height / 2);
        button->addChild(caption, 5);
    }
    if (Sprite* icon = Sprite::create("interface/window/options/fb_icon.png")) {
        icon->setScale(0.75f);
        icon->setPosition(size.width * 0.15f, size.height / 2);
        button->addChild(icon, 5);
    }
    button->setPosition(kStateNodeSize.width / 2, kStateNodeSize.height / 2);
    facebookMenu_->addChild(button);
    facebookItem_ = button;
    return node;
}

void WindowLeaderboardView::createWorldTab(Node& background)
{
    // The tab gets the view's own model, the one requestForData fills. If the tab cannot be made,
    // the member stays null and build() fails.
    worldTab_ = engine::createBy<WindowLeaderboardWorldTab>(
        &WindowLeaderboardWorldTab::initWithModel, getModel());
    if (!worldTab_) return;
    addCentred(background, worldTab_, 2);
}

void WindowLeaderboardView::createFriendsTab(Node& background)
{
    friendsTab_ = engine::createBy<WindowLeaderboardFriendsTab>(
        &WindowLeaderboardFriendsTab::initWithModel, getModel());
    if (!friendsTab_) return;
    // Both ratings lie on the same spot at the same depth; switchTab decides which of them is
    // active.
    addCentred(background, friendsTab_, 2);
}
