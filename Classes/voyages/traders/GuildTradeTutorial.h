#pragma once

#include "engine/base/Object.h"
#include "interface/dialogs/CDialogBase.h"
#include "voyages/traders/TradersModel.h"

// The steps of the guild's tutorial, in the order the player meets them.
enum EGuildTutorialStep : int {
    kGuildTutorialStepNone = 0,
    kGuildTutorialStepGuild = 1,  // tap the guild: the traders have come
    kGuildTutorialStepPack = 2,   // pick the crate
    kGuildTutorialStepLoad = 3,   // load it
    kGuildTutorialStepTimer = 4,  // how long they stay
    kGuildTutorialStepReward = 5, // what a full load earns
    kGuildTutorialStepSend = 6,   // send the ship off
    kGuildTutorialStepWait = 7,   // the guild tells when they come back
    kGuildTutorialStepDone = 8,
};

// Leads the player through the first visit of the traders: a character explains each part of
// the trade window while an arrow shows what to press. It starts once the traders lie in port
// and the screen is free, moves on when the player does what the step asks (or closes its
// explanation), and at the end lets the traders' cycle run.
class CGuildTradeTutorialController : public engine::Object,
                                      public IDialogBaseDelegate,
                                      public ITradersTutorialController
{
public:
    // Made at the scene's assembly; it registers with the traders at once.
    static CGuildTradeTutorialController* shared();

    void onEventTradersTutorialStarted() override;
    void onEventTradersTutorialCompleted() override;
    // The back key is ignored while this is set.
    bool active() const { return active_; }
    EGuildTutorialStep getStep() const { return step_; }
    CDialogBase* getDialog() const { return dialog_.get(); }

    // The player did what the step asks; only the current step moves on.
    void finishStep(EGuildTutorialStep step);

    void onDialogShown(int) override {}
    void onDialogHidden(int dialogId) override;

    void update(float dt);

private:
    CGuildTradeTutorialController() = default;

    void nextStep();
    // The step's explanation, queued; with a delegate the step ends when it is closed. Null when
    // the game has no such dialog.
    CDialogBase* queueDialog(bool withDelegate, bool hideByTap);
    void dropDialog();
    void showGuildHint(bool show);

    EGuildTutorialStep step_ = kGuildTutorialStepNone;
    bool active_ = false;
    engine::Ref<CDialogBase> dialog_;
};
