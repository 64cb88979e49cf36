/*
 * Builds one rating row from sprites and labels and feeds such rows to a scroll list out of the
 * model. The tab is the list's delegate: the list asks it for a row count and then for cells, and
 * each cell is filled from whatever getStructByIndex of the concrete tab returns. The same row
 * type also shows the player's own row, which stays hidden until showMyNode shrinks the list to
 * make room for it. initWithModel has to succeed before a tab is shown, hidden or updated, because
 * those methods use the list and the model without testing them.
 */
#include <json/json.h>

#include "core/utils/Text.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Scale9Sprite.h"
#include "interface/common/UIStyle.h"
#include "interface/factory/WindowParts.h"
#include "online/avatars/MaskNode.h"
#include "windows/social/leaderboard/WindowLeaderboard.h"

using engine::Label;
using engine::Size;
using engine::Sprite;

namespace {

const char* const kGroup = "window_leaderboard";
constexpr float kPageWidth = 335;
constexpr float kPageHeight = 230;
// The player's row of 36.25 sits at the bottom of this strip, which leaves 16.25 above it for the
// caption panel.
constexpr float kMyNodeHeight = 52.5f;

// A centred label that starts empty and gets its text in initWithData. The callers test the result
// before placing it.
Label* rowLabel(float size, engine::Color4B colour = {255, 255, 255, 255})
{
    LabelStyle style;
    style.size = size;
    style.color = colour;
    style.hAlignment = engine::TextHAlignment::kCenter;
    return createLabel("", style);
}

} // namespace

WindowLeaderboardItem* WindowLeaderboardItem::create()
{
    return engine::createWith<WindowLeaderboardItem>();
}

// Red cloth in a red frame, both faint, under the row's figures.
bool WindowLeaderboardItem::init()
{
    // The cell's own colour is fully transparent, so only its children are seen.
    if (!initWithColorWidthHeight({255, 255, 255, 0}, kWidth, kHeight)) return false;
    const Size size(kWidth, kHeight);
    // Turns fractions of the row into a point: (0.05, 0.5) becomes (16.75, 18.125).
    auto at = [&size](float x, float y) { return engine::Vec2(size.width * x, size.height * y); };
    // The cloth is 12 smaller than the frame both ways, 323 by 30.5, so that it ends inside the
    // frame's border.
    const Size cloth(kWidth - 12, 42.5f - 12);
    if (Sprite* pattern = spriteWithRepeatableTexture(
            engine::TextureCache::shared().addImage("interface/patterns/pattern_red.png"), cloth)) {
        pattern->setTextureRect(engine::Rect(0, 0, cloth.width, cloth.height));
        pattern->setOpacity(76);
        pattern->setPosition(at(0.506f, 0.5f));
        addChild(pattern);
    }
    if (engine::Scale9Sprite* frame =
            engine::Scale9Sprite::create("interface/window/red_frame.png")) {
        frame->setContentSize(Size(kWidth, 42.5f));
        // The anchor cancels the position's 0.506, so the frame spans exactly 0 to 335 across. It
        // is 42.5 high on a row of 36.25 and so reaches 3.125 past the row above and below.
        frame->setAnchorPoint({0.506f, 0.5f});
        frame->setPosition(at(0.506f, 0.5f));
        frame->setOpacity(76);
        addChild(frame, 1);
    }
    // The medals lie hidden on one spot in order of rank; initWithData reveals the one that
    // applies.
    for (int rank = 1; rank <= 3; ++rank) {
        Sprite* icon = Sprite::create(
            utils::stringWithFormat("interface/window/leaderboards/top_%d_icon.png", rank));
        if (!icon) continue;
        icon->setPosition(at(0.05f, 0.5f));
        icon->setVisible(false);
        addChild(icon, 2);
        topIcons_.push_back(icon);
    }
    // The number shares its place with the medals, so only one of the two may be visible at a
    // time.
    if ((position_ = rowLabel(12))) {
        position_->setPosition(at(0.05f, 0.5f));
        addChild(position_, 3);
    }
    if (Sprite* xp = Sprite::create("resources/images/xp.png")) {
        xp->setPosition(at(0.125f, 0.52f));
        xp->setScale(0.55f);
        addChild(xp, 2);
    }
    if ((level_ = rowLabel(8))) {
        level_->setPosition(at(0.125f, 0.49f));
        addChild(level_, 3);
    }
    // The picture is cut round by the mask, and the player's own replaces the placeholder. The
    // mask program reads both with the same texture coordinates, so each is a whole texture,
    // never a region of a shared sheet.
    auto& textures = engine::TextureCache::shared();
    avatar_ =
        Sprite::createWithTexture(textures.addImage("interface/window/leaderboards/avatar.png"));
    // The picture reaches the row only through the mask node. Without a mask the controller stays
    // empty, which is why initWithData tests it.
    if (Sprite* mask = Sprite::createWithTexture(
            textures.addImage("interface/window/leaderboards/avatar_mask.png"));
        avatar_ && mask) {
        if (CMaskNode* round = CMaskNode::create(avatar_, mask)) {
            round->setAnchorPoint({0.5f, 0.5f});
            round->setPosition(at(0.22f, 0.5f));
            round->setScale(1.2f);
            addChild(round, 2);
            avatarController_ = CFacebookAvatarController::avatarControllerWithSprite(avatar_);
        }
    }
    LabelStyle nameStyle;
    nameStyle.size = 10;
    if ((name_ = createLabel("", nameStyle))) {
        // Anchored on its left edge, so names of different length all start at the same place,
        // 93.8 from the row's left.
        name_->setAnchorPoint({0, 0.5f});
        name_->setPosition(at(0.28f, 0.5f));
        addChild(name_, 3);
    }
    if (engine::Scale9Sprite* box =
            engine::Scale9Sprite::create("interface/window/expedition/rounded_rect.png")) {
        const Size boxSize(70, 17.5f);
        box->setContentSize(boxSize);
        box->setPosition(at(0.85f, 0.5f));
        addChild(box, 2);
        if (Sprite* wheel = Sprite::create("interface/window/leaderboards/wheel_icon.png")) {
            squeezeNode(wheel, Size(16, 16));
            wheel->setPosition(boxSize.width * 0.1f, boxSize.height / 2);
            box->addChild(wheel);
        }
        // The score is a child of the box and is placed in the box's coordinates: the wheel at 7
        // and the number at 42 of its 70 width.
        if ((score_ = rowLabel(10, {255, 244, 97, 255}))) {
            score_->setPosition(boxSize.width * 0.6f, boxSize.height / 2);
            box->addChild(score_);
        }
    }
    // A missing picture or label doesn't fail the row. Its member stays null, and initWithData
    // skips it.
    return true;
}

