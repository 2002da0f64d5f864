// The gesture rules shared by scenes and touch nodes, run through both recognisers.
#include "gc/GestureTracker.h"

#include <memory>

#include "gc/SceneFixture.h"
#include "gc/TouchsNode.h"

namespace {

using stationtest::Log;

// Picks which recogniser start() builds. The parameterised tests send the same fingers through
// both, so a rule that holds for one alone has to be written into the expected log.
enum class Kind { Scene, Node };

using GestureScene = stationtest::Recording<gc::SceneBase>;
using GestureOwner = stationtest::Recording<gc::TouchsNode>;

// The recogniser's hooks write lines into log and the tests compare the whole log, so a hook that
// is called too often, too late or not at all shows up as well as a wrong value.
class GestureTest : public stationtest::SceneTest {
 protected:
  /// A running scene that recognises gestures itself, or a touch node attached to a node in a
  /// running scene.
  void start(Kind kind) {
    if (kind == Kind::Scene) {
      auto* scene = new GestureScene();
      scene->record(&log);
      scene->initTouches();
      director().runWithScene(scene);
    } else {
      // This scene is not asked to recognise gestures itself: what reaches log comes from the
      // touch node alone.
      auto* scene = new gc::SceneBase();
      engine::Node* target = engine::Node::create();
      scene->addChild(target);
      // The touch node is held by the fixture, not by the scene, so it must live in a member to
      // outlast start().
      m_owner = std::make_unique<GestureOwner>();
      m_owner->record(&log);
      m_owner->attachment(target);
      director().runWithScene(scene);
    }
    frame();
  }

