/*
 * Plays single script lines against the real game inside one process. A loop reads a line from the
 * command channel, parses it, turns it into synthetic input, frames or a look at the screen, the
 * save or the Java call log, and answers ok or fail. Game time moves only when the manual clock is
 * advanced, either by one frame step per drawn frame or by one jump while the game is in the
 * background. Start has to succeed before serving begins, and shutdown runs in both cases. Methods
 * return false with a reason in `error`, which becomes the text of the answer.
 */
#include "Player.h"

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <json/value.h>

#include "../common/FrameShot.h"
#include "../common/SyntheticInput.h"
#include "Channel.h"
#include "SceneQuery.h"
#include "Script.h"
#include "core/db/DataBaseManager.h"
#include "engine/base/Clock.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Random.h"
#include "engine/platform/GLView.h"
#include "engine/platform/desktop/DesktopGLView.h"
#include "host/native/DataFolder.h"
#include "host/native/GameView.h"
#include "host/native/Host.h"
#include "host/native/InputMapper.h"
#include "host/native/JavaRuntime.h"
#include "host/native/Window.h"

namespace driver {
namespace {

// The channel sits just above the three standard streams, so what the game prints to stdout or
// stderr cannot mix with the answers.
constexpr int kCommandFd = 3;
constexpr int kAnswerFd = 4;
// Half the distance between a pinch's fingers before it starts, in frame pixels.
constexpr float kPinchSpread = 100;
// Two different ids, so that the events of the two fingers can be told apart.
constexpr SDL_FingerID kPinchFingers[2] = {1, 2};

// A Java call the host's classes noted, and whether an expectation has claimed it.
struct JavaCall
{
    // Holds at least one word even for an empty entry, because the splitting loop pushes before it
    // tests for the end; `words[0]` may be read without a check.
    std::vector<std::string> words; // the method, then its arguments
    bool claimed = false;
};

// Judges by the first word, compared in capitals: "  (select 1)" gives SELECT and passes, "update
// t" gives UPDATE and is refused.
bool isReadOnlyQuery(const std::string& sql)
{
    // For a blank query this is npos, so the loop below does not run, the word stays empty and the
    // answer is false.
    size_t start = sql.find_first_not_of(" \t\n(");
    std::string word;
    // The casts matter: isalpha and toupper are undefined for negative values, which a plain char
    // holds for non-ASCII bytes on many platforms.
    for (size_t i = start; i < sql.size() && std::isalpha(static_cast<unsigned char>(sql[i])); ++i)
        word += static_cast<char>(std::toupper(static_cast<unsigned char>(sql[i])));
    return word == "SELECT" || word == "WITH" || word == "PRAGMA";
}

// An answer on the channel is one line, so a line break inside a name or a reason would be read as
// the start of another answer. Each break character becomes one space; "a\r\nb" ends up with two.
std::string oneLine(std::string text)
{
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return text;
}

// The form in which a script writes its expected value. A null has to be caught first, since
// asString() would make it an empty string, the same as an empty text cell.
std::string cellText(const Json::Value& value)
{
    if (value.isNull()) return "null";
    // Also true for a real number without a fraction, so 3.0 is written "3", while 2.5 goes on to
    // asString().
    if (value.isIntegral()) return std::to_string(value.asLargestInt());
    return value.asString();
}

class Player
{
public:
    // Keeps a reference to the settings, so they must outlive the player.
    Player(const PlayerSettings& settings) : settings_(settings), clock_(settings.unixTime) {}

