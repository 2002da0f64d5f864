/*
 * Feeds hand-made SDL events to the mapper and compares the touches, application callbacks and
 * text they turn into. The fixture sets up a 400 by 300 view without a window and a scene whose
 * listener writes each touch call as one line. The helpers fill in just the event fields they need
 * and pass the event straight to handle(), so SDL's own queue is not involved. Work that belongs
 * to the end of a poll, such as lifting the wheel's fingers, happens only when a test calls
 * endOfPoll().
 */
#include "host/InputMapper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/NullView.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/TextField.h"

namespace {

using Lines = std::vector<std::string>;

class RecordingApplication : public engine::Application {
 public:
  bool onLaunchFinished() override { return true; }
  void onEnterBackground() override { log.push_back("background"); }
  void onEnterForeground() override { log.push_back("foreground"); }
  void onFileDrop(int count, char** paths) override {
    std::string line = "drop";
    for (int i = 0; i < count; ++i) line += std::string(" ") + paths[i];
    log.push_back(line);
  }
  Lines log;
};

class InputMapperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    director().reset();
    view = engine::NullView::create(400.0f, 300.0f);
    director().setView(view);
    engine::Scene* scene = engine::Scene::create();
    director().runWithScene(scene);
    director().mainLoop(0.0f);
    auto* listener = engine::EventListenerTouchAllAtOnce::create();
    // Builds a handler that adds one line per call, with every finger of that call as id@x,y in
    // rounded view coordinates. Two fingers on one line therefore arrived together, and on two
    // lines separately.
    auto note = [this](const char* what) {
      return [this, what](const std::vector<engine::Touch*>& touches, engine::Event*) {
        std::string line = what;
        for (engine::Touch* t : touches) {
          const engine::Vec2& p = t->getLocationInView();
          line += " " + std::to_string(t->getId()) + "@" + std::to_string(std::lround(p.x)) + "," +
                  std::to_string(std::lround(p.y));
        }
        touches_.push_back(line);
      };
    };
    listener->onTouchesBegan = note("began");
    listener->onTouchesMoved = note("moved");
    listener->onTouchesEnded = note("ended");
    director().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, scene);
    mapper = std::make_unique<host::InputMapper>(*view);
  }
  // The mapper was built on the director's view, so it goes before the director is reset.
  void TearDown() override {
    mapper.reset();
    director().reset();
  }
  static engine::Director& director() { return engine::Director::instance(); }

  void button(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    mapper->handle(e);
  }
  void motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    mapper->handle(e);
  }
  void wheel(int notches, int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = notches;
    e.wheel.mouseX = x;
    e.wheel.mouseY = y;
    mapper->handle(e);
  }
  void key(Uint32 type, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    mapper->handle(e);
  }
  void window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    mapper->handle(e);
  }
  // The tests pass string literals, so handle() must neither change nor free the path.
  void drop(Uint32 type, const char* file = nullptr) {
    SDL_Event e{};
    e.type = type;
    e.drop.file = const_cast<char*>(file);
    mapper->handle(e);
  }

  // Committed and composed text sit in different members of the event, so the type picks the
  // buffer. snprintf cuts text that is too long and still ends it with a null.
  void text(Uint32 type, const char* utf8) {
    SDL_Event e{};
    e.type = type;
    char* into = type == SDL_TEXTINPUT ? e.text.text : e.edit.text;
    std::snprintf(into, SDL_TEXTINPUTEVENT_TEXT_SIZE, "%s", utf8);
    mapper->handle(e);
  }

  engine::NullView* view = nullptr;
  std::unique_ptr<host::InputMapper> mapper;
  Lines touches_;
};

