/// @file The typewriter text view and its registration.
#include "gc/GCTextViewImp.h"

#include <algorithm>
#include <cmath>

#include "engine/action/ColorActions.h"
#include "engine/text/Label.h"
#include "gc/CallRegistry.h"
#include "zul/Rand2.h"
#include "zul/StaticInit.h"
#include "zul/TimeManager.h"

namespace gc {
namespace {

// Types pending text out as one label per character. setText() queues text and starts the typing
// action, which execute() then steps. Each step gathers time and, for every character due, carries
// out a colour command in front of it, lets the callback rewrite it, places its label and moves
// the cursor. The action stops itself once nothing is pending. setFont() has to come before the
// first text, because labels, advance and wrapping all use its size.
zul::Rand2 s_rand;
const zul::StaticInit s_init([] {
  EntryCall<engine::Node, GCTextViewImp>("engine::Node", "gc::GCTextView");
});

/// Pauses on top of the usual one, in characters' time.
constexpr float kPauseAfterMark = 3.0f;  // "。", "、" and the full-width space
constexpr float kPauseAfterLineEnd = 4.0f;

/// Digits 0 to 8 give 0 to 254 in steps of 31.8; the formula leaves the byte range for 9 and for
/// characters that are not digits, so it is held inside it.
uint8_t colorChannel(char digit) {
  // '4' gives 127 and '8' gives 254; '9' would give 286 and is held at 255, while a space lands
  // far below 0 and becomes 0.
  float value = std::trunc(static_cast<float>(digit - '0') * 31.8f);
  return static_cast<uint8_t>(std::clamp(value, 0.0f, 255.0f));
}

bool isPauseMark(const std::string& character) {
  return character == "\xE3\x80\x82"      // 。
         || character == "\xE3\x80\x81"   // 、
         || character == "\xE3\x80\x80";  // full-width space
}

}  // namespace

GCTextViewImp::GCTextViewImp() {
  registActionStart<GCTextViewImp, ACT_TextPut>();
  registActionLoop<GCTextViewImp, ACT_TextPut>();
  registActionEnd<GCTextViewImp, ACT_TextPut>();
  schedule([this](float dt) { execute(dt); }, "gc.GCTextView.execute");
}

void GCTextViewImp::setFont(const std::string& path, int size) {
  m_fontPath = path;
  m_fontSize = size;
  // Size 20 gives a line height of 34. This overwrites a height from setFontMargin(), so a custom
  // one must be set after the font.
  m_lineHeight = static_cast<float>(size) * 0.7f + static_cast<float>(size);
}

void GCTextViewImp::setFontMargin(float x, float y) {
  m_marginX = x;
  m_lineHeight = y;
}

void GCTextViewImp::setOutline(const engine::Color4B& color, int size) {
  m_outlineOn = true;
  m_outlineColor = color;
  m_outlineSize = size;
}

void GCTextViewImp::setShadow(const engine::Color4B& color, const engine::Size& offset) {
  m_shadowOn = true;
  m_shadowColor = color;
  m_shadowOffset = offset;
}

// Font, outline, shadow and text colour stay as they are, including a colour last switched by a
// "~t" command.
void GCTextViewImp::clear() {
  m_cursorX = 0.0f;
  m_cursorY = 0.0f;
  m_justWrapped = false;
  removeAllChildren();
  m_pending.clear();
  m_onChar = nullptr;
  call::ActionReceiver::stopAction();
}

void GCTextViewImp::setText(const std::string& text, CharCallback onChar) {
  m_pending += text;
  m_onChar = std::move(onChar);
  changeAction(ACT_TextPut());
}

void GCTextViewImp::execute(float dt) { call::ActionReceiver::execute(dt); }

void GCTextViewImp::action(ACT_TextPut& act, call::ActionStart) {
  // The first character comes out in this very step.
  act.time = m_typeSpeed;
}

void GCTextViewImp::action(ACT_TextPut& act, call::ActionLoop) {
  const float widthLimit = getContentSize().width - static_cast<float>(m_fontSize);
  zul::TimeManager* time = zul::TimeManager::getReference();
  act.time += time ? time->getFrameVelocityF() : act.dt;
  if (act.time < m_typeSpeed) return;
  // One long frame can type several characters: at speed 0.05, a gathered 0.12 types two and
  // carries 0.02 over.
  do {
    if (!m_pending.empty() && m_pending[0] == '~') runCommand();
    std::string character = takeCharacter();
    // The character is already off the pending text, so an empty rest means it was the last. The
    // line end and pause tests below see the rewritten text.
    if (m_onChar) m_onChar(character, m_pending.empty());
    if (character == "\n") {
      // A line end right after a wrap would leave an empty line and a pause nobody asked for.
      if (!m_justWrapped) {
        newLine();
        act.time -= kPauseAfterLineEnd * m_typeSpeed;
      }
      // Only one line end is swallowed after a wrap; a second one does open an empty line.
      m_justWrapped = false;
    } else {
      m_justWrapped = false;
      placeLabel(character);
      // At speed 0.05 a mark takes 0.15 here and the usual 0.05 below, so the next character waits
      // four characters' time.
      if (isPauseMark(character)) act.time -= kPauseAfterMark * m_typeSpeed;
      m_cursorX += static_cast<float>(m_fontSize);
      // With width 100 and size 20 the limit is 80: characters stand at 0, 20, 40, 60 and 80, and
      // the fifth moves the cursor to 100 and wraps.
      if (m_cursorX > widthLimit) {
        m_justWrapped = true;
        newLine();
      }
    }
    if (m_pending.empty()) {
      call::ActionReceiver::stopAction();
      return;
    }
    act.time -= m_typeSpeed;
  } while (act.time >= m_typeSpeed);
}

// "~t840" sets the colour 254, 127, 0. An unknown or cut-off command is still taken off the text,
// so it is never typed.
void GCTextViewImp::runCommand() {
  const std::string command = m_pending.substr(0, 5);
  m_pending.erase(0, command.size());
  if (command.size() == 5 && command[1] == 't')
    setTextColor(engine::Color4B(colorChannel(command[2]), colorChannel(command[3]),
                                 colorChannel(command[4]), 255));
}

std::string GCTextViewImp::takeCharacter() {
  if (m_pending.empty()) return std::string();
  const auto first = static_cast<unsigned char>(m_pending[0]);
  size_t length = first < 0x80 ? 1 : first < 0xE0 ? 2 : first < 0xF0 ? 3 : 4;
  // A sequence cut short at the end of the text yields just the bytes that are there.
  length = std::min(length, m_pending.size());
  std::string character = m_pending.substr(0, length);
  m_pending.erase(0, length);
  return character;
}

void GCTextViewImp::placeLabel(const std::string& character) {
  engine::Label* label =
      engine::Label::createWithTTF(character, m_fontPath, static_cast<float>(m_fontSize));
  if (!label) return;
  label->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  label->setPosition(m_cursorX, m_cursorY);
  label->setOpacity(0);
  label->setTextColor(m_textColor);
  if (m_outlineOn) label->enableOutline(m_outlineColor, m_outlineSize);
  if (m_shadowOn) label->enableShadow(m_shadowColor, m_shadowOffset, 1);
  addChild(label);
  // The fade lasts two characters' time, so neighbouring characters fade in overlapped.
  label->runAction(engine::FadeTo::create(2.0f * m_typeSpeed, 255));
}

void GCTextViewImp::newLine() {
  m_cursorX = 0.0f;
  m_cursorY -= m_lineHeight;
}

}  // namespace gc
