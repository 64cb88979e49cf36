/*
 * Builds particle effects from a property list or a ready configuration, simulates them on the CPU
 * and turns them into one batch of textured quads. Initialising settles the picture, copies the
 * configuration and schedules updates. From then on update() emits, ages, moves and drops
 * particles, and draw() builds vertices from those still alive. A particle's position is kept
 * relative to the emitter; the reference point noted at its birth is compared with the current one
 * at drawing, which makes the position types differ.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/Codec.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/SpriteFrameCache.h"

namespace engine {

namespace {

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180;
constexpr uint32_t kGlSrcAlpha = 0x0302;
constexpr uint32_t kGlOne = 1;
// 16-bit indices over four corners each: the most one batch can draw.
constexpr int kMaxParticles = 65536 / 4;

std::string folderOf(const std::string& path)
{
    // The slash stays in the result so that a file name can be appended directly: "fx/fire.plist"
    // gives "fx/", and a bare name gives an empty prefix.
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The effect's picture when it is packed into a shared sheet.
SpriteFrame* packedPicture(const ParticleConfig& config, const std::string& plistFile)
{
    if (config.textureFileName.empty()) return nullptr;
    SpriteFrameCache& frames = SpriteFrameCache::shared();
    // The name beside the property list is tried first, so it wins over the same bare name
    // elsewhere.
    for (const std::string& name :
         {folderOf(plistFile) + config.textureFileName, config.textureFileName}) {
        if (SpriteFrame* frame = frames.getPackedPictureFrame(name)) return frame;
    }
    return nullptr;
}

// The effect's picture: the named file beside the property list or on the search paths, else
// the picture embedded in the list (base64, usually gzipped).
Texture2D* loadTexture(const ParticleConfig& config, const std::string& plistFile)
{
    FileUtils& files = FileUtils::shared();
    if (!config.textureFileName.empty()) {
        for (const std::string& name :
             {folderOf(plistFile) + config.textureFileName, config.textureFileName}) {
            // The first name that exists decides the outcome: whatever addImage returns is final,
            // and the embedded picture is not tried after it.
            if (files.isFileExist(name)) return TextureCache::shared().addImage(name);
        }
    }
    if (config.textureImageData.empty()) return nullptr;
    // An embedded picture has no path of its own, so its cache key joins the list's path and the
    // texture name, as in "fx/fire.plist#fire.png". Two lists that embed different pictures under
    // one name therefore stay apart, and a repeated load skips the decoding.
    std::string key = plistFile + "#" + config.textureFileName;
    if (Texture2D* cached = TextureCache::shared().getTextureForKey(key)) return cached;
    std::string bytes, inflated;
    if (!base64Decode(config.textureImageData, bytes)) return nullptr;
    // When inflating fails, the decoded bytes are taken to be the picture itself. Both choices are
    // existing strings, so the reference copies nothing.
    const std::string& picture = inflate(bytes, inflated) ? inflated : bytes;
    Image image;
    if (!image.initWithImageData(reinterpret_cast<const uint8_t*>(picture.data()),
                                 picture.size())) {
        return nullptr;
    }
    return TextureCache::shared().addImage(image, key);
}

Color4F clampColor(Color4F c)
{
    return {std::clamp(c.r, 0.f, 1.f), std::clamp(c.g, 0.f, 1.f), std::clamp(c.b, 0.f, 1.f),
            std::clamp(c.a, 0.f, 1.f)};
}

} // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile)
{
    return createBy<ParticleSystem>(&ParticleSystem::initWithFile, plistFile);
}

ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config, Texture2D* texture)
{
    return createBy<ParticleSystem>(&ParticleSystem::initWithConfig, config, texture);
}

bool ParticleSystem::initWithFile(const std::string& plistFile)
{
    ValueMap dictionary = FileUtils::shared().getValueMapFromFile(plistFile);
    ParticleConfig config;
    if (!config.parse(dictionary)) {
        log("particle file \"%s\" is missing or holds no particles", plistFile.c_str());
        return false;
    }
    // A packed frame takes precedence over a loose file and over embedded data.
    if (SpriteFrame* packed = packedPicture(config, plistFile)) {
        // The configuration must be set up before the frame: initWithConfig goes through
        // setTexture, which selects the whole texture and would undo the frame's rectangle.
        if (!initWithConfig(config, packed->getTexture())) return false;
        setSpriteFrame(packed);
        return true;
    }
    Texture2D* texture = loadTexture(config, plistFile);
    if (!texture) {
        log("particle file \"%s\" has no readable picture", plistFile.c_str());
        return false;
    }
    return initWithConfig(config, texture);
}

bool ParticleSystem::initWithConfig(const ParticleConfig& config, Texture2D* texture)
{
    if (config.maxParticles <= 0 || !Node::init()) return false;
    config_ = config;
    // At the cap of 16384 particles the batch has 65536 corners, numbered 0 to 65535, which just
    // fits a 16-bit index.
    config_.maxParticles = std::min(config_.maxParticles, kMaxParticles);
    particles_.reserve(static_cast<size_t>(config_.maxParticles));
    // This must follow the copy of the configuration, because setTexture may change the blend
    // source stored in it.
    setTexture(texture);
    scheduleUpdate();
    return true;
}

void ParticleSystem::setSpriteFrame(const SpriteFrame* frame)
{
    // A null frame, or one without a texture, leaves the current picture as it is.
    if (!frame || !frame->getTexture()) return;
    // Comes before the rectangle is stored, since setTexture resets the coordinates to the whole
    // texture.
    setTexture(frame->getTexture());
    const Rect& r = frame->getRectInPixels();
    const float w = static_cast<float>(texture_->getPixelsWide());
    const float h = static_cast<float>(texture_->getPixelsHigh());
    // Pixels divided by pixels give fractions of the texture: a frame at x 256, 128 wide, in a
    // sheet 1024 wide becomes origin 0.25 and width 0.125.
    texCoords_ = {r.origin.x / w, r.origin.y / h, r.size.width / w, r.size.height / h};
}

void ParticleSystem::setTexture(Texture2D* texture)
{
    texture_ = texture;
    texCoords_ = {0, 0, 1, 1};
    // Vertex colours are premultiplied, so a source factor of alpha would apply it twice.
    if (texture && texture->hasPremultipliedAlpha() && config_.blend.src == kGlSrcAlpha) {
        // The change goes into the effect's own configuration, so getBlendFunc reports it. A blend
        // set later through setBlendFunc is used as given.
        config_.blend.src = kGlOne;
    }
}

void ParticleSystem::onEnter()
{
    Node::onEnter();
    // An effect that removed itself on finishing has unscheduled its update, so entering a scene
    // has to schedule it again.
    scheduleUpdate();
}

// Live particles vanish at once. The random generator is not reseeded, so the next run continues
// its sequence instead of repeating the last one.
void ParticleSystem::resetSystem()
{
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
}

// Live particles are kept; update() goes on ageing them although it no longer emits.
void ParticleSystem::stopSystem()
{
    active_ = false;
    elapsed_ = config_.duration;
    emitCounter_ = 0;
}

// Each call advances the effect's generator, so the number and order of calls in emit() are part
// of what a seed reproduces. Adding or reordering a call changes the particles that follow.
float ParticleSystem::spread()
{
    return std::uniform_real_distribution<float>(-1.f, 1.f)(random_);
}

// Free particles are measured from the emitter's origin in the world, relative ones from its
// position in its parent. Grouped ones need no reference, so they get zero.
Vec2 ParticleSystem::referencePosition() const
{
    switch (positionType_) {
    case ParticlePositionType::kFree:
        return convertToWorldSpace(Vec2::ZERO);
    case ParticlePositionType::kRelative:
        return getPosition();
    case ParticlePositionType::kGrouped:
        break;
    }
    return Vec2::ZERO;
}

void ParticleSystem::emit()
{
    const ParticleConfig& c = config_;
    Particle p;
    // A life of 2 with variance 0.5 gives 1.5 to 2.5 seconds. A negative result becomes zero, and
    // such a particle is dropped by the same update that emitted it.
    p.timeToLive = std::max(0.f, c.life + c.lifeVariance * spread());
    p.position =
        c.sourcePosition + Vec2{c.positionVariance.x * spread(), c.positionVariance.y * spread()};
    // The reference point is stored beside the position and not added to it; buildQuads needs the
    // two separately.
    p.startPosition = referencePosition();

    Color4F start = clampColor({c.startColor.r + c.startColorVariance.r * spread(),
                                c.startColor.g + c.startColorVariance.g * spread(),
                                c.startColor.b + c.startColorVariance.b * spread(),
                                c.startColor.a + c.startColorVariance.a * spread()});
    Color4F end = clampColor({c.endColor.r + c.endColorVariance.r * spread(),
                              c.endColor.g + c.endColorVariance.g * spread(),
                              c.endColor.b + c.endColorVariance.b * spread(),
                              c.endColor.a + c.endColorVariance.a * spread()});
    // The floor keeps the divisions below finite when the life is zero.
    float life = std::max(p.timeToLive, 1e-6f);
    p.color = start;
    // Rates are per second: red going from 1 to 0 over a life of 2 changes by -0.5 a second.
    p.deltaColor = {(end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life,
                    (end.a - start.a) / life};

    p.size = std::max(0.f, c.startSize + c.startSizeVariance * spread());
    // With the marker value deltaSize keeps its default of zero, so the size stays constant, and
    // no random number is drawn for an end size.
    if (c.endSize != ParticleConfig::kEndSizeEqualsStart) {
        float endSize = std::max(0.f, c.endSize + c.endSizeVariance * spread());
        p.deltaSize = (endSize - p.size) / life;
    }
    p.rotation = c.startSpin + c.startSpinVariance * spread();
    p.deltaRotation = (c.endSpin + c.endSpinVariance * spread() - p.rotation) / life;

    float angle = (c.angle + c.angleVariance * spread()) * kRadiansPerDegree;
    if (c.mode == EmitterMode::kGravity) {
        float speed = c.speed + c.speedVariance * spread();
        p.direction = Vec2{std::cos(angle), std::sin(angle)} * speed;
        p.radialAcceleration = c.radialAcceleration + c.radialAccelerationVariance * spread();
        p.tangentialAcceleration =
            c.tangentialAcceleration + c.tangentialAccelerationVariance * spread();
        // A direction of 90 degrees gives a rotation of -90, which buildQuads negates again, so
        // the quad's x axis points along the direction of birth. Later bends in the path do not
        // update it.
        if (c.rotationIsDirection) p.rotation = -p.direction.angle() / kRadiansPerDegree;
    } else {
        p.radius = c.startRadius + c.startRadiusVariance * spread();
        float endRadius = c.endRadius + c.endRadiusVariance * spread();
        p.deltaRadius = (endRadius - p.radius) / life;
        p.angle = angle;
        // Despite the field's name the value is stored in radians per second, since move() adds it
        // to an angle in radians.
        p.degreesPerSecond =
            (c.rotatePerSecond + c.rotatePerSecondVariance * spread()) * kRadiansPerDegree;
    }
    particles_.push_back(p);
}

void ParticleSystem::move(Particle& p, float dt) const
{
    if (config_.mode == EmitterMode::kGravity) {
        // A particle at the emitter has no outward direction; it is pushed by gravity alone.
        Vec2 radial = p.position.normalized();
        // The outward direction turned a quarter counterclockwise: (1, 0) becomes (0, 1).
        Vec2 tangential = Vec2{-radial.y, radial.x} * p.tangentialAcceleration;
        Vec2 acceleration = radial * p.radialAcceleration + tangential + config_.gravity;
        // Velocity changes first and the position then uses the new velocity. With speed 100,
        // acceleration -50 and a step of 0.1, the speed becomes 95 and the particle moves 9.5.
        p.direction += acceleration * dt;
        p.position += p.direction * dt;
    } else {
        p.angle += p.degreesPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        // The position is computed afresh from angle and radius, replacing the one chosen in
        // emit(). Both signs are negative, so angle 0 with radius 50 lies at (-50, 0), left of the
        // emitter.
        p.position = Vec2{-std::cos(p.angle), -std::sin(p.angle)} * p.radius;
    }
    p.color = {p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt,
               p.color.b + p.deltaColor.b * dt, p.color.a + p.deltaColor.a * dt};
    p.size = std::max(0.f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

void ParticleSystem::update(float dt)
{
    if (dt < 0) return;
    // The test on the rate also protects the division below. While the rate is zero the elapsed
    // time stands still too, so the duration does not run out.
    if (active_ && config_.emissionRate > 0) {
        const float interval = 1 / config_.emissionRate;
        // A full system saves up no time; otherwise a burst would follow as soon as particles
        // died.
        if (!isFull()) emitCounter_ += dt;
        // At 10 particles a second the interval is 0.1: a counter of 0.25 emits two and carries
        // 0.05 over to the next frame.
        while (!isFull() && emitCounter_ > interval) {
            emit();
            emitCounter_ -= interval;
        }
        elapsed_ += dt;
        // Checked after emitting, so the frame that passes the duration still emits its share.
        if (config_.duration != ParticleConfig::kDurationForever && config_.duration < elapsed_) {
            stopSystem();
        }
    }

    // Particles born in this update are aged and moved by the whole step as well. The index
    // advances only past survivors, because a removal puts the last particle, not yet looked at,
    // into the current slot.
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive > 0) {
            move(p, dt);
            ++i;
        } else {
            particles_[i] = particles_.back(); // order does not matter: one batch, one blend
            particles_.pop_back();
        }
    }

    if (!active_ && particles_.empty() && autoRemoveOnFinish_ && getParent()) {
        unscheduleUpdate();
        // Must stay the last step: leaving the parent can release the last reference to this
        // effect, after which no member may be touched.
        removeFromParent(true);
    }
}

void ParticleSystem::buildQuads()
{
    // Clearing keeps the capacity, so the buffers are reused from frame to frame.
    vertices_.clear();
    indices_.clear();
    const Vec2 now = referencePosition();
    const Color3B& tint = getDisplayedColor();
    const float opacity = getDisplayedOpacity() / 255.f;
    for (const Particle& p : particles_) {
        // Free and relative particles stay where they were emitted while the emitter moves on.
        Vec2 center = p.position;
        if (positionType_ != ParticlePositionType::kGrouped) {
            // Takes back the emitter's movement since birth. A particle at x 5, born with the
            // reference at 100, is drawn at -25 once the reference is 130, which is still 105 in
            // all.
            center = p.position - (now - p.startPosition);
        }
        float a = std::clamp(p.color.a, 0.f, 1.f) * opacity;
        auto channel = [a](float value, uint8_t t) {
            // Alpha is multiplied into the colour here: a value of 0.5 with alpha 0.5 and a full
            // tint of 255 gives 63.75, stored as 64.
            return static_cast<uint8_t>(std::lround(std::clamp(value, 0.f, 1.f) * a * t));
        };
        Color4B color{channel(p.color.r, tint.r), channel(p.color.g, tint.g),
                      channel(p.color.b, tint.b), static_cast<uint8_t>(std::lround(a * 255))};
        float half = p.size / 2;
        float radians = -p.rotation * kRadiansPerDegree; // spins clockwise like nodes
        float cs = std::cos(radians), sn = std::sin(radians);
        auto corner = [&](float x, float y, float u, float v) {
            return V3F_C4B_T2F{
                center.x + x * cs - y * sn, center.y + x * sn + y * cs, 0, color, u, v};
        };
        // Read before the four corners are added, so it is the index of this quad's first one.
        // With 16384 particles the last quad starts at 65532.
        auto first = static_cast<uint16_t>(vertices_.size());
        const float u0 = texCoords_.getMinX(), u1 = texCoords_.getMaxX();
        const float v0 = texCoords_.getMinY(), v1 = texCoords_.getMaxY();
        // The lower corners take the larger v, because v grows downwards in the picture.
        vertices_.push_back(corner(-half, -half, u0, v1));
        vertices_.push_back(corner(half, -half, u1, v1));
        vertices_.push_back(corner(-half, half, u0, v0));
        vertices_.push_back(corner(half, half, u1, v0));
        // Two triangles sharing the diagonal between corners 1 and 2, both wound counterclockwise.
        for (int k : {0, 1, 2, 2, 1, 3}) indices_.push_back(static_cast<uint16_t>(first + k));
    }
}

void ParticleSystem::draw(Renderer& renderer, const glm::mat4& transform, uint32_t flags)
{
    (void)flags;
    // A missing texture is no error here; the effect keeps simulating but draws nothing.
    if (particles_.empty() || !texture_) return;
    buildQuads();
    RenderState state;
    state.texture = texture_->getName();
    state.program = getGLProgram(); // null: the renderer's textured program
    state.blend = config_.blend;
    renderer.drawTriangles(vertices_.data(), vertices_.size(), indices_.data(), indices_.size(),
                           transform, state);
}

} // namespace engine