    // Everything the host's start does, then one frame.
    bool start(std::string& error);
    void serve();
    void shutdown();
    void sayBye() { answer("bye"); }

private:
    bool frame(std::string& error);
    bool frames(int count, std::string& error);
    bool execute(const Command& command, std::string& error);
    bool tap(engine::Vec2 point, std::string& error);
    bool tapDialog(const Command& command, std::string& error);
    bool drag(const Command& command, std::string& error);
    // With `hold`, the finger stays still that many frames before it lifts.
    bool dragLine(engine::Vec2 from, engine::Vec2 to, int count, std::string& error, int hold = 0);
    bool tapObject(const Command& command, std::string& error);
    bool pinch(const Command& command, std::string& error);
    bool away(double seconds, std::string& error);
    bool screenshot(const std::string& name, std::string& error);
    bool querySave(const Command& command, std::string& answer, std::string& error);
    bool claimJavaCall(const Command& command, bool claim);
    bool setNetwork(bool on, std::string& error);
    // Looks, runs a frame, looks again, for as long as the command allows.
    template <class Test>
    bool keepLooking(const Command& command, Test test, std::string& error);

    void mouse(Uint32 type, engine::Vec2 point);
    void finger(Uint32 type, SDL_FingerID id, engine::Vec2 point);
    void reportMissing();
    void answer(const std::string& line) { channel_.send(line); }
    std::string timeWords() const;

