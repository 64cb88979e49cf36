#pragma once

// Paying in crystals, the way every popup and window that sells for crystals does it.

// Takes the price from the player's crystals; false, with nothing taken, when they fall short.
bool payCrystals(int price);
// Gives way to the bank when crystals fall short: the window on screen closes and the bank opens.
void closeWindowAndOpenBank();