TEST_F(InputMapperTest, LeftButtonIsFingerZeroInFramePixels) {
  mapper->setPixelScale(2.0f, 2.0f);
  motion(5, 5);  // no button: no finger
  button(SDL_MOUSEBUTTONDOWN, 10, 20);
  motion(30, 40);
  button(SDL_MOUSEBUTTONUP, 31, 41);
  motion(50, 50);
  // With a scale of 2 the press at 10,20 becomes 20,40. The motions before the press and after the
  // release leave no line.
  EXPECT_EQ(touches_, (Lines{"began 0@20,40", "moved 0@60,80", "ended 0@62,82"}));
}

TEST_F(InputMapperTest, WheelPinchesAroundThePointerAndLiftsAfterQuietPolls) {
  wheel(1, 200, 100);
  wheel(2, 200, 100);
  // Stops one poll short of the limit, so the next endOfPoll() is the one that lifts the fingers.
  for (int i = 1; i < host::InputMapper::kWheelPinchQuietPolls; ++i) mapper->endOfPoll();
  EXPECT_EQ(touches_.size(), 4u) << "still down before the last quiet poll";
  mapper->endOfPoll();
  // The fingers land 50 to each side of the pointer, and a move on the spot follows. Each notch
  // then pushes both out by 4: one notch gives 200 - 54 = 146 and 200 + 54 = 254, two more give
  // 138 and 262.
  EXPECT_EQ(touches_, (Lines{"began 0@150,100 1@250,100", "moved 0@150,100 1@250,100",
                             "moved 0@146,100 1@254,100", "moved 0@138,100 1@262,100",
                             "ended 0@138,100 1@262,100"}));
  touches_.clear();
  wheel(-1, 100, 50);  // rolled down: the fingers close in
  // The earlier pinch was lifted, so this one starts again from 50 to each side: 50 - 4 = 46 gives
  // 54 and 146.
  EXPECT_EQ(touches_.back(), "moved 0@54,50 1@146,50");
}

TEST_F(InputMapperTest, CtrlDragPinchesAboutThePressPoint) {
  key(SDL_KEYDOWN, SDLK_LCTRL);
  button(SDL_MOUSEBUTTONDOWN, 200, 150);
  motion(210, 160);  // right: spread by twice the distance
  motion(100, 150);  // far left: together, but never on top of each other
  button(SDL_MOUSEBUTTONUP, 100, 150);
  key(SDL_KEYUP, SDLK_LCTRL);
  button(SDL_MOUSEBUTTONDOWN, 5, 5);  // a plain press again
  // Only sideways motion counts: 10 to the right widens each side from 50 to 60, giving 140 and
  // 260, and the 10 down is ignored. At 100 to the left the half distance would be 50 - 100 = -50,
  // so it is held at 5, giving 195 and 205.
  EXPECT_EQ(touches_, (Lines{"began 0@150,150 1@250,150", "moved 0@150,150 1@250,150",
                             "moved 0@140,150 1@260,150", "moved 0@195,150 1@205,150",
                             "ended 0@195,150 1@205,150", "began 0@5,5"}));
}

TEST_F(InputMapperTest, ShiftPressPinsASecondFingerUntilShiftIsReleased) {
  key(SDL_KEYDOWN, SDLK_RSHIFT);
  button(SDL_MOUSEBUTTONDOWN, 100, 100);  // pinned
  button(SDL_MOUSEBUTTONUP, 100, 100);    // stays down
  button(SDL_MOUSEBUTTONDOWN, 300, 100);  // the other finger
  motion(280, 100);
  key(SDL_KEYUP, SDLK_RSHIFT);
  button(SDL_MOUSEBUTTONUP, 280, 100);
  // The pinned finger keeps id 0 through its button release, so the second press gets id 1.
  // Releasing shift lifts only finger 0; finger 1 stays down until its own button release.
  EXPECT_EQ(touches_, (Lines{"began 0@100,100", "began 1@300,100", "moved 1@280,100",
                             "ended 0@100,100", "ended 1@280,100"}));
}

