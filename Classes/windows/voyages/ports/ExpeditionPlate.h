#pragma once

#include "engine/scene/Node.h"

class CWorldMapPort;

// The plate that presents one port of the chart in the voyage lists: the port's picture and name
// at the left, the ship kind it asks for at the right, and between them on red cloth the port's
// reputation, the voyage's duration and what one ship costs and brings. A locked port is drawn grey
// with its level on a ribbon. Null when the picture frame's art is missing.
engine::Node* createExpeditionPlate(const engine::Size& size, const CWorldMapPort& port);

// The picture frame's height, which sets the height of a window of such plates; 0 without it.
float expeditionPlateHeight();
