/*
 * Feeds hand-made SDL events to host::InputMapper and compares the touch calls that come out, in
 * order and with their numbers. The helpers build one event each, handle() takes it, and
 * RecordingSink turns every resulting call into a line of text. The mapper remembers things
 * between events, such as a held button, the cursor's place and the fingers that are down, so the
 * order of events in a test matters. A letterbox has to be set first, as it gives the conversion
 * from window to frame.
 */
#include "host/native/InputMapper.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

// Writes each call as one line: "began 0 640 360".
class RecordingSink : public host::TouchSink
{
public:
    void touchBegan(int id, float x, float y) override { line("began", {id}, {x}, {y}); }
    void touchesMoved(const std::vector<int>& ids, const std::vector<float>& xs,
                      const std::vector<float>& ys) override
    {
        line("moved", ids, xs, ys);
    }
    void touchEnded(int id, float x, float y) override { line("ended", {id}, {x}, {y}); }
    void touchesCancelled(const std::vector<int>& ids, const std::vector<float>& xs,
                          const std::vector<float>& ys) override
    {
        line("cancelled", ids, xs, ys);
    }
    void backPressed() override { lines.push_back("back"); }

    std::vector<std::string> lines;

private:
    // The three lists run in parallel and must be equally long. Numbers are printed with the
    // stream's usual six digits, so 320.0 appears as "320".
    void line(const char* what, const std::vector<int>& ids, const std::vector<float>& xs,
              const std::vector<float>& ys)
    {
        std::ostringstream out;
        out << what;
        for (size_t i = 0; i < ids.size(); ++i)
            out << ' ' << ids[i] << ' ' << xs[i] << ' ' << ys[i];
        lines.push_back(out.str());
    }
};

SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT)
{
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event mouseMotion(int x, int y)
{
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

SDL_Event wheel(int y)
{
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.y = y;
    return event;
}

// SDL gives finger positions as fractions of the window, not as points like the mouse: 0.25 across
// is 320 of 1280, which is 160 in the frame.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y)
{
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// A 640 x 360 frame in a 1280 x 1000 window: scale 2, bars of 140 pixels above and below.
struct Mapper : ::testing::Test
{
    // Must stand before input, which is constructed with it.
    RecordingSink sink;
    host::InputMapper input{sink};
    // The last argument is the number of drawable pixels per window point, 1 here.
    void SetUp() override { input.setLetterbox(engine::Letterbox{{640, 360}, {1280, 1000}}, 1); }
};

TEST_F(Mapper, MouseIsFingerZeroInFramePixels)
{
    // (640 / 2, (500 - 140) / 2) = (320, 180).
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 640, 500));
    input.handle(mouseMotion(700, 520));
    // Unclamped this would be (1000, -65); the frame ends at 640 and 0.
    input.handle(mouseButton(SDL_MOUSEBUTTONUP, 2000, 10)); // released outside: clamped
    input.handle(mouseMotion(10, 10));                      // no button: nothing
    EXPECT_EQ(sink.lines,
              (std::vector<std::string>{"began 0 320 180", "moved 0 350 190", "ended 0 640 0"}));
}

TEST_F(Mapper, PressOnTheBarsOrWithOtherButtonsIsIgnored)
{
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 640, 50)); // on the top bar
    // The press decides: a touch that did not begin in the frame does not begin later, when the
    // cursor moves into it or the button is released there.
    input.handle(mouseMotion(640, 500));
    input.handle(mouseButton(SDL_MOUSEBUTTONUP, 640, 500));
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 640, 500, SDL_BUTTON_RIGHT));
    input.handle(mouseButton(SDL_MOUSEBUTTONUP, 640, 500, SDL_BUTTON_RIGHT));
    SDL_Event synthetic = mouseButton(SDL_MOUSEBUTTONDOWN, 640, 500);
    // The touch itself arrives as a finger event, so taking this copy too would count it twice.
    synthetic.button.which = SDL_TOUCH_MOUSEID; // SDL's copy of a real touch
    input.handle(synthetic);
    EXPECT_TRUE(sink.lines.empty());
}

TEST_F(Mapper, WheelIsAWholePinchAroundTheCursor)
{
    // No button is held, so this makes no touch, but the wheel needs the position as the centre of
    // its pinch.
    input.handle(mouseMotion(640, 500)); // frame (320, 180)
    input.handle(wheel(1));
    // The first move stays on the spot: the camera takes it as where the pinch starts, so a
    // pinch of one move would never zoom.
    EXPECT_EQ(sink.lines,
              (std::vector<std::string>{"began 1000 260 180", "began 1001 380 180",
                                        "moved 1000 260 180 1001 380 180",
                                        "moved 1000 251 180 1001 389 180", // spread 60 -> 69
                                        "ended 1000 251 180", "ended 1001 389 180"}));

    sink.lines.clear();
    input.handle(wheel(-1));
    // Keeps the index below valid: two begins, the move on the spot, the real move, two ends. The
    // spread shrinks to 60 / 1.15 = 52.17, and 320 - 52.17 = 267.83.
    ASSERT_EQ(sink.lines.size(), 6u);
    EXPECT_EQ(sink.lines[3].rfind("moved 1000 267.8", 0), 0u) << sink.lines[3]; // 60 / 1.15
}

TEST_F(Mapper, RealTouchesKeepTheirOwnIdsAndCancelOnFocusLoss)
{
    // SDL's ids 77 and 91 become 1 and 2, in the order the fingers came down; 0 is left to the
    // mouse.
    input.handle(finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f));
    input.handle(finger(SDL_FINGERDOWN, 91, 0.25f, 0.5f));
    input.handle(finger(SDL_FINGERMOTION, 77, 0.75f, 0.5f));
    input.handle(finger(SDL_FINGERUP, 91, 0.25f, 0.5f));
    input.handle(finger(SDL_FINGERMOTION, 91, 0.3f, 0.5f)); // already up
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 640, 500));
    // What is still held, the mouse and finger 1, is cancelled in one call with the last known
    // positions. Finger 2 is already up and does not appear.
    input.cancelAll();
    input.handle(mouseButton(SDL_MOUSEBUTTONUP, 640, 500)); // cancelled: no end
    EXPECT_EQ(sink.lines,
              (std::vector<std::string>{"began 1 320 180", "began 2 160 180", "moved 1 480 180",
                                        "ended 2 160 180", "began 0 320 180",
                                        "cancelled 0 320 180 1 480 180"}));
}

TEST_F(Mapper, EscapeIsTheBackKeyOncePerPress)
{
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    input.handle(key);
    key.key.repeat = 1;
    input.handle(key);
    // Cleared so that the next key is ignored for being another key, not for being a repeat.
    key.key.repeat = 0;
    key.key.keysym.sym = SDLK_a;
    input.handle(key);
    EXPECT_EQ(sink.lines, (std::vector<std::string>{"back"}));
}

TEST(Letterbox, HighDensityWindowPointsBecomeDrawablePixels)
{
    RecordingSink sink;
    host::InputMapper input{sink};
    // The frame fills a 2x drawable exactly; the window is half as many points.
    input.setLetterbox(engine::Letterbox{{2560, 1440}, {2560, 1440}}, 2);
    // Twice (100, 50) is (200, 100), and the frame has neither bars nor scaling here. Without the
    // factor of 2 the line would read "began 0 100 50".
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 50));
    EXPECT_EQ(sink.lines, (std::vector<std::string>{"began 0 200 100"}));
}

} // namespace
