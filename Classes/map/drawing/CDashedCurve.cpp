/*
 * Draws a dashed line along a smoothed path and lets it grow or shrink with a progress from 0 to
 * 1. Initialisation smooths the points, lays out the dashes and creates the GL buffers with room
 * for the complete line. After that, update or setProgress changes the progress, and reconstruct
 * rewrites only the dashes whose own progress changed, in memory. The next draw uploads the
 * vertices if they changed and draws the leading part of the index list. That works because dashes
 * are stored in path order and keep their slots.
 */
#include "map/drawing/CDashedCurve.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/Counters.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Vertex.h"

using engine::Color4B;
using engine::Vec2;

namespace {

constexpr unsigned kGroupsPerDash = 5; // the body and four rim strips
constexpr unsigned kVerticesPerDash = kGroupsPerDash * 4;
// Width of the strip around a dash over which its colour fades to nothing, which softens the
// edges.
constexpr float kRim = 0.5f;

// A quadratic curve whose weights add up to 1, so t = 0 gives the start and t = 1 the end. From
// (0, 0) by (10, 0) to (10, 10), t = 0.5 gives (7.5, 2.5).
Vec2 bezier(Vec2 start, Vec2 control, Vec2 end, float t)
{
    const float s = 1 - t;
    return start * (s * s) + control * (2 * s * t) + end * (t * t);
}

} // namespace

// Keeps what lies within distance 1 of the texture origin. The coordinates reconstructDash writes
// reach at most about 0.71, so its dashes are kept whole. Opacity scales all four channels, as
// premultiplied colour requires.
const char* const CDashedCurve::m_sFragmentShaderSource = R"(
#ifdef GL_ES
precision mediump float;
#endif
varying vec4 v_color;
varying vec2 v_texCoord;
uniform float opacity;
void main()
{
    float factor = step(0.0, 1.0 - length(v_texCoord));
    gl_FragColor = v_color * factor * opacity;
}
)";

void CDash::setProgress(float progress)
{
    progress = std::clamp(progress, 0.f, 1.f);
    // An unchanged progress leaves the dash clean, which lets reconstruct visit finished dashes
    // without rewriting their vertices.
    if (progress == progress_) return;
    progress_ = progress;
    dirty_ = true;
}

CDashedCurve* CDashedCurve::createWithConfig(const DashedCurveConfig& config)
{
    return engine::createBy<CDashedCurve>(&CDashedCurve::initWithConfig, config);
}

CDashedCurve::~CDashedCurve()
{
    // A curve whose initialisation failed early has no buffers yet. Deleting them needs the GL
    // context to be current.
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
}

// Turns the corners into arcs: the line runs through the first and last points and is only drawn
// towards those between. Each arc ends halfway to the next point, so neighbouring arcs meet
// without a kink. For (0, 0), (10, 0), (10, 10), (20, 10) the first arc ends at (10, 5) and the
// second at (20, 10).
bool CDashedCurve::generateCurvePoints(const std::vector<Vec2>& points, std::vector<Vec2>& out)
{
    out.clear();
    if (points.size() < 3) return false;
    const size_t last = points.size() - 1;
    out.push_back(points[0]);
    Vec2 start = points[0];
    Vec2 control = points[1];
    for (size_t k = 2; k <= last; ++k) {
        const Vec2 end = k == last ? points[k] : (control + points[k]) * 0.5f;
        float t = 0;
        for (int sample = 0; sample < 3; ++sample, t += 1.f / 3)
            out.push_back(bezier(start, control, end, t));
        out.push_back(end);
        start = end;
        control = points[k];
    }
    // After the loop `control` is the last point, so that point goes in twice. This gives
    // buildDashes a closing piece that holds just the leftover of the line, where it rounds.
    out.push_back(control);
    return true;
}

