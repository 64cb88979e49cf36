/*
 * Renders small scenes to a 64 x 64 frame and checks single pixels, and in places the number of
 * draw calls, to cover shapes, gradients, backdrops, shader programs and raw GL. The fixture gives
 * each test its own renderer and an empty root; the test hangs nodes on root_, renders it and
 * reads the result through at. Nodes stay attached between renders, so a later step in a test
 * starts from what the earlier ones set.
 */
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include "engine/render/DrawNode.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/LayerColor.h"
#include "engine/sprite/Sprite.h"
#include "support/common/GLTestContext.h"
#include "support/common/TestPictures.h"

using engine::Color4B;
using engine::Color4F;
using engine::GLProgram;
using engine::Ref;
using namespace testsupport;

namespace {

constexpr Color4B kBlack{0, 0, 0, 255};

class Shapes : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(scene_.ready()) << scene_.error();
        root_ = engine::Node::create();
    }
    Color4B at(int x, int y) { return scene_.pixel(x, y); }

    // Declared before root_ and so destroyed after it: root_ lets go of its nodes while the
    // renderer still exists.
    SceneRenderer scene_{64, 64};
    Ref<engine::Node> root_;
};

TEST_F(Shapes, DrawNodeFillsPolygonsWithAlphaAndDrawsThinLinesAndDots)
{
    Ref<engine::DrawNode> shapes = engine::DrawNode::create();
    // Half-opaque red over black gives 255 * 0.5 = 128. The long side runs along x + y = 32, so
    // (4, 4) is inside and (28, 28) is not.
    const engine::Vec2 triangle[] = {{0, 0}, {32, 0}, {0, 32}};
    shapes->drawSolidPoly(triangle, 3, Color4F(1, 0, 0, 0.5f));
    // Centred at y = 2.5 and one point wide, the line covers y from 2 to 3, just pixel row 2. The
    // rectangle's edges below sit on half points to the same effect: its left edge fills column
    // 34.
    shapes->drawLine({40, 2.5f}, {60, 2.5f}, Color4F(0, 1, 0, 1));
    shapes->drawDot({48, 48}, 6, Color4F(0, 0, 1, 1));
    shapes->drawRect({34.5f, 20.5f}, {60.5f, 36.5f}, Color4F(1, 1, 1, 1));
    root_->addChild(shapes.get());
    scene_.render(*root_);
    EXPECT_PRED2(near, at(4, 4), Color4B(128, 0, 0, 255)) << describe(at(4, 4));
    EXPECT_PRED2(near, at(28, 28), kBlack) << "outside the triangle";
    EXPECT_PRED2(near, at(50, 2), Color4B(0, 255, 0, 255)) << describe(at(50, 2));
    EXPECT_PRED2(near, at(50, 4), kBlack) << "the line is one point wide";
    EXPECT_PRED2(near, at(48, 48), Color4B(0, 0, 255, 255));
    EXPECT_PRED2(near, at(48, 55), kBlack);
    EXPECT_PRED2(near, at(34, 28), Color4B(255, 255, 255, 255)) << describe(at(34, 28));
    EXPECT_PRED2(near, at(47, 28), kBlack) << "a rectangle outline is hollow";

    shapes->setOpacity(0);
    scene_.render(*root_);
    EXPECT_PRED2(near, at(48, 48), kBlack);
    // Opaque again before clear, so that black in the last frame can only come from the shapes
    // being gone.
    shapes->setOpacity(255);
    shapes->clear();
    scene_.render(*root_);
    EXPECT_PRED2(near, at(48, 48), kBlack);
}

