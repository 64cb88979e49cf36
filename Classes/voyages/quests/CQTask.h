#pragma once

#include <utility>
#include <vector>

#include "core/tables/objects/ObjectTypes.h"
#include "core/tables/quests/ManagerQuest.h"
#include "engine/base/Object.h"

// One task of a live quest: which reports count for it (kind, action number and the objects it
// names, groups expanded) and how many units the player has done of how many.
class CQTask : public engine::Object
{
public:
    using ObjectEntry = std::pair<int, kObjectType>;

    static CQTask* create(const QTaskInfo* info);
    bool init(const QTaskInfo* info);
    CQTask() = default;
    CQTask(const CQTask& other);

    virtual int getQuestNum() const { return questId_; }
    virtual int getQTaskID() const { return taskId_; }
    virtual int getUnitsAmount() const { return unitsDone_; }
    virtual int getTargetUnitsAmount() const { return targetUnits_; }
    virtual int getMaxUnitsAmount() const { return maxUnits_; }
    virtual int getActNum() const { return actNum_; }
    virtual kQTaskType getQTaskType() const { return type_; }
    bool isRequired() const { return required_; }
    bool isDone() const { return unitsDone_ >= maxUnits_; }
    void setUnitsAmount(int units) { unitsDone_ = units; }

    // Counts one report; true when the units changed.
    bool advance(kQTaskType type, int objectId, int actNum, int count);
    // Recomputes saved progress from the island where the island is the truth (ships repaired,
    // areas opened, buildings owned).
    void adjustInitialProgress();

    bool findObject(int objectId) const;
    bool findObject(kObjectType type) const;
    void fetchObjectIDs(std::vector<int>& out) const;
    const std::vector<ObjectEntry>& objects() const { return objects_; }

private:
    void addObject(int objectId);

    int questId_ = 0;
    int taskId_ = 0;
    int unitsDone_ = 0;
    int targetUnits_ = 0;
    int maxUnits_ = 0;
    int actNum_ = 0;
    kQTaskType type_ = kQTaskTypeNone;
    bool required_ = false;
    std::vector<ObjectEntry> objects_;
};
