/*
 * Keeps one shared program per key and builds the stock ones when get() first misses them. The map
 * holds a reference to each program, so remove() and clear() give up only the cache's share. Since
 * get() searches the map before the stock keys, a program added under a stock key takes its place
 * until removed.
 */
#include "engine/render/GLProgramCache.h"

namespace engine {

namespace {

const char* const kTextureColorFragment = R"(
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main()
{
    gl_FragColor = v_color * texture2D(u_texture, v_texCoord);
}
)";

const char* const kColorFragment = R"(
varying lowp vec4 v_color;
void main()
{
    gl_FragColor = v_color;
}
)";

// The test reads the texture's alpha before the vertex colour is applied, so fading a node does
// not change its cut-out. With a threshold of 0.5, a texel of alpha 0.5 is discarded.
const char* const kAlphaTestFragment = R"(
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform float u_alphaThreshold;
void main()
{
    vec4 color = texture2D(u_texture, v_texCoord);
    if (color.a <= u_alphaThreshold) discard;
    gl_FragColor = v_color * color;
}
)";

} // namespace

GLProgramCache& GLProgramCache::shared()
{
    static GLProgramCache cache;
    return cache;
}

GLProgram* GLProgramCache::get(std::string_view key)
{
    auto found = programs_.find(key);
    if (found != programs_.end()) return found->second.get();
    return buildDefault(key);
}

GLProgram* GLProgramCache::buildDefault(std::string_view key)
{
    const char* fragment = nullptr;
    if (key == kTextureColor)
        fragment = kTextureColorFragment;
    else if (key == kColor)
        fragment = kColorFragment;
    else if (key == kAlphaTest)
        fragment = kAlphaTestFragment;
    else
        return nullptr;
    GLProgram* program = GLProgram::createWithSources(GLProgram::kDefaultVertexShader, fragment);
    // A failed build is not stored, so the next get() of that key compiles again.
    if (program) programs_.emplace(std::string(key), program);
    return program;
}

void GLProgramCache::add(GLProgram* program, const std::string& key)
{
    if (!program) {
        remove(key);
        return;
    }
    programs_[key] = program;
}

void GLProgramCache::remove(const std::string& key)
{
    programs_.erase(key);
}

void GLProgramCache::clear()
{
    programs_.clear();
}

} // namespace engine