TEST_F(Shapes, GradientRunsFromStartToEndAlongItsDirection)
{
    Ref<engine::LayerGradient> down =
        engine::LayerGradient::create(Color4B(255, 0, 0, 255), Color4B(0, 0, 255, 255));
    ASSERT_TRUE(down);
    // The layer was created without a size and no direction is set yet: it then runs from top to
    // bottom, red at y = 62 and blue at y = 1.
    down->setContentSize({64, 64});
    root_->addChild(down.get());
    scene_.render(*root_);
    EXPECT_GT(at(32, 62).r, 240) << describe(at(32, 62));
    EXPECT_GT(at(32, 1).b, 240) << describe(at(32, 1));
    // The centre of row 32 is 32.5 / 64 of the way up, so red is about 129.5 and blue about 125.5,
    // which the tolerance of 4 takes in.
    EXPECT_PRED3(nearWithin, at(32, 32), Color4B(128, 0, 127, 255), 4) << describe(at(32, 32));

    down->setVector({1, 0});
    scene_.render(*root_);
    EXPECT_GT(at(1, 32).r, 240);
    EXPECT_GT(at(62, 32).b, 240);

    // Fading out towards the top right: still drawn where it is not yet transparent.
    down->setStartColor(Color4B(255, 0, 0, 0));
    down->setEndColor(Color4B(0, 0, 255, 255));
    // The vector points from start to end, here down and to the left, which puts the transparent
    // start in the top right corner.
    down->setVector({-1, -1});
    scene_.render(*root_);
    EXPECT_GT(at(2, 2).b, 200) << describe(at(2, 2));
    EXPECT_LT(at(61, 61).r + at(61, 61).b, 20) << describe(at(61, 61));
}

// A backdrop of the colour the frame was cleared to, over nothing else, changes no pixel at any
// opacity and so is not drawn; over a picture it still darkens it.
TEST_F(Shapes, ABackdropOfTheClearColourOverNothingCostsNoDrawCall)
{
    Ref<engine::LayerColor> backdrop = engine::LayerColor::create({0, 0, 0, 128}, 64, 64);
    root_->addChild(backdrop.get());
    Ref<engine::LayerColor> tinted = engine::LayerColor::create({0, 0, 0, 128}, 64, 64);
    scene_.render(*root_);
    EXPECT_EQ(scene_.renderer().getDrawCallsThisFrame(), 0u);
    EXPECT_EQ(at(8, 8), kBlack);

    backdrop->setColorAndOpacity({0, 0, 255, 128}); // another colour shows
    scene_.render(*root_);
    EXPECT_EQ(scene_.renderer().getDrawCallsThisFrame(), 1u);
    EXPECT_PRED2(near, at(8, 8), Color4B(0, 0, 128, 255)) << describe(at(8, 8));

    // The first layer leaves blue at 128, and black at opacity 128 lets 127 / 255 of it through:
    // 128 * 127 / 255 is about 64.
    root_->addChild(tinted.get()); // black over the blue one is drawn
    scene_.render(*root_);
    EXPECT_EQ(scene_.renderer().getDrawCallsThisFrame(), 1u) << "both layers in one batch";
    EXPECT_PRED2(near, at(8, 8), Color4B(0, 0, 64, 255)) << describe(at(8, 8));
}

TEST_F(Shapes, ProgramsCompileFromSourcesOrFilesAndFailSoftly)
{
    EXPECT_EQ(GLProgram::createWithSources("not glsl", "neither"), nullptr);
    EXPECT_EQ(GLProgram::createWithFiles(scratchFolder() + "a.vsh", scratchFolder() + "a.fsh"),
              nullptr);
    // v_texCoord must be a varying that this vertex shader writes, or the program would not link.
    // The fragment shader uses only the texture's alpha, so an opaque white picture comes out in
    // u_tint's colour.
    const std::string vsh = writeText("solid.vsh", GLProgram::kDefaultVertexShader);
    const std::string fsh = writeText("solid.fsh", R"(
varying vec4 v_color;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform vec4 u_tint;
void main() { gl_FragColor = u_tint * texture2D(u_texture, v_texCoord).a; }
)");
    Ref<GLProgram> program = GLProgram::createWithFiles(vsh, fsh);
    ASSERT_TRUE(program);
    EXPECT_GE(program->getUniformLocation("u_tint"), 0);
    EXPECT_EQ(program->getUniformLocation("u_absent"), -1);
    // Set once, well before the sprites are drawn: uniform values belong to the program object and
    // last until they are set again.
    program->setUniform("u_tint", 0.f, 1.f, 1.f, 1.f);
    program->setUniform("u_absent", 1.f); // harmless

    auto& cache = engine::GLProgramCache::shared();
    cache.add(program.get(), "tint");
    EXPECT_EQ(cache.get("tint"), program.get());
    EXPECT_TRUE(cache.get(engine::GLProgramCache::kTextureColor));
    EXPECT_TRUE(cache.get(engine::GLProgramCache::kColor));
    EXPECT_TRUE(cache.get(engine::GLProgramCache::kAlphaTest));
    EXPECT_EQ(cache.get("nothing"), nullptr);

    // One sprite with the program, one without: each keeps its own look.
    const std::string white = writeSolid("white.png", 4, 4, {255, 255, 255, 255});
    Ref<engine::Sprite> tinted = engine::Sprite::create(white);
    Ref<engine::Sprite> plain = engine::Sprite::create(white);
    tinted->setGLProgram(cache.get("tint"));
    tinted->setScale(4);
    tinted->setPosition(16, 32);
    plain->setScale(4);
    plain->setPosition(48, 32);
    root_->addChild(tinted.get());
    root_->addChild(plain.get());
    scene_.render(*root_);
    EXPECT_PRED2(near, at(16, 32), Color4B(0, 255, 255, 255)) << describe(at(16, 32));
    EXPECT_PRED2(near, at(48, 32), Color4B(255, 255, 255, 255));
}

