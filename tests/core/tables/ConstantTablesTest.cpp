/*
 * Seeds constants, dialogs and dialog lines, starts their managers and checks the lookups by name
 * and id. The shared managers are fetched first so that loadManagers() finds their tables linked;
 * initManagers() follows, since the lookups are built from loaded rows.
 */
#include "core/tables/constants/ManagerConstant.h"
#include "core/tables/constants/ManagerDialog.h"

#include "support/common/TableFixture.h"

TEST_F(TableTest, ConstantsAndDialogsResolveByName)
{
    seed("rec_type", dict("idx=1;name_admin=dialog_curtains") +
                         dict("idx=2;name_admin=dialog_popup") + dict("idx=3;name_admin=twice") +
                         dict("idx=4;name_admin=twice"));
    seed("dialog", dict("idx=10;name_admin=intro;rec_type_idx=1") +
                       dict("idx=11;name_admin=info_no_resources;rec_type_idx=2") +
                       dict("idx=12;name_admin=odd;rec_type_idx=99"));
    seed("dialog_data", dict("dialog_idx=11;personage_idx=5;locale_key_idx=1;priority_use=3") +
                            dict("dialog_idx=10;personage_idx=5;locale_key_idx=7;priority_use=1") +
                            dict("dialog_idx=11;personage_idx=6;locale_key_idx=2;priority_use=1") +
                            dict("dialog_idx=11;personage_idx=5;locale_key_idx=3;priority_use=2"));
    ManagerConstant::sharedManager();
    ManagerDialog::sharedManager();
    ManagerDialogData::sharedManager();
    CCBaseManager::loadManagers();
    CCBaseManager::initManagers();

    // Rows 3 and 4 share this name, and the later one wins.
    EXPECT_EQ(ManagerConstant::getConstantID("twice"), 4);
    EXPECT_EQ(ManagerConstant::getConstantID(static_cast<const char*>(nullptr)), 0);
    EXPECT_EQ(ManagerConstant::getConstantName(2), "dialog_popup");
    EXPECT_EQ(ManagerConstant::getConstantName(77), "");

    EXPECT_EQ(ManagerDialog::getDialogInfo("intro")->getType(), kDialogTypeCurtains);
    EXPECT_EQ(ManagerDialog::getDialogInfo(11)->getType(), kDialogTypePopup);
    // Type 99 has no rec_type row, so the dialog exists but has no type; an unknown name gives
    // null instead.
    EXPECT_EQ(ManagerDialog::getDialogInfo("odd")->getType(), kDialogTypeNone);
    EXPECT_EQ(ManagerDialog::getDialogInfo("nobody"), nullptr);
    EXPECT_EQ(ManagerDialog::getDialogID("info_no_resources"), 11);

    const auto& lines = ManagerDialogData::getDialogMessages(11);
    ASSERT_EQ(lines.size(), 3u);
    // Lines come in order of priority_use, not of their rows: keys 2, 3 and 1 have priorities 1, 2
    // and 3. The line of dialog 10 is left out.
    EXPECT_EQ(lines[0].getLocaleKeyID(), 2);
    EXPECT_EQ(lines[1].getLocaleKeyID(), 3);
    EXPECT_EQ(lines[2].getLocaleKeyID(), 1);
    EXPECT_TRUE(ManagerDialogData::getDialogMessages(99).empty());
}