TEST_F(InputMapperTest, WindowEventsReachTheApplication) {
  RecordingApplication app;
  int closes = 0;
  mapper->setCloseHandler([&] { ++closes; });
  window(SDL_WINDOWEVENT_MINIMIZED);
  // A repeated minimize or restore must not be reported twice: the log holds one background and
  // one foreground.
  window(SDL_WINDOWEVENT_MINIMIZED);
  EXPECT_TRUE(mapper->isInBackground());
  window(SDL_WINDOWEVENT_RESTORED);
  window(SDL_WINDOWEVENT_RESTORED);
  // Files between the begin and complete events are gathered into a single callback, so two paths
  // share one line.
  drop(SDL_DROPBEGIN);
  drop(SDL_DROPFILE, "/tmp/a.sav");
  drop(SDL_DROPFILE, "/tmp/b c.sav");
  drop(SDL_DROPCOMPLETE);
  drop(SDL_DROPFILE, "/tmp/alone");  // from a platform that sends no bracket
  window(SDL_WINDOWEVENT_CLOSE);
  EXPECT_EQ(app.log,
            (Lines{"background", "foreground", "drop /tmp/a.sav /tmp/b c.sav", "drop /tmp/alone"}));
  EXPECT_EQ(closes, 1);
}

TEST_F(InputMapperTest, KeyboardTypesIntoTheFocusedFieldOnly) {
  std::vector<std::string> told;
  // Writes down each call with the field's rectangle, so a repeated or missing notice shows up in
  // the list.
  mapper->setTextInputHandler([&](bool on, const SDL_Rect& r) {
    told.push_back(on ? "on " + std::to_string(r.x) + "," + std::to_string(r.y) + " " +
                            std::to_string(r.w) + "x" + std::to_string(r.h)
                      : "off");
  });
  auto* field = engine::ui::TextField::create("", "", 20);
  field->ignoreContentAdaptWithSize(false);
  field->setContentSize(engine::Size(100, 40));
  field->setAnchorPoint(engine::Vec2(0, 0));
  field->setPosition(50, 200);  // design y up: its top is 60 points below the window's top
  director().getRunningScene()->addChild(field);
  int returns = 0;
  field->addEventListener([&](engine::Ref*, engine::ui::TextField::EventType type) {
    if (type == engine::ui::TextField::EventType::KEYBOARD_RETURN) ++returns;
  });

  text(SDL_TEXTINPUT, "lost");  // nobody has the keyboard
  field->attachWithIME();
  // The handler hears about the focus here, at the end of the poll, not when the field is
  // attached.
  mapper->endOfPoll();
  text(SDL_TEXTINPUT, "\xE9\xA7\x85");    // 駅
  text(SDL_TEXTEDITING, "\xE3\x81\xAA");  // な, being composed
  key(SDL_KEYDOWN, SDLK_BACKSPACE);       // the input method's, not the field's
  key(SDL_KEYDOWN, SDLK_RETURN);
  // The label shows the committed text followed by the text still being composed.
  EXPECT_EQ(field->getLabel()->getString(), "\xE9\xA7\x85\xE3\x81\xAA");
  EXPECT_EQ(returns, 0);
  // The commit replaces the composed な. The x typed next is removed by the backspace, which
  // reaches the field again now that nothing is being composed, and the keypad's Enter counts as a
  // return.
  text(SDL_TEXTINPUT, "\xE5\x90\x8D");  // 名 committed
  text(SDL_TEXTINPUT, "x");
  key(SDL_KEYDOWN, SDLK_BACKSPACE);
  key(SDL_KEYDOWN, SDLK_KP_ENTER);
  EXPECT_EQ(field->getString(), "\xE9\xA7\x85\xE5\x90\x8D");
  EXPECT_EQ(returns, 1);
  field->detachWithIME();
  mapper->endOfPoll();
  mapper->endOfPoll();
  // The top edge is 300 - (200 + 40) = 60 from the window's top. The second quiet poll adds no
  // further "off", as only changes are reported.
  EXPECT_EQ(told, (std::vector<std::string>{"on 50,60 100x40", "off"}));
}

}  // namespace