bool CDashedCurve::initWithConfig(const DashedCurveConfig& config)
{
    if (!Node::init()) return false;
    std::vector<Vec2> smoothed;
    // A fully transparent colour or fewer than three points makes creation fail.
    if (config.color.a == 0 || !generateCurvePoints(config.points, smoothed)) return false;
    if (!createProgram()) return false;

    buildDashes(config, smoothed);
    // Checked before the indices are built, because the cast to 16 bits would wrap. 65536 vertices
    // still fit: 3276 steps of 20 without a border, or 1638 steps of 40 with one.
    if (vertices_.size() > std::numeric_limits<uint16_t>::max() + size_t{1}) {
        engine::log("dashed curve: %zu vertices are more than 16-bit indices reach",
                    vertices_.size());
        return false;
    }
    createBuffers();

    if (duration_ > 0) {
        // Seconds per dash step: 2 seconds over 8 steps give 0.25.
        curveSpeed_ = static_cast<float>(duration_ / static_cast<double>(getDashStepCount()));
    } else {
        // Without a duration there is nothing to animate, so the line is complete from the start.
        progress_ = 1;
        reconstruct();
    }
    scheduleUpdate();
    return true;
}

bool CDashedCurve::createProgram()
{
    program_ = engine::GLProgram::createWithSources(engine::GLProgram::kDefaultVertexShader,
                                                    m_sFragmentShaderSource);
    if (!program_) return false;
    opacityLocation_ = program_->getUniformLocation("opacity");
    setGLProgram(program_);
    return true;
}

// Lays the dash steps along the smoothed line. Whatever is left of a piece after its last whole
// step carries over into the next piece, so the spacing runs on evenly across the joints; the last
// piece rounds to the nearest whole step.
void CDashedCurve::buildDashes(const DashedCurveConfig& config, const std::vector<Vec2>& smoothed)
{
    const float border = std::max(0.f, config.borderWidth);
    // With a border each step consists of two dashes, the border and the body, and so takes 40
    // vertices instead of 20.
    verticesPerStep_ = border > 0 ? 2 * kVerticesPerDash : kVerticesPerDash;
    // A step covers the dash, its border and the soft rim at both ends. Length 10 with border 1
    // gives 13, and a gap of 4 puts the dashes 17 apart.
    const float step = config.length + 2 * (border + kRim);
    const engine::Size body(config.length, config.thickness);
    const engine::Size rim(config.length + 2 * border, config.thickness + 2 * border);

    Vec2 from = smoothed.front();
    Vec2 position = from;
    for (size_t k = 1; k < smoothed.size(); ++k) {
        const Vec2 to = smoothed[k];
        const bool last = k + 1 == smoothed.size();
        const float distance = to.distance(from);
        const Vec2 dir = (to - from).normalized();
        // The cast rounds down: 40 units at 17 apart hold 2 steps and leave 6. On the last piece a
        // leftover of 9 becomes one more step (0.53 + 0.5), while 6 does not.
        const auto count =
            static_cast<unsigned>(distance / (step + config.gap) + (last ? 0.5f : 0.f));
        vertices_.resize(vertices_.size() + size_t{count} * verticesPerStep_);
        position = from;
        for (unsigned n = 0; n < count; ++n) {
            stepPoints_.push_back(position);
            const Vec2 stepEnd = position + dir * step;
            const Vec2 centre = (position + stepEnd) * 0.5f;
            // The border goes in before the body, so it is drawn first and the body covers its
            // middle.
            if (border > 0)
                dashes_.push_back(std::make_unique<CDash>(centre, dir, rim, config.borderColor));
            dashes_.push_back(std::make_unique<CDash>(centre, dir, body, config.color));
            position = stepEnd + dir * config.gap;
        }
        // Starts the next piece at the unused rest, in the example 6 units before the joint.
        from = to - dir * to.distance(position);
        // One closing point after the starts of all steps, so n steps have n + 1 points.
        if (last) stepPoints_.push_back(position);
    }
    for (size_t k = 1; k < stepPoints_.size(); ++k)
        totalLength_ += stepPoints_[k].distance(stepPoints_[k - 1]);
}

void CDashedCurve::createBuffers()
{
    const size_t groups = vertices_.size() / 4;
    indices_.reserve(groups * 6);
    for (size_t g = 0; g < groups; ++g) {
        const auto a = static_cast<uint16_t>(g * 4);
        // Two triangles for each group of four vertices; group 2 gives 8, 9, 10 and 11, 10, 9. The
        // order must match the one in which reconstructDash writes the corners.
        for (uint16_t index : {a, uint16_t(a + 1), uint16_t(a + 2), uint16_t(a + 3),
                               uint16_t(a + 2), uint16_t(a + 1)})
            indices_.push_back(index);
    }
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices_.size() * sizeof(uint16_t)),
                 indices_.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_DYNAMIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

