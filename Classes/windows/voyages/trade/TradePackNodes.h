#pragma once

#include <map>
#include <string>

#include "core/data/ResBundle.h"
#include "engine/scene/Node.h"
#include "engine/sprite/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/MenuItem.h"
#include "voyages/hints/HintArrow.h"

// One crate of the trader's request as the trade window holds it: what it takes and what it pays
// at once.
struct STradePack
{
    int resourceID = 0;
    int amount = 0;
    ResBundle reward;
    bool loaded = false;
    std::string name;
};

class ITradePackItemNodeDelegate
{
public:
    virtual ~ITradePackItemNodeDelegate() = default;
    virtual void onItemClick(STradePack* pack, unsigned index) = 0;
};

class ITradePackInfoNodeDelegate
{
public:
    virtual ~ITradePackInfoNodeDelegate() = default;
    virtual void onLoadPackClick(STradePack* pack, unsigned index) = 0;
};

// A tutorial arrow that points at a control (from above, unless told otherwise), bouncing until the
// node lets it go; the control, when given, is then the only thing the player can press.
class TradeHint
{
public:
    ~TradeHint() { clear(); }
    void show(engine::Node& parent, const engine::Vec2& at, engine::MenuItem* target,
              HintArrowDirection direction = kHintArrowDown);
    void clear();
    HintArrow* getArrow() const { return arrow_.get(); }

private:
    engine::Ref<HintArrow> arrow_;
    engine::Ref<engine::MenuItem> target_;
};

// A crate in the grid: the goods' picture and amount on a paper square; a loaded crate is ticked
// and faded. A tap on it shows it in the detail plate.
class CTradePackItemNode : public engine::Node
{
public:
    static CTradePackItemNode* create(ITradePackItemNodeDelegate* delegate);
    using Node::init;
    bool initWithDelegate(ITradePackItemNodeDelegate* delegate);

    void setPackIndex(int index) { packIndex_ = index; }
    int getPackIndex() const { return packIndex_; }
    void fillItemByPack(STradePack* pack);
    void activeHint();
    void deactiveHint();

    STradePack* getPack() const { return pack_; }
    engine::Sprite* getPicture() const { return picture_.get(); }
    engine::Sprite* getCheckMark() const { return check_.get(); }
    engine::Label* getAmountLabel() const { return amount_.get(); }
    engine::MenuItem* getItem() const { return item_.get(); }
    HintArrow* getHintArrow() const { return hint_.getArrow(); }

private:
    ITradePackItemNodeDelegate* delegate_ = nullptr;
    STradePack* pack_ = nullptr;
    int packIndex_ = -1;
    engine::Ref<engine::Sprite> picture_;
    engine::Ref<engine::Sprite> check_;
    engine::Ref<engine::Label> amount_;
    engine::Ref<engine::MenuItem> item_;
    TradeHint hint_;
};

// The detail plate of the crate picked: its goods, how much the player has of what it takes,
// what it pays, and the load button. Hidden while no crate, or a loaded one, is picked.
class CTradePackInfoNode : public engine::Node
{
public:
    static constexpr float kWidth = 175;
    static constexpr float kHeight = 75;

    static CTradePackInfoNode* create(ITradePackInfoNodeDelegate* delegate);
    using Node::init;
    bool initWithDelegate(ITradePackInfoNodeDelegate* delegate);

    void fillInfoByPack(STradePack* pack, unsigned index);
    // Where a reward of that resource starts its flight, in world space.
    engine::Vec2 getResourceDropPos(int resourceId) const;
    void activeHint();
    void deactiveHint();

    STradePack* getPack() const { return pack_; }
    int getPackIndex() const { return packIndex_; }
    engine::Label* getNeedLabel() const { return need_.get(); }
    engine::Label* getHaveLabel() const { return have_.get(); }
    engine::MenuItem* getLoadItem() const { return loadItem_.get(); }
    engine::Node* getRewardRow() const { return rewardRow_.get(); }
    engine::Sprite* getPictureBox() const { return pictureBox_.get(); }
    HintArrow* getHintArrow() const { return hint_.getArrow(); }

private:
    void fillReward(const ResBundle& reward);

    ITradePackInfoNodeDelegate* delegate_ = nullptr;
    STradePack* pack_ = nullptr;
    int packIndex_ = -1;
    std::map<int, engine::Vec2> dropPositions_;
    engine::Ref<engine::Sprite> pictureBox_;
    engine::Ref<engine::Sprite> picture_;
    engine::Ref<engine::Label> need_;
    engine::Ref<engine::Label> have_;
    engine::Ref<engine::MenuItem> loadItem_;
    engine::Ref<engine::Node> rewardRow_;
    TradeHint hint_;
};
