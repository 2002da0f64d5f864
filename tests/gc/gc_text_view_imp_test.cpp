#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/Label.h"
#include "gc/CallRegistry.h"
#include "gc/GCTextViewImp.h"
#include "gc/ViewFixture.h"
#include "zul/Singleton.h"
#include "zul/TimeManager.h"

namespace {

using engine::Color4B;
using engine::Label;
using engine::Vec2;

/// Reports the same frame time every frame.
class FixedFrameTime : public zul::SingletonImplement<zul::TimeManager> {
 public:
  explicit FixedFrameTime(double frame) : m_frame(frame) {}
  void setScale(double) override {}
  double getScale() const override { return 1.0; }
  double getTotalTime() const override { return 0.0; }
  double getFrameVelocity() const override { return m_frame; }
  double getFrameVelocityNoScale() const override { return m_frame; }
  double getFPS() const override { return 1.0 / m_frame; }
  float getTotalTimeF() const override { return 0.0f; }
  float getFrameVelocityF() const override { return static_cast<float>(m_frame); }
  float getFrameVelocityNoScaleF() const override { return static_cast<float>(m_frame); }

 private:
  double m_frame;
};

// Binary fractions, so that every sum of frame times is exact: four frames per character.
constexpr float kSpeed = 1.0f / 16;
constexpr float kDt = 1.0f / 64;

class TextViewTest : public stationtest::ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    view = dynamic_cast<gc::GCTextView*>(gc::NewCall<engine::Node>("gc::GCTextView"));
    ASSERT_NE(view, nullptr);
    view->setContentSize(engine::Size(400, 200));
    view->setFont("fonts/missing.ttf", 20);
    view->setTypeSpeed(kSpeed);
    scene->addChild(view);
  }

  /// Types the text over the given frames of dt each; returns each character with the frame
  /// (from 1) in which it came, as "frame:character".
  std::vector<std::string> type(const std::string& text, int frames, float dt = kDt) {
    setFrameTime(dt);
    std::vector<std::string> seen;
    int now = 0;
    view->setText(text,
                  [&](std::string& c, bool) { seen.push_back(std::to_string(now) + ":" + c); });
    for (now = 1; now <= frames; ++now) frame(dt);
    return seen;
  }
  void setFrameTime(float dt) {
    zul::DestroyAllSingletons();
    new FixedFrameTime(dt);
  }
  Label* label(size_t i) const {
    const auto& children = view->getChildren();
    return i < children.size() ? dynamic_cast<Label*>(children[i]) : nullptr;
  }
  size_t labels() const { return view->getChildrenCount(); }

  gc::GCTextView* view = nullptr;
};

