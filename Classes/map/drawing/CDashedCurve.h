#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Object.h"
#include "engine/render/GLProgram.h"
#include "engine/scene/Node.h"

// How a dashed curve looks and where it runs.
struct DashedCurveConfig
{
    engine::Color4B color;            // an alpha of 0 is refused
    float thickness = 0;              // across the line
    float length = 0;                 // of one dash, along the line
    float gap = 0;                    // between two dashes
    engine::Color4B borderColor;      // of the dash drawn under each dash
    float borderWidth = 0;            // on every side; 0 (or less) draws no border
    std::vector<engine::Vec2> points; // control points, at least 3
};

// One dash: a rectangle along the line that may be drawn only in part, from its start.
class CDash
{
public:
    CDash(engine::Vec2 center, engine::Vec2 dir, engine::Size size, engine::Color4B color)
        : center_(center),
          dir_(dir),
          size_(size),
          color_(color)
    {}

    engine::Vec2 getCenter() const { return center_; }
    engine::Vec2 getDir() const { return dir_; }
    engine::Size getSize() const { return size_; }
    engine::Color4B getColor() const { return color_; }
    float getProgress() const { return progress_; }
    bool isDirty() const { return dirty_; }
    void clearDirty() { dirty_ = false; }
    // Clamped to 0..1; a change marks the dash for rebuilding.
    void setProgress(float progress);

private:
    engine::Vec2 center_;
    engine::Vec2 dir_;
    engine::Size size_;
    engine::Color4B color_;
    bool dirty_ = false;
    float progress_ = 0;
};

// A smooth dashed line through a list of points that can be revealed progressively, like a route
// being sailed: at progress p the dashes up to p of the whole are drawn, the one at the front in
// part. The geometry is built once into buffers of its own (each dash a rectangle with a soft rim
// half a unit wide) and the curve is drawn in one call; a change of progress rebuilds only the
// dashes it touched. It tells where its front end is and which way it points, so that a ship can
// follow it.
class CDashedCurve : public engine::Node
{
public:
    // One vertex as the curve's buffer holds it.
    struct Vertex
    {
        float x, y;
        engine::Color4B color; // premultiplied, so that the rim fades out
        float u, v;
    };
    static_assert(sizeof(Vertex) == 20);

    static const char* const m_sFragmentShaderSource;

    // Null when the colour is fully transparent or there are fewer than three points.
    static CDashedCurve* createWithConfig(const DashedCurveConfig& config);
    bool initWithConfig(const DashedCurveConfig& config);

    void update(float dt) override;
    void draw(engine::Renderer& renderer, const glm::mat4& transform, uint32_t flags) override;

    virtual float getSpeedFactor() const { return speedFactor_; }
    virtual void setSpeedFactor(float factor) { speedFactor_ = factor; }
    virtual float getProgress() const { return progress_; }
    virtual float getCurveSpeed() const { return curveSpeed_; }
    virtual float getExtremePointAngle() const { return extremeAngle_; }
    virtual engine::Vec2 getExtremePoint() const { return extremePoint_; }
    virtual double getDuration() const { return duration_; }
    // The time along the curve follows, so that the curve goes on from where it stands.
    virtual void setDuration(double duration);

    void setProgress(float progress);
    // A static curve does not animate itself.
    bool isStatic() const { return static_; }
    void setStatic(bool isStatic) { static_ = isStatic; }
    // A reversed curve shrinks back towards its start.
    bool isReversed() const { return reversed_; }
    void setReversed(bool reversed) { reversed_ = reversed; }
    bool isDone() const;
    // The share of the whole length at which a point on the line lies.
    float getProgressAtPos(const engine::Vec2& point) const;

    void reconstruct();
    void reconstructDash(unsigned index);

    // For tests and tools: what the next draw would send.
    size_t getDashStepCount() const;
    const std::vector<engine::Vec2>& getStepPoints() const { return stepPoints_; }
    const std::vector<std::unique_ptr<CDash>>& getDashes() const { return dashes_; }
    const std::vector<Vertex>& getVertices() const { return vertices_; }
    unsigned getVerticesPerStep() const { return verticesPerStep_; }
    size_t getIndexCountToDraw() const { return indicesToDraw_; }
    float getTotalLength() const { return totalLength_; }

    // The smoothed line through the control points: quadratic pieces through the midpoints,
    // three samples each. False for fewer than three points.
    static bool generateCurvePoints(const std::vector<engine::Vec2>& points,
                                    std::vector<engine::Vec2>& out);

protected:
    CDashedCurve() = default;
    ~CDashedCurve() override;

private:
    bool createProgram();
    void buildDashes(const DashedCurveConfig& config, const std::vector<engine::Vec2>& smoothed);
    void createBuffers();

    float speedFactor_ = 1.0f;
    float progress_ = 0;
    float curveSpeed_ = 0;
    float extremeAngle_ = 0;
    engine::Vec2 extremePoint_;
    double duration_ = 0;
    float time_ = 0;
    bool reversed_ = false;
    bool static_ = true;
    float totalLength_ = 0;
    std::vector<std::unique_ptr<CDash>> dashes_;
    std::vector<engine::Vec2> stepPoints_; // the start of each dash step, then the end point
    std::vector<Vertex> vertices_;
    std::vector<uint16_t> indices_;
    unsigned verticesPerStep_ = 20;
    size_t indicesToDraw_ = 0;
    engine::Ref<engine::GLProgram> program_;
    GLint opacityLocation_ = -1;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    bool bufferDirty_ = false;

    template <class T, class... Args>
    friend T* engine::createWith(Args&&...);
    template <class T, class Init, class... Args>
    friend T* engine::createBy(Init, Args&&...);
};
