/*
 * Holds the records for dialogs and their lines, and the two table managers that fill them in
 * init() and hand them out as const. The dialog id ties the two managers together: ManagerDialog
 * yields it from a name, and ManagerDialogData takes it to find the messages.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/tables/base/BaseManager.h"
#include "core/utils/Singleton.h"

// These values are not what the table stores. "rec_type_idx" holds a constant's id, which
// ManagerDialog::init() maps to one of them.
enum kDialogType {
    kDialogTypeNone = 0,
    kDialogTypeCurtains = 1, // full screen, between black bars
    kDialogTypePopup = 2,
};

class DialogInfo
{
public:
    int getID() const { return id_; }
    void setID(int id) { id_ = id; }
    kDialogType getType() const { return type_; }
    void setType(kDialogType type) { type_ = type; }
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }

private:
    int id_ = 0;
    kDialogType type_ = kDialogTypeNone;
    std::string name_;
};

// One line of a dialog: who speaks it and which text.
class DialogMessageInfo
{
public:
    DialogMessageInfo() = default;
    DialogMessageInfo(int dialogId, int personageId, int localeKeyId, int priority)
        : dialogId_(dialogId),
          personageId_(personageId),
          localeKeyId_(localeKeyId),
          priority_(priority)
    {}

    int getDialogID() const { return dialogId_; }
    void setDialogID(int id) { dialogId_ = id; }
    int getPersonageID() const { return personageId_; }
    void setPersonageID(int id) { personageId_ = id; }
    int getLocaleKeyID() const { return localeKeyId_; }
    void setLocaleKeyID(int id) { localeKeyId_ = id; }
    int getPriorityUse() const { return priority_; }
    void setPriorityUse(int priority) { priority_ = priority; }

private:
    int dialogId_ = 0;
    int personageId_ = 0;
    int localeKeyId_ = 0;
    int priority_ = 0;
};

// The scripted dialogs of table "dialog", by id and by name.
class ManagerDialog : public CCBaseManager
{
public:
    static ManagerDialog& sharedManager();

    bool init() override;

    // Answers 0 for an unknown name.
    static int getDialogID(const std::string& name);
    // Null for an unknown id. The pointer aims into dialogs_ and dangles once init() runs again.
    static const DialogInfo* getDialogInfo(int id);
    static const DialogInfo* getDialogInfo(const std::string& name);

private:
    ManagerDialog();
    // The constructor is private, so processWide needs friendship to create the instance.
    friend ManagerDialog& processWide<ManagerDialog>();

    std::map<int, DialogInfo> dialogs_;
    // Name to key of dialogs_. init() rebuilds both maps together, so an id found here has its
    // entry there.
    std::map<std::string, int> ids_;
};

// The messages of every dialog (table "dialog_data"), each dialog's in ascending priority.
class ManagerDialogData : public CCBaseManager
{
public:
    static ManagerDialogData& sharedManager();

    bool init() override;

    // An empty list when the dialog has no lines. The reference is good until the next init().
    static const std::vector<DialogMessageInfo>& getDialogMessages(int dialogId);

private:
    ManagerDialogData();
    friend ManagerDialogData& processWide<ManagerDialogData>();

    std::map<int, std::vector<DialogMessageInfo>> messages_;
};
