#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/base/Object.h"
#include "engine/render/GLProgram.h"

namespace engine {

// Shader programs shared by key. The engine's own programs are built on first use:
//   kTextureColor   texture times vertex colour: sprites, labels, everything textured
//   kColor          vertex colour only: colour layers, primitives
//   kAlphaTest      texture colour, discarding fragments whose alpha is not above
//                   u_alphaThreshold: the stencil of a clipping node
// A game program is added under a key of its own and found again with get().
class GLProgramCache
{
public:
    static constexpr const char* kTextureColor = "engine.textureColor";
    static constexpr const char* kColor = "engine.color";
    static constexpr const char* kAlphaTest = "engine.alphaTest";

    static GLProgramCache& shared();

    // Null when no program has that key (and the key is none of the engine's own).
    GLProgram* get(std::string_view key);
    // Replaces any program of that key; null removes it.
    void add(GLProgram* program, const std::string& key);
    void remove(const std::string& key);
    // Drops every program; the engine's own come back on their next use.
    void clear();

private:
    GLProgramCache() = default;
    GLProgram* buildDefault(std::string_view key);

    std::map<std::string, Ref<GLProgram>, std::less<>> programs_;
};

} // namespace engine
