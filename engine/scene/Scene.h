#pragma once

#include "engine/scene/Node.h"

namespace engine {

// The root of what the director shows: window-sized, centred anchor, placed by its lower-left
// corner.
class Scene : public Node
{
public:
    static Scene* create();
    bool init() override;
};

} // namespace engine
