#pragma once

// Ending a ship's build or repair, or a voyage, at once for crystals, the way the voyage
// configuration and the shipyard both offer it. A player short of crystals is sent to the bank
// (the window on screen closes) and nothing is charged or recorded. Each writes one spending
// record for the statistics.

// Pays the price and finishes the ship's build or repair.
void speedUpShipWithCrystals(int uniqueId, int price);

// When a voyage is sped up the expedition takes the crystals itself. The record holds the balance
// before paying when written first, else the balance after.
enum kSpeedupRecord : int {
    kSpeedupRecordBeforePaying = 0,
    kSpeedupRecordAfterPaying = 1,
};
void speedUpExpeditionWithCrystals(int portId, int price, kSpeedupRecord record);
