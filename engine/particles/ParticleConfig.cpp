/*
 * Fills a ParticleConfig from a property list's dictionary. parse first reads the particle count
 * and gives up if there is none, then takes the numeric fields through number, which puts a
 * fallback in place of what is missing, so a sparse file still loads. The texture entries come
 * last and are stored as text, not decoded here.
 */
#include "engine/particles/ParticleConfig.h"

namespace engine {

namespace {

// A missing key and a value that is not a string both give the fallback.
float number(const ValueMap& map, const char* key, float fallback = 0)
{
    const Value* value = map.find(key);
    return value && value->isString() ? value->asFloat() : fallback;
}

// Appends the channel names to the prefix, as in startColorRed. A missing channel is 0, not
// Color4F's default of 1, so a colour without alpha is fully transparent.
Color4F color(const ValueMap& map, const std::string& prefix)
{
    return {number(map, (prefix + "Red").c_str()), number(map, (prefix + "Green").c_str()),
            number(map, (prefix + "Blue").c_str()), number(map, (prefix + "Alpha").c_str())};
}

} // namespace

bool ParticleConfig::parse(const ValueMap& d)
{
    maxParticles = static_cast<int>(number(d, "maxParticles"));
    // Leaves before the other fields are touched; only maxParticles has changed by then.
    if (maxParticles <= 0) return false;
    duration = number(d, "duration", kDurationForever);
    angle = number(d, "angle");
    angleVariance = number(d, "angleVariance");
    life = number(d, "particleLifespan");
    lifeVariance = number(d, "particleLifespanVariance");
    emissionRate = number(d, "emissionRate");
    // Needs life read first. 500 particles living 2 seconds give 250 a second, which keeps the
    // effect at its full count; a life of 0 skips the division.
    if (emissionRate <= 0 && life > 0) emissionRate = maxParticles / life;

    startColor = color(d, "startColor");
    startColorVariance = color(d, "startColorVariance");
    endColor = color(d, "finishColor");
    endColorVariance = color(d, "finishColorVariance");
    startSize = number(d, "startParticleSize");
    startSizeVariance = number(d, "startParticleSizeVariance");
    // A missing end size means 0, shrinking to nothing; keeping the start size takes an explicit
    // -1 in the file.
    endSize = number(d, "finishParticleSize");
    endSizeVariance = number(d, "finishParticleSizeVariance");
    startSpin = number(d, "rotationStart");
    startSpinVariance = number(d, "rotationStartVariance");
    endSpin = number(d, "rotationEnd");
    endSpinVariance = number(d, "rotationEndVariance");
    sourcePosition = {number(d, "sourcePositionx"), number(d, "sourcePositiony")};
    positionVariance = {number(d, "sourcePositionVariancex"), number(d, "sourcePositionVariancey")};
    blend = {static_cast<uint32_t>(number(d, "blendFuncSource", 1)),
             static_cast<uint32_t>(number(d, "blendFuncDestination", 0x0303))};

    // Anything but 1 falls back to gravity. The values of both modes are read either way.
    mode = static_cast<int>(number(d, "emitterType")) == 1 ? EmitterMode::kRadius
                                                           : EmitterMode::kGravity;
    gravity = {number(d, "gravityx"), number(d, "gravityy")};
    speed = number(d, "speed");
    speedVariance = number(d, "speedVariance");
    radialAcceleration = number(d, "radialAcceleration");
    // The variance keys shorten the word to Accel while the base keys spell it out; they must
    // match the file's spelling.
    radialAccelerationVariance = number(d, "radialAccelVariance");
    tangentialAcceleration = number(d, "tangentialAcceleration");
    tangentialAccelerationVariance = number(d, "tangentialAccelVariance");
    rotationIsDirection = number(d, "rotationIsDir") != 0;
    // Particles start at the file's maxRadius and end at its minRadius.
    startRadius = number(d, "maxRadius");
    startRadiusVariance = number(d, "maxRadiusVariance");
    endRadius = number(d, "minRadius");
    endRadiusVariance = number(d, "minRadiusVariance");
    rotatePerSecond = number(d, "rotatePerSecond");
    rotatePerSecondVariance = number(d, "rotatePerSecondVariance");

    // Unlike the numbers, an absent texture key leaves the field's earlier value in place.
    if (const Value* file = d.find("textureFileName")) textureFileName = file->asString();
    if (const Value* data = d.find("textureImageData")) textureImageData = data->asString();
    return true;
}

} // namespace engine