size_t CDashedCurve::getDashStepCount() const
{
    return stepPoints_.empty() ? 0 : stepPoints_.size() - 1;
}

void CDashedCurve::setDuration(double duration)
{
    duration_ = std::max(0.0, duration);
    // Moves the clock so that the progress stays put: halfway through, a new duration of 4 sets
    // the time to 2.
    time_ = static_cast<float>(progress_ * duration_);
    if (const size_t steps = getDashStepCount(); steps > 0)
        curveSpeed_ = static_cast<float>(duration_ / static_cast<double>(steps));
}

void CDashedCurve::setProgress(float progress)
{
    progress = std::clamp(progress, 0.f, 1.f);
    if (progress == progress_) return;
    progress_ = progress;
    // The clock follows, so update carries on from the new place instead of jumping back.
    time_ = static_cast<float>(progress * duration_);
    reconstruct();
}

bool CDashedCurve::isDone() const
{
    // With a duration of 0 this is true in both directions.
    return reversed_ ? time_ <= 0 : time_ >= duration_;
}

void CDashedCurve::update(float dt)
{
    if (static_) return;
    // The sign of the factor is dropped; only reversed_ sets the direction.
    const float advance = dt * std::fabs(speedFactor_);
    time_ = std::clamp(reversed_ ? time_ - advance : time_ + advance, 0.f,
                       static_cast<float>(duration_));
    // Without a duration the time says nothing, so a progress set by hand is kept.
    const float progress = duration_ > 0 ? static_cast<float>(time_ / duration_) : progress_;
    if (progress != progress_) {
        progress_ = progress;
        reconstruct();
    }
}

void CDashedCurve::reconstruct()
{
    const size_t steps = getDashStepCount();
    const size_t perStep = verticesPerStep_ / kVerticesPerDash;
    // With 8 steps and progress 0.3 this is 2.4: two full steps and a third drawn to 0.4.
    const float x = static_cast<float>(steps) * progress_;
    size_t drawn = static_cast<size_t>(x);
    const float fraction = x - static_cast<float>(drawn);

    auto setStep = [&](size_t step, float progress) {
        for (size_t k = 0; k < perStep; ++k) {
            const size_t index = step * perStep + k;
            dashes_[index]->setProgress(progress);
            if (dashes_[index]->isDirty()) reconstructDash(static_cast<unsigned>(index));
        }
    };
    for (size_t step = 0; step < drawn; ++step) setStep(step, 1);
    // The partial step is set first and then counted, so `drawn` includes it from here on. Steps
    // beyond it keep their old vertices, which are simply not drawn.
    if (fraction > 0 && drawn < steps) setStep(drawn++, fraction);

    if (drawn > 0) {
        const Vec2 from = stepPoints_[drawn - 1];
        const Vec2 to = stepPoints_[drawn];
        // The tip moves across the gap too, since the step points lie a dash and a gap apart. At
        // progress 0 the tip and its angle keep their last values.
        extremePoint_ = fraction > 0 ? from.lerp(to, fraction) : to;
        extremeAngle_ = (to - from).angle();
    }
    // Six indices per four vertices: 3 steps without a border make 60 vertices and 90 indices.
    indicesToDraw_ = 6 * (verticesPerStep_ * drawn / 4);
}