// Raw GL between batches: what came before is drawn first, and what comes after is drawn with the
// renderer's state restored.
class RawTriangle : public engine::Node
{
public:
    static RawTriangle* create() { return engine::createWith<RawTriangle>(); }
    void draw(engine::Renderer& renderer, const glm::mat4& transform, uint32_t) override
    {
        // The lambda holds transform by reference, so it must run while the caller's matrix is
        // still alive.
        renderer.drawCustom([&](const glm::mat4& projection) {
            GLProgram* program =
                engine::GLProgramCache::shared().get(engine::GLProgramCache::kColor);
            program->use();
            program->setUniform("u_mvpMatrix", projection * transform);
            const float positions[] = {0, 0, 64, 0, 0, 64};
            const uint8_t colours[] = {0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255};
            GLuint buffer = 0;
            glGenBuffers(1, &buffer);
            glBindBuffer(GL_ARRAY_BUFFER, buffer);
            glBufferData(GL_ARRAY_BUFFER, sizeof positions, positions, GL_STREAM_DRAW);
            // With a buffer bound, the last argument is an offset into it. Unbinding the buffer
            // then makes the colour pointer below a plain address in memory, which must stay valid
            // up to glDrawArrays.
            glVertexAttribPointer(GLProgram::kAttributePosition, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
            glEnableVertexAttribArray(GLProgram::kAttributePosition);
            glBindBuffer(GL_ARRAY_BUFFER, 0);
            glVertexAttribPointer(GLProgram::kAttributeColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, 0,
                                  colours);
            glEnableVertexAttribArray(GLProgram::kAttributeColor);
            glDisableVertexAttribArray(GLProgram::kAttributeTexCoord);
            // Blending, the attribute arrays and the current program are all left changed, and the
            // colour pointer leads to an array that ends with this call. The renderer has to set
            // each of them again before its next batch.
            glBlendFunc(GL_ONE, GL_ZERO);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            glDisable(GL_BLEND);
            glDeleteBuffers(1, &buffer);
        });
    }
};

TEST_F(Shapes, CustomDrawingRunsInOrderBetweenBatches)
{
    Ref<engine::LayerColor> below = engine::LayerColor::create(Color4B(255, 0, 0, 255), 64, 64);
    Ref<engine::Node> raw = RawTriangle::create();
    // The move puts the triangle's long side on x + y = 72: (8, 8) is inside, while (2, 2), (60,
    // 60) and (41, 41) are not. At (41, 41) the half-opaque blue therefore lies over red.
    raw->setPosition(4, 4);
    Ref<engine::LayerColor> above = engine::LayerColor::create(Color4B(0, 0, 255, 128), 16, 16);
    above->setPosition(40, 40);
    root_->addChild(below.get());
    root_->addChild(raw.get());
    root_->addChild(above.get());
    scene_.render(*root_);
    EXPECT_PRED2(near, at(8, 8), Color4B(0, 255, 0, 255)) << describe(at(8, 8));
    EXPECT_PRED2(near, at(2, 2), Color4B(255, 0, 0, 255)) << "the triangle moved with its node";
    EXPECT_PRED2(near, at(60, 60), Color4B(255, 0, 0, 255)) << "beside the triangle";
    // Blended as premultiplied again after the custom draw switched blending off, and placed
    // by the renderer's projection, not the one the custom draw left in the program.
    EXPECT_PRED2(near, at(41, 41), Color4B(127, 0, 128, 255)) << describe(at(41, 41));
}

} // namespace
