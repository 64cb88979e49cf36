#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "interface/windows/WindowTriple.h"
#include "map/objects/static/CMapObjectStatic.h"

// What a warehouse entry stands for: the plate that stores a building (no entry behind it), a
// building taken off the map, or the part of a resource that did not fit under its limit.
enum kWarehouseItemType : int {
    kWarehouseItemAdd = 0,
    kWarehouseItemBuilding = 1,
    kWarehouseItemExtraResource = 2,
};

// One warehouse entry. The id is the object id of a stored building, the resource id of an extra
// amount.
class CWarehouseItem
{
public:
    virtual ~CWarehouseItem() = default;
    virtual kWarehouseItemType getType() const { return type_; }
    virtual void setType(kWarehouseItemType type) { type_ = type; }
    virtual const std::string& getNameAdmin() const { return nameAdmin_; }
    virtual void setNameAdmin(const std::string& name) { nameAdmin_ = name; }
    virtual const std::string& getName() const { return name_; }
    virtual void setName(const std::string& name) { name_ = name; }
    virtual int getAmount() const { return amount_; }
    virtual void setAmount(int amount) { amount_ = amount; }
    virtual int getID() const { return id_; }
    virtual void setID(int id) { id_ = id; }

private:
    kWarehouseItemType type_ = kWarehouseItemAdd;
    std::string nameAdmin_;
    std::string name_;
    int amount_ = 0;
    int id_ = 0;
};

class WindowStorageModelDelegate
{
public:
    virtual ~WindowStorageModelDelegate() = default;
    virtual void onWarehouseItemAmountChanged(int type, int id, int amount) = 0;
};

// What the warehouse window shows: the resources and the army it lists, and the entries of the
// warehouse proper, rebuilt from the save each time a view is built.
class WindowStorageModel : public WindowModel
{
public:
    WindowStorageModelDelegate* getObserver() const { return observer_; }
    void setObserver(WindowStorageModelDelegate* observer) { observer_ = observer; }
    // The storage building the window was opened for; none from the HUD.
    CMapObjectStatic* getTargetObject() const { return target_.get(); }
    void setTargetObject(CMapObjectStatic* object) { target_ = object; }

    const std::vector<int>& getResourceIDs() const { return resourceIds_; }
    // Gold and crystal are never listed, whatever the caller passes.
    void setResourceIDs(const std::vector<int>& ids);
    const std::vector<int>& getMilitaryResourcesIDs() const { return militaryIds_; }
    void setMilitaryResourcesIDs(const std::vector<int>& ids) { militaryIds_ = ids; }

    // Extra amounts of produced and military resources first, in ascending resource id, then one
    // entry per kind of stored building, in ascending object id, counting its copies.
    void loadWarehouseItems();
    const std::vector<std::unique_ptr<CWarehouseItem>>& getWarehouseItems() const { return items_; }
    int getWarehouseItemAmount(int type, int id) const;
    // Tells the observer when the amount changed; an unknown entry changes nothing.
    void updateWarehouseItemAmount(int type, int id, int amount);
    // The unique ids of the stored copies of a kind, in ascending order.
    const std::vector<int>& getStoredStates(int objectId) const;

private:
    CWarehouseItem* findItem(int type, int id) const;

    WindowStorageModelDelegate* observer_ = nullptr;
    engine::Ref<CMapObjectStatic> target_;
    std::vector<int> resourceIds_;
    std::vector<int> militaryIds_;
    std::vector<std::unique_ptr<CWarehouseItem>> items_;
    std::map<int, std::vector<int>> storedStates_;
};