void CDashedCurve::reconstructDash(unsigned index)
{
    if (index >= dashes_.size() || size_t{index + 1} * kGroupsPerDash > vertices_.size() / 4)
        return;
    CDash& dash = *dashes_[index];
    if (!dash.isDirty()) return;
    dash.clearDirty();

    const Vec2 centre = dash.getCenter();
    const Vec2 u = dash.getDir();
    const float w = dash.getSize().width;
    const float h = dash.getSize().height;
    const float p = dash.getProgress();
    const Vec2 left(u.y, -u.x);
    const Vec2 right(-u.y, u.x);

    const Vec2 innerStart = centre - u * (w / 2);
    // The dash grows from its start. At width 10 and half progress the body runs from -5 to 0
    // around the centre, and the outer edge from -5.5 to 0.
    const Vec2 innerEnd = innerStart + u * (p * w);
    const Vec2 outerStart = centre - u * (w / 2 + kRim);
    const Vec2 outerEnd = outerStart + u * ((w + 2 * kRim) * p);
    // Corners go round the dash: start left, start right, end right, end left. The rim loop relies
    // on neighbours in this list sharing a side.
    auto corners = [&](Vec2 start, Vec2 end, float half, Vec2 out[4]) {
        out[0] = start + left * half;
        out[1] = start + right * half;
        out[2] = end + right * half;
        out[3] = end + left * half;
    };
    Vec2 inner[4];
    Vec2 outer[4];
    corners(innerStart, innerEnd, h / 2, inner);
    corners(outerStart, outerEnd, h / 2 + kRim, outer);

    const Color4B solid = engine::premultiplied(dash.getColor());
    const Color4B clear{0, 0, 0, 0}; // the dash colour at alpha 0, premultiplied
    Vertex* v = &vertices_[size_t{index} * kVerticesPerDash];
    *v++ = {inner[0].x, inner[0].y, solid, -0.5f, -0.5f};
    *v++ = {inner[3].x, inner[3].y, solid, 0.5f, -0.5f};
    *v++ = {inner[1].x, inner[1].y, solid, -0.5f, 0.5f};
    *v++ = {inner[2].x, inner[2].y, solid, 0.5f, 0.5f};
    // One strip per side, from the solid edge to the clear one; the remainder joins the last
    // corner to the first.
    for (int m = 1; m <= 4; ++m) {
        const Vec2 a = inner[m - 1], b = inner[m % 4], oa = outer[m - 1], ob = outer[m % 4];
        *v++ = {a.x, a.y, solid, 0, 0};
        *v++ = {b.x, b.y, solid, 0, 0};
        *v++ = {oa.x, oa.y, clear, 0, 0};
        *v++ = {ob.x, ob.y, clear, 0, 0};
    }
    bufferDirty_ = true;
}

float CDashedCurve::getProgressAtPos(const Vec2& point) const
{
    if (stepPoints_.empty() || totalLength_ <= 0) return 0;
    float sum = 0;
    for (size_t k = 1; k < stepPoints_.size(); ++k) {
        const float piece = stepPoints_[k].distance(stepPoints_[k - 1]);
        const float along = point.distance(stepPoints_[k - 1]);
        // Takes the first piece at least as long as the distance from its start to the point, so
        // the point should lie on the line. With three pieces of 17, a point 5 into the second
        // gives 22 / 51, about 0.43. A point beyond all pieces gives 1.
        if (piece >= along) return (sum + along) / totalLength_;
        sum += piece;
    }
    return 1;
}

void CDashedCurve::draw(engine::Renderer& renderer, const glm::mat4& transform, uint32_t)
{
    if (vertices_.empty() || indicesToDraw_ == 0) return;
    renderer.drawCustom([&](const glm::mat4& projection) {
        // The colours are already multiplied by their alpha, so the source is added unscaled.
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        program_->use();
        program_->setUniform("u_mvpMatrix", projection * transform);
        glUniform1f(opacityLocation_, getDisplayedOpacity() / 255.f);

        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
        // Uploading here means that several progress changes between two draws cost one upload.
        if (bufferDirty_) {
            bufferDirty_ = false;
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vertex)),
                         vertices_.data(), GL_DYNAMIC_DRAW);
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
        using engine::GLProgram;
        for (GLuint slot : {GLProgram::kAttributePosition, GLProgram::kAttributeColor,
                            GLProgram::kAttributeTexCoord})
            glEnableVertexAttribArray(slot);
        glVertexAttribPointer(GLProgram::kAttributePosition, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offsetof(Vertex, x)));
        // The bytes are normalised, so 255 reaches the shader as 1.0. With a buffer bound, the
        // pointer argument is an offset into it.
        glVertexAttribPointer(GLProgram::kAttributeColor, 4, GL_UNSIGNED_BYTE, GL_TRUE,
                              sizeof(Vertex),
                              reinterpret_cast<const void*>(offsetof(Vertex, color)));
        glVertexAttribPointer(GLProgram::kAttributeTexCoord, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offsetof(Vertex, u)));
        glDrawElements(GL_TRIANGLES, GLsizei(indicesToDraw_), GL_UNSIGNED_SHORT, nullptr);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        ++engine::Counters::shared().drawCalls;
    });
}
