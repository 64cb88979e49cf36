#pragma once

#include <vector>

class CMapGridCell;
class CMapObjectStatic;

// Decorations, benches, lanterns, roads and fences are laid one after another: once one is built,
// the next copy of the same kind is offered on a free neighbouring cell.

// The land cells around the object's cell that are not locked and either empty or hold an object
// placing clears away.
std::vector<CMapGridCell*> nextCopyCells(const CMapObjectStatic& built);

// Counts the built decoration (and the planted one when `plantDecor`) and offers the next copy.
void offerNextCopy(const CMapObjectStatic& built, bool plantDecor);