void WindowLeaderboardItem::initWithData(const SLeaderboardItemStruct* row)
{
    if (!row) return;
    // A position below 1 means no place in the rating and is shown as a dash.
    if (position_) position_->setString(row->position < 1 ? "-" : std::to_string(row->position));
    if (level_) level_->setString(std::to_string(row->level));
    if (score_) score_->setString(std::to_string(row->score));
    if (name_) name_->setString(row->name);
    // An id from the server names a file and an address: anything but letters and digits keeps
    // the placeholder.
    if (avatarController_ && isPlainUserId(row->facebookId))
        avatarController_->loadAvaratByUserId(row->facebookId.c_str());
    // All medals are hidden first, so that filling a cell a second time leaves no medal from the
    // earlier data. Position 1 then takes element 0, and position 3 element 2.
    for (Sprite* icon : topIcons_) icon->setVisible(false);
    if (row->position >= 1 && row->position <= static_cast<int>(topIcons_.size()))
        topIcons_[row->position - 1]->setVisible(true);
    // Positions 1 to 3 hide the number under the medal; 0 and 4 both keep it visible.
    if (position_) position_->setVisible(row->position < 1 || row->position > 3);
}

// Gives the rank of the visible medal, counted from 1, or 0 when none is shown.
int WindowLeaderboardItem::shownTopIcon() const
{
    for (size_t i = 0; i < topIcons_.size(); ++i)
        if (topIcons_[i]->isVisible()) return static_cast<int>(i) + 1;
    return 0;
}

