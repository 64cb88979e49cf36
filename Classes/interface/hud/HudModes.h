#pragma once

// The map zoom as the HUD's zoom button shows it.
enum kScaleMode : int {
    kScaleMode100 = 0,
    kScaleMode200 = 1,
    kScaleMode50 = 2,
};

// Which strip of the bottom-right corner is out: the actions strip or the edit strip.
enum kExtraMenuMode : int {
    kExtraMenuModeActions = 0,
    kExtraMenuModeEdit = 1,
};

// Which drop-down list of the top panel is open.
enum kResourcesListMode : int {
    kResourcesListModeNone = 0,
    kResourcesListModeLeft = 1,
    kResourcesListModeRight = 2,
};

enum kResourcesListState : int {
    kResourcesListClosed = 0,
    kResourcesListOpening = 1,
    kResourcesListOpen = 2,
    kResourcesListClosing = 3,
};