TEST_F(TextViewTest, PausesAfterMarksAndLineEnds) {
  struct Case {
    const char* text;
    float dt;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      // The first character comes at once and its frame counts towards the next one.
      {"ab。cd", kDt, {"1:a", "4:b", "8:。", "24:c", "28:d"}},
      {"a、b", kDt, {"1:a", "4:、", "20:b"}},
      {"a\xE3\x80\x80"
       "b",
       kDt,
       {"1:a", "4:\xE3\x80\x80", "20:b"}},
      {"a\nb", kDt, {"1:a", "4:\n", "24:b"}},
      // Frames longer than a character bring several at once.
      {"abcde", 3 * kSpeed, {"1:a", "1:b", "1:c", "1:d", "2:e"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    view->clear();
    EXPECT_EQ(type(c.text, 40, c.dt), c.expected);
    EXPECT_TRUE(view->isTextEnd());
  }
}

TEST_F(TextViewTest, LabelsFadeInAlongLinesThatWrapBeforeTheRightEdge) {
  view->setContentSize(engine::Size(100, 200));  // 80 wide for characters of size 20
  view->setOutline(Color4B(1, 2, 3, 4), 2);
  view->setShadow(Color4B(5, 6, 7, 8), engine::Size(3, -3));
  // A line end right after a wrap neither breaks again nor waits longer.
  std::vector<std::string> seen = type("abcde\nf\ng", 80);
  ASSERT_EQ(seen.size(), 9u);
  EXPECT_EQ(seen[6], "24:f");
  EXPECT_EQ(seen[8], "48:g");
  ASSERT_EQ(labels(), 7u);
  const float line = 20 * 0.7f + 20;
  const Vec2 at[] = {{0, 0}, {20, 0}, {40, 0}, {60, 0}, {80, 0}, {0, -line}, {0, -2 * line}};
  for (size_t i = 0; i < labels(); ++i) EXPECT_EQ(label(i)->getPosition(), at[i]) << i;

  Label* first = label(0);
  EXPECT_EQ(first->getString(), "a");
  EXPECT_EQ(first->getAnchorPoint(), Vec2(0, 0.5f));
  EXPECT_EQ(first->getFontSize(), 20);
  EXPECT_EQ(first->getOutlineSize(), 2);
  EXPECT_EQ(first->getOutlineColor(), Color4B(1, 2, 3, 4));
  EXPECT_EQ(first->getShadowColor(), Color4B(5, 6, 7, 8));
  EXPECT_EQ(first->getShadowOffset(), engine::Size(3, -3));
  EXPECT_EQ(first->getShadowBlurRadius(), 1);
  EXPECT_EQ(first->getOpacity(), 255);

  // The newest one is still fading in, over two characters' time.
  view->clear();
  type("x", 1);
  EXPECT_EQ(label(0)->getOpacity(), 0);
  frame(kDt);
  EXPECT_EQ(label(0)->getOpacity(), 32);  // an eighth of the way
  for (int i = 0; i < 7; ++i) frame(kDt);
  EXPECT_EQ(label(0)->getOpacity(), 255);
}

TEST_F(TextViewTest, ColourCommands) {
  struct Case {
    const char* text;
    std::vector<std::string> typed;
    Color4B color;  // of the last label
  };
  const Case cases[] = {
      {"~t800a", {"a"}, Color4B(254, 0, 0, 255)},
      {"~t012a", {"a"}, Color4B(0, 31, 63, 255)},
      {"~t345a", {"a"}, Color4B(95, 127, 159, 255)},
      {"~t678a", {"a"}, Color4B(190, 222, 254, 255)},
      // Past the byte range: held at its edges.
      {"~t9/0a", {"a"}, Color4B(255, 0, 0, 255)},
      {"~x123a", {"a"}, Color4B(255, 255, 255, 255)},
      // Only the first of two is run; the second is typed.
      {"~t080~t800", {"~", "t", "8", "0", "0"}, Color4B(0, 254, 0, 255)},
      // At the very end it leaves one empty character, which still takes its place.
      {"a~t080", {"a", ""}, Color4B(0, 254, 0, 255)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    view->clear();
    view->setTextColor(Color4B(255, 255, 255, 255));
    std::vector<std::string> typed;
    for (const std::string& s : type(c.text, 40)) typed.push_back(s.substr(s.find(':') + 1));
    EXPECT_EQ(typed, c.typed);
    ASSERT_EQ(labels(), c.typed.size());
    EXPECT_EQ(label(labels() - 1)->getTextColor(), c.color);
    EXPECT_EQ(label(labels() - 1)->getPositionX(), 20.0f * (labels() - 1));
  }
}

TEST_F(TextViewTest, CallbackSeesEachCharacterOnceAndMayRewriteIt) {
  setFrameTime(kDt);
  std::vector<std::string> seen;
  int last = 0;
  view->setText("x\xE3\x81\x82y", [&](std::string& c, bool isLast) {
    seen.push_back(c);
    last += isLast;
    if (c == "y") c = "z";
  });
  for (int i = 0; i < 20; ++i) frame(kDt);
  EXPECT_EQ(seen, (std::vector<std::string>{"x", "\xE3\x81\x82", "y"}));
  EXPECT_EQ(last, 1);
  ASSERT_EQ(labels(), 3u);
  EXPECT_EQ(label(2)->getString(), "z");
}

TEST_F(TextViewTest, ClearAndMoreTextWhileTyping) {
  std::vector<std::string> seen = type("a。b", 5);  // b waits till frame 20
  EXPECT_EQ(seen, (std::vector<std::string>{"1:a", "4:。"}));
  // More text restarts the typing at once, whatever pause was running.
  int now = 5;
  seen.clear();
  view->setText("c", [&](std::string& c, bool) { seen.push_back(std::to_string(now) + ":" + c); });
  for (now = 6; now <= 12; ++now) frame(kDt);
  EXPECT_EQ(seen, (std::vector<std::string>{"6:b", "9:c"}));

  seen = type("defgh", 6);
  EXPECT_EQ(seen.size(), 2u);
  view->clear();
  EXPECT_EQ(labels(), 0u);
  EXPECT_TRUE(view->isTextEnd());
  for (int i = 0; i < 20; ++i) frame(kDt);
  EXPECT_EQ(labels(), 0u);
  // Typing starts over at the top left.
  type("i", 1);
  ASSERT_EQ(labels(), 1u);
  EXPECT_EQ(label(0)->getPosition(), Vec2(0, 0));
}

}  // namespace