// The page: the list over the whole of it, and the player's own row waiting at its foot, which
// takes the lower part of the page when shown.
bool WindowLeaderboardBaseTab::initWithModel(WindowLeaderboardModel* model)
{
    if (!Node::init() || !model) return false;
    model_ = model;
    const Size page(kPageWidth, kPageHeight);
    setContentSize(page);
    setAnchorPoint({0.5f, 0.5f});
    list_ = CScrollListView::create(kScrollListModeVertical);
    if (!list_) return false;
    list_->setDelegate(this);
    list_->setContentSize(page);
    list_->setOpacity(0);
    list_->setPosition(page.width * 0.015f, page.height * 0.02f);
    addChild(list_.get(), 1);

    myNode_ = Node::create();
    myNode_->setContentSize(Size(kPageWidth, kMyNodeHeight));
    myNode_->setPosition(page.width * 0.02f, 0);
    myNode_->setVisible(false);
    addChild(myNode_, 2);
    if (engine::Node* panel = createNamePanelWithWidth(kPageWidth)) {
        panel->setAnchorPoint({0.5f, 1});
        // Hung by its top edge from the top of the strip, above the player's row.
        panel->setPosition(kPageWidth / 2, kMyNodeHeight);
        myNode_->addChild(panel);
        LabelStyle style;
        style.size = 10;
        style.color = {255, 240, 100, 255};
        if (Label* caption = createLabel(text("your_pos_label", kGroup, "Ваша позиция"), style)) {
            caption->setPosition(panel->getContentSize().width / 2,
                                 panel->getContentSize().height / 2);
            panel->addChild(caption);
        }
    }
    myCell_ = WindowLeaderboardItem::create();
    if (myCell_) {
        myCell_->setPosition(0, 0);
        myNode_->addChild(myCell_, 1);
    }
    return true;
}

// Takes 52.5 off the list's height and lifts the list by as much, so 177.5 remain and its top edge
// lies at 230. The row is filled from the model at this moment, so later changes to the player's
// data need another call.
void WindowLeaderboardBaseTab::showMyNode()
{
    const Size listSize(kPageWidth, kPageHeight - kMyNodeHeight);
    list_->setContentSize(listSize);
    list_->setPosition(getContentSize().width * 0.015f, kMyNodeHeight);
    myNode_->setVisible(true);
    if (myCell_) myCell_->initWithData(&model().getMyData());
}

void WindowLeaderboardBaseTab::listNumberOfRows(CScrollListView*, ScrollListData& data)
{
    // The count is clamped before the conversion, because a negative number would become a huge
    // unsigned one.
    data.rowCount = static_cast<unsigned>(std::max(0, getDataSize()));
}

// Makes a new cell for each request. An index without a row yields a cell with blank labels, since
// initWithData ignores null.
void WindowLeaderboardBaseTab::listCellForRow(CScrollListView*, ScrollListData& data)
{
    WindowLeaderboardItem* cell = WindowLeaderboardItem::create();
    if (cell) cell->initWithData(getStructByIndex(static_cast<int>(data.row)));
    data.cell = cell;
}

// Undoes deactive: the page and its list change visibility together, and the list's lock follows.
void WindowLeaderboardBaseTab::active()
{
    setVisible(true);
    list_->setVisible(true);
    list_->unlock();
}

void WindowLeaderboardBaseTab::deactive()
{
    setVisible(false);
    list_->setVisible(false);
    list_->lock();
}

void WindowLeaderboardBaseTab::updateTab()
{
    // The list gets its new size before it is reloaded.
    if (!model().getIsHasMyData()) showMyNode();
    list_->reload();
}

// The pointer leads into the model's vector and is valid only until rows are added or removed, so
// it has to be used at once, as listCellForRow does.
const SLeaderboardItemStruct* WindowLeaderboardWorldTab::getStructByIndex(int index) const
{
    const auto& rows = model().getLeaderboardWorldItems();
    if (index < 0 || index >= static_cast<int>(rows.size())) return nullptr;
    return &rows[static_cast<size_t>(index)];
}

int WindowLeaderboardWorldTab::getDataSize() const
{
    return static_cast<int>(model().getLeaderboardWorldItems().size());
}

bool WindowLeaderboardFriendsTab::initWithModel(WindowLeaderboardModel* model)
{
    // The base sets up the page first; the notice is then added above the list and the player's
    // strip.
    if (!WindowLeaderboardBaseTab::initWithModel(model)) return false;
    LabelStyle style;
    style.size = 10;
    style.hAlignment = engine::TextHAlignment::kCenter;
    style.box = Size(kPageWidth * 0.8f, 0);
    if (Label* notice =
            createLabel(text("friends_tab", kGroup,
                             "Следите за обновлениями, рейтинги появятся в скором времени"),
                        style)) {
        notice->setPosition(kPageWidth / 2, kPageHeight / 2);
        addChild(notice, 3);
    }
    return true;
}