    const PlayerSettings& settings_;
    engine::ManualClock clock_;
    Channel channel_{kCommandFd, kAnswerFd};
    // These five are declared in the order they are built, each after what it needs. Destruction
    // runs backwards from there, which is the same order shutdown() uses; keep the two in step
    // when adding a part.
    std::unique_ptr<host::DataFolder> folder_;
    std::unique_ptr<host::Window> window_;
    std::unique_ptr<host::JavaRuntime> java_;
    std::unique_ptr<host::GameView> game_;
    std::unique_ptr<host::InputMapper> input_;
    jclass callLog_ = nullptr;
    std::vector<JavaCall> calls_;
    // The file the after-draw observer should write; empty means that no shot is wanted. It is set
    // just for the one frame that screenshot() runs.
    std::string pendingShot_;
    bool shotTaken_ = false;
    // Measured by the last frames() call that ran at least one frame, and repeated in later
    // answers until the next such call; 0 before the first.
    double wallPerFrame_ = 0;
};

// Stops at the first part that fails and leaves the later ones null. The caller still has to run
// shutdown(), which copes with a half-built player.
bool Player::start(std::string& error)
{
    host::ParsedOptions parsed = host::parseOptions(settings_.hostArgs);
    if (!parsed.options) {
        error = parsed.error;
        return false;
    }
    const host::LaunchOptions& options = *parsed.options;
    // Seeded before any part of the game exists, so that nothing can draw a random number from
    // another seed.
    engine::Random::seed(settings_.seed);
    folder_ = host::DataFolder::open(options.dataFolder, error);
    if (!folder_) return false;
    // SDL looks at this hint when it starts up, so it has to be set before the window is opened.
    // With it SDL installs no handlers of its own for SIGINT and SIGTERM.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    window_ = host::Window::open(options.width, options.height, false, error);
    if (!window_) return false;
    host::GamePaths paths = host::findGamePaths();
    host::JavaRuntime::Settings java = host::javaSettings(options, paths, folder_->path());
    // Goes in before the runtime starts, because the settings are handed over there.
    java.properties.push_back("corvane.recordCalls=true");
    java_ = host::JavaRuntime::start(java, error);
    if (!java_) return false;
    game_ = std::make_unique<host::GameView>();
    if (!game_->bind(*java_, error) || !host::registerHostNatives(*java_, error)) return false;
    // May be null; claimJavaCall() then takes no new calls, and expectations simply find none.
    callLog_ = java_->findClass("com/vantor/lib/CallLog");
    input_ = std::make_unique<host::InputMapper>(*game_);
    engine::DesktopGLView::setHostWindow(window_->sdlWindow());

    // Saves from within the draw, when the frame has just been drawn. The lambda holds `this`, so
    // shutdown() has to remove it before the player goes away. If a frame notifies more than once,
    // the first shot that succeeds is kept.
    engine::NotificationCenter::shared().addObserver(
        this, engine::kNotificationAfterDraw, [this](engine::Object*) {
            if (pendingShot_.empty() || shotTaken_) return;
            shotTaken_ = frameshot::saveDrawnFrame(pendingShot_);
        });

    if (!game_->surfaceCreated(window_->frameWidth(), window_->frameHeight())) {
        error = "the game did not start (see the lines above)";
        return false;
    }
    host::followWindowSize(window_->sdlWindow(), window_->frameWidth(), window_->frameHeight(),
                           *input_, *game_);
    // One frame runs before "ready" is sent, so the first time reported is already a frame step
    // past the launch time.
    return frame(error);
}

// The single step that the other methods build on. The clock moves before the draw, so the frame
// sees its own new time. Both a broken game and one that ended by itself count as failures, which
// is why a script cannot carry on after the game has quit.
bool Player::frame(std::string& error)
{
    clock_.advance(kFrameSeconds);
    if (!game_->drawFrame() || !game_->healthy()) {
        error = "the game stopped on an error (see the lines above)";
        return false;
    }
    if (host::stopWasRequested() || engine::Director::shared().isEnded()) {
        error = "the game ended";
        return false;
    }
    return true;
}

// Runs the frames without pausing between them and measures how long they took. A count of 0
// succeeds at once and leaves the last measurement alone, which also spares dividing by zero.
bool Player::frames(int count, std::string& error)
{
    auto begin = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i)
        if (!frame(error)) return false;
    if (count > 0) {
        std::chrono::duration<double> spent = std::chrono::steady_clock::now() - begin;
        wallPerFrame_ = spent.count() / count;
    }
    return true;
}

std::string Player::timeWords() const
{
    char words[64];
    std::snprintf(words, sizeof words, "%.3f %.6f", clock_.unixTime(), wallPerFrame_);
    return words;
}

// Takes the names noted since the last call, so a missing file is reported with the command during
// which it was noticed.
void Player::reportMissing()
{
    for (const std::string& name : engine::takeMissing(engine::MissingKind::kFile))
        answer("missing file " + oneLine(name));
    for (const std::string& name : engine::takeMissing(engine::MissingKind::kText))
        answer("missing text " + oneLine(name));
}

// Ends on "quit" or when the channel has no more lines. A failed line does not end the loop; what
// happens next is for the other side to decide.
void Player::serve()
{
    answer("ready " + timeWords());
    while (auto line = channel_.receive()) {
        std::string error;
        bool done = false;
        if (*line == "quit") {
            // "quit" gets no ok here: its answer is the "bye" that runPlayer() sends after
            // everything is down, so the other side can wait for the data folder to be closed.
            reportMissing();
            return;
        }
        if (line->rfind("frames ", 0) == 0) {
            done = frames(std::atoi(restOf(*line).c_str()), error);
        } else {
            // "LINE<tab>TEXT": the line number, then the script's own words.
            size_t tab = line->find('\t');
            int number = std::atoi(line->substr(0, tab).c_str());
            // For "12<tab>WORDS" the number is 12 and WORDS is parsed. Without a tab an empty text
            // is parsed.
            ParseResult parsed =
                parseLine(tab == std::string::npos ? "" : line->substr(tab + 1), number);
            if (!parsed.command)
                error = parsed.error.empty() ? "nothing to do" : parsed.error;
            else
                done = execute(*parsed.command, error);
        }
        // Must come before the ok or fail, since that answer closes the command for the reader.
        reportMissing();
        answer(done ? "ok " + timeWords() : "fail " + oneLine(error));
    }
}

// Also runs after a failed start, when some parts are null; resetting a null pointer does nothing.
void Player::shutdown()
{
    engine::NotificationCenter::shared().removeObserver(this, engine::kNotificationAfterDraw);
    if (game_) {
        // To the background first, then down in order: the game, the Java side, the window.
        game_->destroy();
        engine::DesktopGLView::setHostWindow(nullptr);
    }
    // The input mapper was built on the game object, so it goes first. The Java runtime outlives
    // the game, and the data folder is let go last.
    input_.reset();
    game_.reset();
    java_.reset();
    window_.reset();
    folder_.reset();
}

// The test runs before the first frame and again after each one: with 3 frames allowed there are
// up to 4 looks, without `within` exactly one. On a time-out `error` is not written here, while a
// frame that fails fills it in. Callers therefore add their own message only if `error` is still
// empty.
template <class Test>
bool Player::keepLooking(const Command& command, Test test, std::string& error)
{
    // Adding 0.5 rounds to the nearest frame, so a tiny error in the division does not cost one.
    int left = command.within ? static_cast<int>(command.seconds / kFrameSeconds + 0.5) : 0;
    for (;;) {
        if (test()) return true;
        if (left-- <= 0) return false;
        if (!frame(error)) return false;
    }
}

void Player::mouse(Uint32 type, engine::Vec2 point)
{
    input_->handle(synthetic::mouseEvent(type, point));
}

// A finger on the window's touch screen: its place is a fraction of the window.
void Player::finger(Uint32 type, SDL_FingerID id, engine::Vec2 point)
{
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = id;
    // At a frame width of 1280, x = 320 becomes 0.25.
    event.tfinger.x = point.x / static_cast<float>(window_->frameWidth());
    event.tfinger.y = point.y / static_cast<float>(window_->frameHeight());
    event.tfinger.pressure = 1;
    input_->handle(event);
}

// Press and release fall in different frames, so the game gets to run with the finger down. A tap
// costs two frames, and keepLooking() does not count them against its limit.
bool Player::tap(engine::Vec2 point, std::string& error)
{
    mouse(SDL_MOUSEBUTTONDOWN, point);
    if (!frame(error)) return false;
    mouse(SDL_MOUSEBUTTONUP, point);
    return frame(error);
}

// A dialog can stand shown while the game still holds touches back (a camera on its way, the HUD
// leaving); as a player would, the driver taps again until the dialog moves on.
bool Player::tapDialog(const Command& command, std::string& error)
{
    constexpr int kRetryFrames = 15;
    // Counts only the frames spent waiting below; the two frames of each tap are extra.
    int left = command.within ? static_cast<int>(command.seconds / kFrameSeconds + 0.5) : 0;
    std::string why;
    for (;;) {
        // Remembers the dialog and its line before the tap. A different value afterwards, or none
        // when the dialog has closed, proves that the tap was taken.
        std::optional<std::pair<const void*, int>> before = shownDialogLine();
        if (std::optional<engine::Vec2> point = pointForDialog(why)) {
            if (!tap(*point, error)) return false;
            if (shownDialogLine() != before) return true;
            // Said, so that a run shows how often the game let a player's tap go by.
            if (why.rfind("the dialog did not", 0) != 0)
                std::fprintf(stderr,
                             "corvane-drive: line %d: the dialog did not move on at the first "
                             "tap; tapping again\n",
                             command.line);
            why = "the dialog did not move on when its line was tapped";
        }
        // The start of `why` doubles as the state: after a tap that was ignored it waits 15 frames
        // before the next, otherwise it looks again after a single frame. With 20 frames allowed,
        // an ignored tap is followed by 15 frames, a second tap, 5 more frames and then the
        // failure.
        int pause = why.rfind("the dialog did not", 0) == 0 ? kRetryFrames : 1;
        for (int i = 0; i < pause; ++i, --left) {
            if (left <= 0) {
                error = why;
                return false;
            }
            if (!frame(error)) return false;
        }
    }
}

bool Player::drag(const Command& command, std::string& error)
{
    return dragLine({command.x, command.y}, {command.toX, command.toY}, command.frames, error);
}

// Draws the line in `count` equal steps, one per frame. The last step has t = 1, so the finger
// reaches `to` before it lifts. With a count of 0 there is no motion, only a press at `from` and a
// release at `to`.
bool Player::dragLine(engine::Vec2 from, engine::Vec2 to, int count, std::string& error, int hold)
{
    mouse(SDL_MOUSEBUTTONDOWN, from);
    if (!frame(error)) return false;
    for (int i = 1; i <= count; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(count);
        mouse(SDL_MOUSEMOTION, from + (to - from) * t);
        if (!frame(error)) return false;
    }
    if (!frames(hold, error)) return false;
    mouse(SDL_MOUSEBUTTONUP, to);
    return frame(error);
}

// As a player does: scroll the map until the object stands near the middle, then tap a part of it
// that nothing covers.
bool Player::tapObject(const Command& command, std::string& error)
{
    constexpr int kMostPans = 12;
    constexpr int kPanFrames = 20;
    constexpr int kHoldFrames = 10;
    constexpr int kSettleFrames = 30;
    int pans = 0;
    ObjectTarget target;
    std::optional<engine::Vec2> lastPan;
    std::string why;
    // Succeeds with a point, a pan or both. The code below relies on that: once the case of a
    // point without a pan has returned, `target.pan` is set and may be read.
    auto found = [&] {
        target = findObject(command.text, why);
        return target.point.has_value() || target.pan.has_value();
    };
    for (;;) {
        if (!keepLooking(command, found, error)) {
            if (error.empty()) error = why;
            return false;
        }
        if (target.point && !target.pan) return tap(*target.point, error);
        // Where the chart's edge stops the camera, a player taps the spot where it stands.
        constexpr float kStill = 2;
        // The wanted pan hardly changed since the last drag, so the camera did not follow and
        // another drag would not help.
        if (target.point && lastPan && (*target.pan - *lastPan).length() < kStill)
            return tap(*target.point, error);
        // Stored before it is shortened, so that two rounds compare the full distance still to go.
        lastPan = target.pan;
        // Twelve drags are allowed; the thirteenth that would be needed fails, which keeps an
        // object that never gets nearer from looping for ever.
        if (++pans > kMostPans) {
            error = "the " + command.text + " does not come into view when the map is dragged";
            return false;
        }
        // A drag of at most half the frame, from its middle: the camera stops at its edges.
        const engine::Vec2 middle(static_cast<float>(window_->frameWidth()) / 2,
                                  static_cast<float>(window_->frameHeight()) / 2);
        engine::Vec2 pan = *target.pan;
        const float most =
            static_cast<float>(std::min(window_->frameWidth(), window_->frameHeight())) / 2;
        // Shortens the drag but keeps its direction. In a 1280 by 720 frame the most is 360, so a
        // pan of 900 is scaled by 0.4 and the rest is left to the next rounds.
        if (pan.length() > most) pan = pan * (most / pan.length());
        // The finger stays still a moment before it lifts, so that the camera does not glide on.
        if (!dragLine(middle, middle + pan, kPanFrames, error, kHoldFrames) ||
            !frames(kSettleFrames, error))
            return false;
    }
}

// Moves both fingers along a level line through the centre, the same distance on each side, so the
// centre stays put. With a scale of 2 over 4 frames the half distance goes 100, 125, 150, 175,
// 200; a scale below 1 brings the fingers together.
bool Player::pinch(const Command& command, std::string& error)
{
    engine::Vec2 centre(command.x, command.y);
    auto place = [&](float spread, int side) {
        return centre + engine::Vec2(side == 0 ? -spread : spread, 0);
    };
    for (int side = 0; side < 2; ++side)
        finger(SDL_FINGERDOWN, kPinchFingers[side], place(kPinchSpread, side));
    if (!frame(error)) return false;
    float spread = kPinchSpread;
    for (int i = 1; i <= command.frames; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(command.frames);
        spread = kPinchSpread * (1 + (command.scale - 1) * t);
        for (int side = 0; side < 2; ++side)
            finger(SDL_FINGERMOTION, kPinchFingers[side], place(spread, side));
        if (!frame(error)) return false;
    }
    // `spread` still holds the last step's value, so the fingers lift where they stopped.
    for (int side = 0; side < 2; ++side)
        finger(SDL_FINGERUP, kPinchFingers[side], place(spread, side));
    return frame(error);
}

// As the host does when the window is minimised and later restored: the game goes to the
// background, the Java side still gets its frames, and time passes all at once.
bool Player::away(double seconds, std::string& error)
{
    // Before the pause, so that no touch is still held when the game goes to the background.
    input_->cancelAll();
    if (!game_->pause() || !game_->drawFrame()) {
        error = "the game stopped on its way to the background";
        return false;
    }
    // The whole absence passes in one jump between two draws of the paused game, so on resuming it
    // sees the full gap.
    clock_.advance(seconds);
    if (!game_->drawFrame() || !game_->resume()) {
        error = "the game stopped on its way back from the background";
        return false;
    }
    return frame(error);
}

bool Player::screenshot(const std::string& name, std::string& error)
{
    std::error_code ec;
    // The error code keeps this from throwing. A folder that could not be made shows up as a shot
    // that was not taken.
    std::filesystem::create_directories(settings_.shotsFolder, ec);
    pendingShot_ = (std::filesystem::path(settings_.shotsFolder) / (name + ".png")).string();
    shotTaken_ = false;
    // A screen that stands still (the loading screen) would otherwise keep its last frame and
    // draw nothing to take.
    engine::Director::shared().drawWholeNextFrame();
    bool ran = frame(error);
    std::string file = pendingShot_;
    // Cleared whether or not the frame succeeded, or the observer could go on to save a later
    // frame under this name.
    pendingShot_.clear();
    if (!ran) return false;
    if (!shotTaken_) error = "cannot write the screenshot " + file;
    return shotTaken_;
}

// Reduces the result to one text: a single cell of the first row, or "none" when no row came back.
bool Player::querySave(const Command& command, std::string& answer, std::string& error)
{
    if (!isReadOnlyQuery(command.text)) {
        error = "a query on the save only reads (SELECT, WITH or PRAGMA)";
        return false;
    }
    CDataBaseManager* save = CDataBaseManager::shared();
    if (save->openName().empty()) {
        error = "no save is open";
        return false;
    }
    Json::Value rows;
    if (!save->makeQuery(command.text, &rows)) {
        error = "the query failed: " + rows.get("resultStateError", "").asString();
        return false;
    }
    answer = rows.isArray() && !rows.empty() && rows[0].isObject() && !rows[0].empty()
                 ? cellText(rows[0][rows[0].getMemberNames().front()])
                 : "none";
    return true;
}

// The device's network, as the host's Java side reports it to the game: the game notices a change
// at its next connection check, within a second.
bool Player::setNetwork(bool on, std::string& error)
{
    JNIEnv* env = java_->env();
    jclass system = java_->findClass("java/lang/System");
    jmethodID set = system ? env->GetStaticMethodID(system, "setProperty",
                                                    "(Ljava/lang/String;Ljava/lang/String;)"
                                                    "Ljava/lang/String;")
                           : nullptr;
    if (set) {
        // The property says offline, so the value is turned round: network on is written as
        // "false".
        jstring key = env->NewStringUTF("corvane.offline");
        jstring value = env->NewStringUTF(on ? "false" : "true");
        jobject old = env->CallStaticObjectMethod(system, set, key, value);
        if (old) env->DeleteLocalRef(old);
        // These calls come from native code that does not return to Java, which is when JNI would
        // free local references by itself, so they are deleted by hand.
        env->DeleteLocalRef(value);
        env->DeleteLocalRef(key);
    }
    if (!set || java_->takeException()) {
        error = "the Java side did not take the network's state";
        return false;
    }
    return frame(error);
}

// Adds the newly logged calls to `calls_`, then searches from the oldest. Nothing is removed from
// that list, so a call made before the expectation still counts. Claiming marks the call, so two
// equal expectations need two calls.
bool Player::claimJavaCall(const Command& command, bool claim)
{
    if (callLog_) {
        JNIEnv* env = java_->env();
        jmethodID take = env->GetStaticMethodID(callLog_, "take", "()[Ljava/lang/String;");
        auto taken =
            take ? static_cast<jobjectArray>(env->CallStaticObjectMethod(callLog_, take)) : nullptr;
        java_->takeException();
        for (jsize i = 0; taken && i < env->GetArrayLength(taken); ++i) {
            auto entry = static_cast<jstring>(env->GetObjectArrayElement(taken, i));
            const char* chars = env->GetStringUTFChars(entry, nullptr);
            JavaCall call;
            std::string text = chars ? chars : "";
            if (chars) env->ReleaseStringUTFChars(entry, chars);
            env->DeleteLocalRef(entry);
            for (size_t start = 0;;) {
                size_t tab = text.find('\t', start);
                // "play<tab>click<tab>2" becomes play, click, 2. At the last word `tab` is npos,
                // and substr() cuts the huge length down to the end of the text.
                call.words.push_back(text.substr(start, tab - start));
                if (tab == std::string::npos) break;
                start = tab + 1;
            }
            calls_.push_back(std::move(call));
        }
        if (taken) env->DeleteLocalRef(taken);
    }
    for (JavaCall& call : calls_) {
        if (call.claimed || call.words[0] != command.text) continue;
        // The given arguments must match from the first on, and further ones in the call are
        // ignored: play with click also matches the call play, click, 2. The length check keeps
        // std::equal from reading past the call's words.
        if (call.words.size() < command.args.size() + 1) continue;
        if (!std::equal(command.args.begin(), command.args.end(), call.words.begin() + 1)) continue;
        if (claim) call.claimed = true;
        return true;
    }
    return false;
}

namespace {

// What a failing `expect text` saw instead, topmost first, for the script's writer.
std::string textsOnScreen()
{
    constexpr size_t kMost = 24;
    const std::vector<ShownText> shown = shownTexts();
    std::string list;
    size_t listed = 0;
    for (auto it = shown.rbegin(); it != shown.rend() && listed < kMost; ++it, ++listed)
        list += (listed ? ", \"" : " (on screen: \"") + it->text + "\"";
    if (shown.size() > kMost) list += ", ...";
    return listed ? list + ")" : " (no text is on screen)";
}

} // namespace

bool Player::execute(const Command& given, std::string& error)
{
    // A copy, because the text named by the script is resolved to the game's own text before it is
    // compared.
    Command command = given;
    const bool namesText = command.verb == Verb::kTapText || command.verb == Verb::kExpectText ||
                           command.verb == Verb::kExpectNoText;
    if (namesText && !resolveGameText(command.text, error)) return false;
    auto textShown = [&] {
        for (const ShownText& shown : shownTexts())
            if (shown.text == command.text) return true;
        return false;
    };
    switch (command.verb) {
    case Verb::kTapPoint:
        return tap({command.x, command.y}, error);
    case Verb::kTapText: {
        std::optional<engine::Vec2> point;
        if (!keepLooking(
                command, [&] { return (point = pointForText(command.text)).has_value(); }, error)) {
            if (error.empty()) error = "no button or text \"" + command.text + "\" on screen";
            return false;
        }
        return tap(*point, error);
    }
    case Verb::kTapHint: {
        std::optional<engine::Vec2> point;
        std::string why;
        auto found = [&] { return (point = pointForHint(why)).has_value(); };
        if (!keepLooking(command, found, error)) {
            if (error.empty()) error = why;
            return false;
        }
        return tap(*point, error);
    }
    case Verb::kTapDialog:
        return tapDialog(command, error);
    case Verb::kTapQuest: {
        std::optional<engine::Vec2> point;
        // `x` does not always hold a coordinate: here it is the quest's number, and for a picture
        // it is passed on along with the picture's name.
        const int questNum = static_cast<int>(command.x);
        if (!keepLooking(
                command, [&] { return (point = pointForQuest(questNum)).has_value(); }, error)) {
            if (error.empty())
                error = "the quest column shows no icon of quest " + std::to_string(questNum);
            return false;
        }
        return tap(*point, error);
    }
    case Verb::kTapPicture: {
        std::optional<engine::Vec2> point;
        if (!keepLooking(
                command,
                [&] {
                    return (point = pointForPicture(command.text, static_cast<int>(command.x)))
                        .has_value();
                },
                error)) {
            if (error.empty()) {
                error = "no button with the picture " + command.text + " on screen (there are";
                for (const std::string& picture : shownButtonPictures()) error += " " + picture;
                error += ")";
            }
            return false;
        }
        return tap(*point, error);
    }
    case Verb::kTapObject:
        return tapObject(command, error);
    case Verb::kTapCell: {
        // Looks once, without waiting for the cell to appear.
        auto point = pointForCell(static_cast<int>(command.x), static_cast<int>(command.y), error);
        return point && tap(*point, error);
    }
    case Verb::kDrag:
        return drag(command, error);
    case Verb::kDragObject: {
        const auto from = pointForObjectCell(command.text, error);
        // The second object is looked up only if the first was found, so the reason given is that
        // of the first one missing.
        const auto to = from ? pointForObjectCell(command.target, error) : std::nullopt;
        return to && dragLine(*from, *to, command.frames, error);
    }
    case Verb::kPinch:
        return pinch(command, error);
    case Verb::kBack:
        input_->handle(synthetic::backKeyEvent(SDL_KEYDOWN));
        return frame(error);
    case Verb::kWait:
        return frames(command.frames, error);
    case Verb::kAway:
        return away(command.seconds, error);
    case Verb::kScreenshot:
        return screenshot(command.text, error);
    case Verb::kExpectText:
        if (keepLooking(command, textShown, error)) return true;
        if (error.empty()) error = "\"" + command.text + "\" is not on screen" + textsOnScreen();
        return false;
    case Verb::kExpectIsland:
        if (keepLooking(command, islandShown, error)) return true;
        if (error.empty()) error = "the island is not on screen";
        return false;
    case Verb::kExpectNoText:
        // Looks a single time, at the current screen; it does not wait for the text to go away.
        if (!textShown()) return true;
        error = "\"" + command.text + "\" is on screen";
        return false;
    case Verb::kExpectSql: {
        std::string answer;
        // A query that fails does not end the looking, as the test just counts as not met; the
        // save may open a few frames later. Its reason stays in `error` and takes the place of the
        // general message below.
        bool ok = keepLooking(
            command,
            [&] { return querySave(command, answer, error) && answer == command.expected; }, error);
        if (!ok && error.empty())
            error = "the save answers " + answer + ", not " + command.expected;
        return ok;
    }
    case Verb::kExpectJava:
        if (keepLooking(
                command, [&] { return claimJavaCall(command, true); }, error))
            return true;
        if (error.empty()) error = "the game did not call " + command.text;
        return false;
    case Verb::kExpectNoJava:
        // Passes false so that the look leaves the call unclaimed. Calls that an earlier
        // expectation claimed do not count against it.
        if (!claimJavaCall(command, false)) return true;
        error = "the game called " + command.text;
        return false;
    case Verb::kNetwork:
        return setNetwork(command.text == "on", error);
    // These need the process to end or concern the script as a whole, so they cannot be carried
    // out from inside the game and are refused here.
    case Verb::kRestart:
    case Verb::kKill:
    case Verb::kStep:
        break;
    }
    error = "the driver runs restart and kill itself";
    return false;
}

} // namespace

// Returns 1 only when the start fails, and then no "bye" is sent. Script lines that failed do not
// change the exit code, since they were already answered on the channel.
int runPlayer(const PlayerSettings& settings)
{
    Player player(settings);
    std::string error;
    if (!player.start(error)) {
        std::fprintf(stderr, "corvane-drive: %s\n", error.c_str());
        player.shutdown();
        return 1;
    }
    player.serve();
    player.shutdown();
    player.sayBye();
    return 0;
}

} // namespace driver
