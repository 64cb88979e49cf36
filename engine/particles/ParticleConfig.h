#pragma once

#include <string>

#include "engine/base/Value.h"
#include "engine/math/Geometry.h"

namespace engine {

// How an emitter moves its particles: pushed by gravity and accelerations, or circling the
// emitter between two radii.
enum class EmitterMode { kGravity = 0, kRadius = 1 };

// A particle effect as the common particle designer's property list describes it. Angles in
// degrees, times in seconds, lengths in points, colours 0..1. Each value has a variance: a
// particle takes value + variance * r with r uniform in -1..1.
struct ParticleConfig
{
    // The end size that means "keep the start size".
    static constexpr float kEndSizeEqualsStart = -1;
    // The duration that means "emit for ever".
    static constexpr float kDurationForever = -1;

    int maxParticles = 0;
    float duration = kDurationForever;
    float emissionRate = 0; // particles a second; maxParticles / lifespan when the file gives none
    float angle = 0, angleVariance = 0;
    float life = 0, lifeVariance = 0;
    Color4F startColor, startColorVariance{0, 0, 0, 0};
    Color4F endColor, endColorVariance{0, 0, 0, 0};
    float startSize = 0, startSizeVariance = 0;
    float endSize = 0, endSizeVariance = 0;
    float startSpin = 0, startSpinVariance = 0;
    float endSpin = 0, endSpinVariance = 0;
    Vec2 sourcePosition;
    Vec2 positionVariance;
    BlendFunc blend = BlendFunc::ALPHA_PREMULTIPLIED;

    EmitterMode mode = EmitterMode::kGravity;
    // Gravity mode.
    Vec2 gravity;
    float speed = 0, speedVariance = 0;
    float radialAcceleration = 0, radialAccelerationVariance = 0;
    float tangentialAcceleration = 0, tangentialAccelerationVariance = 0;
    bool rotationIsDirection = false;
    // Radius mode.
    float startRadius = 0, startRadiusVariance = 0;
    float endRadius = 0, endRadiusVariance = 0;
    float rotatePerSecond = 0, rotatePerSecondVariance = 0;

    // The picture: a file next to the property list, else the embedded base64 of a gzipped
    // picture.
    std::string textureFileName;
    std::string textureImageData;

    // Reads the property list's dictionary; false when it holds no particles at all.
    bool parse(const ValueMap& dictionary);
};

} // namespace engine