  // Declared before m_owner and so destroyed after it, because the touch node has been given a
  // pointer to this log.
  Log log;
  std::unique_ptr<GestureOwner> m_owner;
};

// --- taps ---------------------------------------------------------------------------------------

struct Tap {
  float waitBefore;  // seconds of frames before this begin
  float x;
  int id = 0;
  int fingers = 1;  // 2: a second finger goes down in the same event
};

// One sequence of taps with the log expected from each recogniser. The two differ where a gap
// falls between the windows, as 0.3 s does.
struct TapCase {
  const char* name;
  std::vector<Tap> taps;
  Log scene;  // with the 0.2 s window
  Log node;   // with the 0.4 s window
};

// GoogleTest finds this by argument-dependent lookup and prints the name on a failure instead of
// the bytes of the struct.
void PrintTo(const TapCase& c, std::ostream* os) { *os << c.name; }

class TapTest : public GestureTest, public ::testing::WithParamInterface<TapCase> {
 protected:
  // No finger is lifted between taps, so double taps are judged here from the begins alone.
  Log run(Kind kind) {
    start(kind);
    for (const Tap& tap : GetParam().taps) {
      frame(tap.waitBefore);
      Finger first(tap.id, tap.x, 100.0f);
      // Goes down only in a two-finger tap; 300 to the right with the next id, it cannot be taken
      // for a repeat of the first finger.
      Finger second(tap.id + 1, tap.x + 300.0f, 100.0f);
      if (tap.fingers == 2)
        began({&first, &second});
      else
        began({&first});
    }
    return log;
  }
};

TEST_P(TapTest, SceneWindow) { EXPECT_EQ(run(Kind::Scene), GetParam().scene); }
TEST_P(TapTest, TouchNodeWindow) { EXPECT_EQ(run(Kind::Node), GetParam().node); }

// The double tap does not replace the second start: both hooks run, the double first.
const Log kDoubleAt119{"start 100,100", "double", "start 119,100"};
const Log kTwoStarts119{"start 100,100", "start 119,100"};

// Each tap is measured against the one just before it: 130 is 30 away from the first tap at 100
// but 15 from the second at 115, so it is a double tap again. In the two-finger case the last tap
// is 10 away and about 0.1 s after the first, near and early enough, so only the two-finger begin
// between them can have closed the window.
INSTANTIATE_TEST_SUITE_P(
    Gestures, TapTest,
    ::testing::Values(TapCase{"NineteenApartIsADoubleTapBeforeTheSecondStart",
                              {{0.0f, 100.0f}, {0.1f, 119.0f}},
                              kDoubleAt119,
                              kDoubleAt119},
                      TapCase{"TwentyFiveApartIsTwoTaps",
                              {{0.0f, 100.0f}, {0.1f, 125.0f}},
                              {"start 100,100", "start 125,100"},
                              {"start 100,100", "start 125,100"}},
                      TapCase{"OnlyTheTouchNodeWindowIsStillOpenAfterAThirdOfASecond",
                              {{0.0f, 100.0f}, {0.3f, 119.0f}},
                              kTwoStarts119,
                              kDoubleAt119},
                      TapCase{"BothWindowsAreClosedAfterHalfASecond",
                              {{0.0f, 100.0f}, {0.5f, 119.0f}},
                              kTwoStarts119,
                              kTwoStarts119},
                      TapCase{"ASecondTapOfAnotherFingerIsNoDoubleTap",
                              {{0.0f, 100.0f}, {0.1f, 119.0f, 1}},
                              kTwoStarts119,
                              kTwoStarts119},
                      TapCase{"ATwoFingerBeginStartsNothingAndClosesTheWindow",
                              {{0.0f, 100.0f}, {0.05f, 100.0f, 0, 2}, {0.05f, 110.0f}},
                              {"start 100,100", "start 110,100"},
                              {"start 100,100", "start 110,100"}},
                      TapCase{
                          "AThirdTapNearTheSecondIsADoubleTapAgain",
                          {{0.0f, 100.0f}, {0.05f, 115.0f}, {0.05f, 130.0f}},
                          {"start 100,100", "double", "start 115,100", "double", "start 130,100"},
                          {"start 100,100", "double", "start 115,100", "double", "start 130,100"}}),
    [](const ::testing::TestParamInfo<TapCase>& test) { return std::string(test.param.name); });

// --- moves and pinches --------------------------------------------------------------------------

void PrintTo(Kind kind, std::ostream* os) { *os << (kind == Kind::Scene ? "scene" : "touch node"); }

class GestureKindTest : public GestureTest, public ::testing::WithParamInterface<Kind> {};

// Steps and totals are the old location minus the new one. The first step is 100-130 and 100-120,
// so -30,-20, while the total counts from (90, 90) and gives -40,-30. The second move adds its own
// step of -5,0 to reach -45,-30.
TEST_P(GestureKindTest, MovesReportNegatedStepsAndTotalsFromThePreviousLocationAtTheBegin) {
  start(GetParam());
  Finger f(0, 90.0f, 90.0f);
  f.moveTo(100.0f, 100.0f);  // the engine's previous location at the begin is (90, 90)
  began({&f});
  f.moveTo(130.0f, 120.0f);
  moved({&f});
  f.moveTo(135.0f, 120.0f);
  moved({&f});
  ended({&f});
  EXPECT_EQ(log, (Log{"start 100,100", "move 130,120 back -30,-20 total -40,-30",
                      "move 135,120 back -5,0 total -45,-30", "end 135,120"}));
}

TEST_P(GestureKindTest, EveryPinchStartsAtZeroAndAFingerLeftOverFollowsTheRecogniserRule) {
  start(GetParam());
  Finger a(0, 100.0f, 100.0f);
  Finger b(1, 200.0f, 100.0f);
  // Fingers that go down in separate events each report a start; the pinch begins with the first
  // move that carries both.
  began({&a});
  began({&b});
  a.moveTo(90.0f, 100.0f);
  b.moveTo(210.0f, 100.0f);
  moved({&a, &b});  // 120 apart: the base length
  a.moveTo(80.0f, 100.0f);
  moved({&a, &b});
  ended({&b});
  a.moveTo(70.0f, 100.0f);
  moved({&a});  // against b's last two-finger location (210, 100) for a touch node
  ended({&a});
  // A new pinch takes a new base length.
  began({&a});
  began({&b});
  b.moveTo(250.0f, 100.0f);
  moved({&a, &b});
  b.moveTo(260.0f, 100.0f);
  moved({&a, &b});

  Log expected{"start 100,100", "start 200,100", "pinch 0", "pinch 10", "end 210,100"};
  // The touch node still measures the finger left over: 210-70 is 140, less the base length of 120
  // makes 20. The scene reports nothing for that move.
  if (GetParam() == Kind::Node) expected.push_back("pinch 20");
  for (const char* line : {"end 70,100", "start 70,100", "start 210,100", "pinch 0", "pinch 10"})
    expected.push_back(line);
  EXPECT_EQ(log, expected);
}

// The begin of c has to drop the pinch state, or its move would be reported as a pinch or
// swallowed, as happens to the finger left over in the test above.
TEST_P(GestureKindTest, ANewBeginEndsThePinchSoOneFingerMovesAgain) {
  start(GetParam());
  Finger a(0, 100.0f, 100.0f);
  Finger b(1, 200.0f, 100.0f);
  began({&a});
  began({&b});
  // Neither finger has changed its place, but this move is what puts the recogniser into a pinch.
  moved({&a, &b});
  ended({&b});
  ended({&a});
  log.clear();
  Finger c(0, 300.0f, 300.0f);
  began({&c});
  c.moveTo(310.0f, 300.0f);
  moved({&c});
  EXPECT_EQ(log, (Log{"start 300,300", "move 310,300 back -10,0 total -10,0"}));
}

// A start is therefore not always followed by an end; an owner that counts on the pair gets no
// word of a cancelled touch.
TEST_P(GestureKindTest, ACancelledTouchCallsNoHook) {
  start(GetParam());
  Finger f(0, 100.0f, 100.0f);
  began({&f});
  log.clear();
  cancelled({&f});
  EXPECT_TRUE(log.empty());
}

INSTANTIATE_TEST_SUITE_P(Gestures, GestureKindTest, ::testing::Values(Kind::Scene, Kind::Node),
                         [](const ::testing::TestParamInfo<Kind>& test) {
                           // GoogleTest takes only letters, digits and underscores in these names,
                           // so the text with a space from PrintTo cannot be used.
                           return test.param == Kind::Scene ? "Scene" : "TouchNode";
                         });

}  // namespace
