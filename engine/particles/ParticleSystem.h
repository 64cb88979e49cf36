#pragma once

#include <random>
#include <string>
#include <vector>

#include "engine/particles/ParticleConfig.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Vertex.h"
#include "engine/scene/Node.h"
#include "engine/sprite/SpriteFrame.h"

namespace engine {

// Where live particles belong once emitted. Free particles stay where they were born in the
// world when the emitter moves; relative ones follow the emitter's parent; grouped ones move with
// the emitter itself.
enum class ParticlePositionType { kFree, kRelative, kGrouped };

// A particle effect: emits particles at a rate for a duration (-1: for ever), moves, colours,
// sizes and spins each of them over its life, and draws each as a textured quad in one batch.
// It runs while it is in a running scene; resetSystem() starts it afresh and stopSystem() stops
// emitting while the live particles run out. With auto-remove set, an effect that has stopped
// and has no particles left removes itself from its parent.
//
// Each effect draws its random numbers from its own generator, so that effects neither disturb
// nor depend on the game's random source; setRandomSeed makes a run repeatable.
class ParticleSystem : public Node
{
public:
    // From a particle property list; null (with one log line) when it is missing or malformed or
    // has no picture.
    static ParticleSystem* create(const std::string& plistFile);
    static ParticleSystem* createWithConfig(const ParticleConfig& config, Texture2D* texture);

    using Node::init;
    bool initWithFile(const std::string& plistFile);
    bool initWithConfig(const ParticleConfig& config, Texture2D* texture);

    void resetSystem();
    void stopSystem();
    bool isActive() const { return active_; }
    bool isFull() const { return particles_.size() >= static_cast<size_t>(config_.maxParticles); }
    size_t getParticleCount() const { return particles_.size(); }
    int getTotalParticles() const { return config_.maxParticles; }

    void setPositionType(ParticlePositionType type) { positionType_ = type; }
    ParticlePositionType getPositionType() const { return positionType_; }
    void setAutoRemoveOnFinish(bool remove) { autoRemoveOnFinish_ = remove; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }
    void setDuration(float seconds) { config_.duration = seconds; }
    float getDuration() const { return config_.duration; }
    void setEmissionRate(float perSecond) { config_.emissionRate = perSecond; }
    float getEmissionRate() const { return config_.emissionRate; }
    void setSourcePosition(const Vec2& position) { config_.sourcePosition = position; }
    void setPosVar(const Vec2& variance) { config_.positionVariance = variance; }
    // Every other setting of the effect, to read or change before or while it runs.
    ParticleConfig& config() { return config_; }
    const ParticleConfig& config() const { return config_; }

    // The whole texture.
    void setTexture(Texture2D* texture);
    // Only the frame's rectangle of its texture (a picture packed into a shared sheet).
    void setSpriteFrame(const SpriteFrame* frame);
    Texture2D* getTexture() const { return texture_.get(); }
    void setBlendFunc(const BlendFunc& blend) { config_.blend = blend; }
    const BlendFunc& getBlendFunc() const { return config_.blend; }
    void setRandomSeed(uint32_t seed) { random_.seed(seed); }

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const glm::mat4& transform, uint32_t flags) override;

protected:
    ParticleSystem() = default;
    ~ParticleSystem() override = default;

private:
    struct Particle
    {
        Vec2 position; // from the emitter, in the space of the position type
        Vec2 startPosition;
        Color4F color;
        Color4F deltaColor;
        float size = 0;
        float deltaSize = 0;
        float rotation = 0;
        float deltaRotation = 0;
        float timeToLive = 0;
        // Gravity mode.
        Vec2 direction;
        float radialAcceleration = 0;
        float tangentialAcceleration = 0;
        // Radius mode.
        float angle = 0;
        float radius = 0;
        float deltaRadius = 0;
        float degreesPerSecond = 0;
    };

    // Uniform in -1..1.
    float spread();
    void emit();
    void move(Particle& particle, float dt) const;
    // The point that the position type measures particles from, now.
    Vec2 referencePosition() const;
    void buildQuads();

    ParticleConfig config_;
    Ref<Texture2D> texture_;
    Rect texCoords_{0, 0, 1, 1}; // the part of the texture a particle shows
    ParticlePositionType positionType_ = ParticlePositionType::kFree;
    bool autoRemoveOnFinish_ = false;
    bool active_ = true;
    float elapsed_ = 0;
    float emitCounter_ = 0;
    std::vector<Particle> particles_;
    std::minstd_rand random_{20250101u};
    std::vector<V3F_C4B_T2F> vertices_;
    std::vector<uint16_t> indices_;

    template <class T, class... Args>
    friend T* createWith(Args&&...);
    template <class T, class Init, class... Args>
    friend T* createBy(Init, Args&&...);
};

// The name the game's effects are created by: the quad-drawing particle system.
using ParticleSystemQuad = ParticleSystem;

} // namespace engine
