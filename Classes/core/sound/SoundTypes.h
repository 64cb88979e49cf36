#pragma once

// Every sound of the game by kind; the values are stored and passed around as numbers.
enum kSoundType : int {
    kSoundNone = 0,
    kSoundButtonPress = 1,
    kSoundWindowOpen = 2,
    kSoundWindowClose = 3,
    kSoundTipShow = 4,
    kSoundTipHide = 5,
    kSoundTabSelect = 6,
    kSoundScreenshot = 7,
    kSoundOpenShop = 8,
    kSoundDropGold = 9,
    kSoundDropGems = 10,
    kSoundDrop = 11,
    kSoundButtonPressAlt = 12,
    kSoundWorldMapOpen = 13,
    kSoundRunExpedition = 14,
    kSoundAmbientForest = 15,
    kSoundAmbientPort = 16,
    kSoundSettlerHack = 17,
    kSoundSettlerRake = 18,
    kSoundSettlerSap = 19,
    kSoundSettlerBuild = 20,
    kSoundClaps = 21,
    kSoundClapsAlt = 22,
    kSoundOpenArcher = 23,
    kSoundOpenBarracks = 24,
    kSoundOpenBinder = 25,
    kSoundOpenBrewery = 26,
    kSoundOpenCarpenter = 27,
    kSoundOpenCastle = 28,
    kSoundOpenCoalmine = 29,
    kSoundOpenCottonPlant = 30,
    kSoundOpenFarm = 31,
    kSoundOpenFisher = 32,
    kSoundOpenJeweler = 33,
    kSoundOpenLumberjack = 34,
    kSoundOpenMarblePlant = 35,
    kSoundOpenMortar = 36,
    kSoundOpenOremine = 37,
    kSoundOpenPort = 38,
    kSoundOpenSawmill = 39,
    kSoundOpenStonemason = 40,
    kSoundOpenStriker = 41,
    kSoundOpenSwordsman = 42,
    kSoundOpenTailor = 43,
    kSoundOpenTrooper = 44,
    kSoundJingleLevelNew = 45,
    kSoundJingleQuestNew = 46,
    kSoundJingleQuestCompleted = 47,
    kSoundJingleBonus = 48,
    kSoundJingleRevenue = 49,
    kSoundCannonFire = 50,
    kSoundCannonballHit = 51,
    kSoundCannonballMiss = 52,
};

constexpr int kSoundTypeCount = 53;

// The file of a kind under "sounds/", or null for a value that is no kind.
const char* soundNameForType(kSoundType type);
// The forest and the port loop on the ambiance channel, beside the music; the rest are effects.
constexpr bool isAmbianceSound(kSoundType type)
{
    return type == kSoundAmbientForest || type == kSoundAmbientPort;
}
