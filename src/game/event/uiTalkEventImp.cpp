/// @file The talk panel, the talk plug-in and their registration.
#include "game/event/uiTalkEventImp.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <set>

#include "engine/action/CompositeActions.h"
#include "engine/action/Ease.h"
#include "engine/action/MoveActions.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/ImageView.h"
#include "game/data/DataManager.h"
#include "game/event/BalloonView.h"
#include "game/event/plugTalkEventImp.h"
#include "game/scene/GameManager.h"
#include "gc/AudioManager.h"
#include "gc/CallRegistry.h"
#include "util/FontSprite.h"
#include "zul/ClassRegistry.h"
#include "zul/StaticInit.h"
#include "zul/System.h"

namespace game {
namespace {

// Plays a talk scene as a chain of actions on one panel. ACT_Talk takes the next line and lights
// its speaker, ACT_TalkMove slides the picture to its side, and ACT_TalkBalloon shows the text and
// waits for a touch, which leads back to ACT_Talk. When the lines run out, ACT_TalkEnd slides the
// pictures away and the panel closes. The actions share m_current, the line being played, and
// m_board, which holds one picture per speaker. Both classes are registered by name, and the
// plug-in makes its panel through that registry.
const zul::StaticInit s_init([] {
  zul::EntryArgClass<plugBase, plugTalkEventImp>("game::plugBase", "plugTalkEvent");
  zul::EntryArgClass<uiBase, uiTalkEventImp>("game::uiBase", "uiTalkEvent");
});

constexpr std::uint8_t kOldestOpacity = 50;
constexpr std::uint8_t kNewestOpacity = 250;
constexpr int kOpacityStep = 50;

// Reads one argument, which must be passed as a const char*, since a variadic call does no
// conversion to it. Null becomes an empty string. The caller's va_list must not be read further
// after this call.
std::string argText(va_list args) {
  const char* text = va_arg(args, const char*);
  return text ? text : "";
}

const SYS_CHARA* charaOf(const std::string& speaker) {
  DataManager* data = DataManager::getReference();
  return data ? data->getSysChara(speaker) : nullptr;
}

float width() { return zul::System::RENDER_WIDTH; }
float height() { return zul::System::RENDER_HEIGHT; }

}  // namespace

// --- the plug-in ------------------------------------------------------------------------------

plugTalkEventImp::plugTalkEventImp(va_list args) {
  const std::string scene = argText(args);
  // Making the panel a parent ties the plug-in's life to it. The name goes through c_str() because
  // the panel's constructor reads a const char* from its arguments as well.
  if (uiBase* panel = zul::NewArgClass<uiBase>("uiTalkEvent", scene.c_str())) panel->addChild(this);
}

// --- the panel --------------------------------------------------------------------------------

uiTalkEventImp::uiTalkEventImp(va_list args) {
  registActionStart<uiTalkEventImp, ACT_Talk>();
  registActionStart<uiTalkEventImp, ACT_TalkMove>();
  registActionLoop<uiTalkEventImp, ACT_TalkMove>();
  registActionStart<uiTalkEventImp, ACT_TalkBalloon>();
  registActionStart<uiTalkEventImp, ACT_TalkEnd>();
  registActionLoop<uiTalkEventImp, ACT_TalkEnd>();
  registActionEnd<uiTalkEventImp, ACT_TalkEnd>();
  // m_scene is filled only further down, so the start of ACT_Talk has to run after this
  // constructor. Run at this point, it would find no lines and go straight to ACT_TalkEnd.
  changeAction<ACT_Talk>();

  const std::string name = argText(args);
  DataManager* data = DataManager::getReference();
  if (const TALK_SCE* scene = data ? data->getTalkScene(name) : nullptr) {
    m_scene = *scene;
  } else {
    // Played as a talk without lines, so that whoever waits for it goes on.
    m_scene.name = name;
    engine::log(engine::LogLevel::Error, "talk scene \"%s\" is not in the master data",
                name.c_str());
  }

  setBlackMask(true, kMaskOpacity);  // touch on: the panel swallows every touch

  m_view = static_cast<BalloonView*>(gc::NewCall<engine::Node>("BalloonView"));
  // Without a view no pictures are made and no balloons appear, but the lines can still be stepped
  // through by touch.
  if (m_view) {
    m_view->setContentSize(engine::Size(width(), height()));
    m_view->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    m_view->setPosition(engine::Vec2(0.0f, 0.0f));
    addChild(m_view);
  }

  // Remembers speakers whose picture failed, so that one with several lines is tried and logged
  // once rather than for every line.
  std::set<std::string> missing;
  for (const TALK_MSG& line : m_scene.lines) {
    if (m_board.count(line.speaker) != 0 || missing.count(line.speaker) != 0) continue;
    const SYS_CHARA* chara = charaOf(line.speaker);
    engine::Sprite* sprite = (chara && m_view) ? engine::Sprite::create(chara->img) : nullptr;
    if (sprite == nullptr) {
      missing.insert(line.speaker);
      engine::log(engine::LogLevel::Error,
                  "talk scene \"%s\": speaker \"%s\" has %s; the lines show without a picture",
                  name.c_str(), line.speaker.c_str(),
                  chara ? "a picture that cannot be loaded" : "no character record");
      continue;
    }
    m_view->addChild(sprite, 0);
    // The anchor is the top left corner, so a picture's x is its left edge; boardX and the
    // comparisons with half the screen width rely on this.
    sprite->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    sprite->setPosition(engine::Vec2(0.0f, height()));
    sprite->setVisible(false);
    m_board[line.speaker] = BOARD_DATA{kNotPlaced, sprite};
  }

  if (GameManager* manager = GameManager::getReference())
    if (engine::Node* ui = manager->getUINode()) ui->addChild(this, 1);
}

bool uiTalkEventImp::onTouchBegan(engine::Touch*, engine::Event*) {
  // Only a line waiting in ACT_TalkBalloon is advanced. A touch during a slide or at the end is
  // still claimed, but does not skip anything.
  if (isAction<ACT_TalkBalloon>()) changeAction<ACT_Talk>();
  return true;
}

// Each older balloon is 50 fainter, down to a floor: ages 0 to 3 give 250, 200, 150 and 100, and
// from age 4 on it is 50. Returning early for large ages also keeps the subtraction from going
// below the floor.
std::uint8_t uiTalkEventImp::balloonOpacity(size_t age) {
  const size_t steps = (kNewestOpacity - kOldestOpacity) / kOpacityStep;
  if (age >= steps) return kOldestOpacity;
  return static_cast<std::uint8_t>(kNewestOpacity - kOpacityStep * static_cast<int>(age));
}

// Null means that the speaker has no picture, which callers must allow for: such a line is played
// as text only.
uiTalkEventImp::BOARD_DATA* uiTalkEventImp::speakerBoard() {
  auto found = m_board.find(m_current.speaker);
  return found == m_board.end() ? nullptr : &found->second;
}

// Pictures hang from their top edge, so a positive offsetY lowers them from the top of the screen.
float uiTalkEventImp::speakerY() const {
  const SYS_CHARA* chara = charaOf(m_current.speaker);
  return height() - (chara ? chara->offsetY : 0.0f);
}

// Gives the left edge for a place. For a picture 400 wide on a screen 1000 wide, the results are
// -400, 0, 600 and, for any other place, 1000, which is just past the right edge.
float uiTalkEventImp::boardX(int pos, const engine::Sprite* sprite) const {
  const float w = sprite->getContentSize().width;
  switch (pos) {
    case kOffLeft:
      return -w;
    case kLeft:
      return 0.0f;
    case kRight:
      return width() - w;
    default:
      return width();
  }
}

// Stops the earlier slide first; otherwise two moves would pull the picture towards different
// targets.
void uiTalkEventImp::moveTo(engine::Sprite* sprite, float seconds, float x, float y) {
  sprite->stopAllActions();
  sprite->runAction(engine::Ease::elasticOut(engine::MoveTo::create(seconds, engine::Vec2(x, y)),
                                             kElasticPeriod));
}

// --- one line ---------------------------------------------------------------------------------

void uiTalkEventImp::action(ACT_Talk&, call::ActionStart) {
  // Also the way out for an empty scene, which ends without showing a line.
  if (m_next >= static_cast<int>(m_scene.lines.size())) {
    changeAction<ACT_TalkEnd>();
    return;
  }
  m_current = m_scene.lines[static_cast<size_t>(m_next)];
  ++m_next;
  // Dims all pictures before the speaker's is set back to white, so at most one is lit; when the
  // speaker has no picture, all stay dimmed.
  for (auto& entry : m_board)
    entry.second.sprite->setColor(engine::Color3B(kDimmed, kDimmed, kDimmed));
  if (BOARD_DATA* board = speakerBoard()) {
    // A speaker not yet on stage is put just off the side its line names, so that the slide comes
    // in from there. One already placed keeps its position and slides across if the side has
    // changed.
    if (board->pos == kNotPlaced)
      board->sprite->setPosition(
          engine::Vec2(boardX(isLeftLine() ? kOffLeft : kOffRight, board->sprite), speakerY()));
    board->sprite->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    board->sprite->setVisible(true);
    board->sprite->setColor(engine::Color3B::WHITE);
  }
  changeAction<ACT_TalkMove>();
}

void uiTalkEventImp::action(ACT_TalkMove&, call::ActionStart) {
  BOARD_DATA* board = speakerBoard();
  if (board == nullptr) {
    // Nothing to move for a speaker without a picture: its text shows at once.
    if (isExitLine())
      changeAction<ACT_Talk>();
    else
      changeAction<ACT_TalkBalloon>();
    return;
  }
  const bool left = isLeftLine();
  const bool exit = isExitLine();
  board->pos = left ? (exit ? kOffLeft : kLeft) : (exit ? kOffRight : kRight);
  const float x = board->sprite->getPositionX();
  const float targetX = boardX(board->pos, board->sprite);
  if (std::fabs(x - targetX) < FLT_EPSILON) {
    changeAction<ACT_TalkBalloon>();
    return;
  }
  moveTo(board->sprite, kSlideSeconds, targetX, speakerY());

  // Whoever stands on the speaker's half makes room.
  const float half = width() * 0.5f;
  // Compares left edges with the middle. On a screen 1000 wide, a left line sends off a picture at
  // x = 0, while one 400 wide standing at 600 stays.
  for (auto& entry : m_board) {
    engine::Sprite* other = entry.second.sprite;
    if (other == board->sprite) continue;
    const engine::Vec2 at = other->getPosition();
    if (left && at.x <= half)
      moveTo(other, kSlideSeconds, -other->getContentSize().width, at.y);
    else if (!left && at.x >= half)
      moveTo(other, kSlideSeconds, width(), at.y);
  }
}

void uiTalkEventImp::action(ACT_TalkMove& act, call::ActionLoop) {
  // The balloon waits for this delay, not for the slide to finish.
  if (act.elapsed <= kBalloonDelay) return;
  if (!isExitLine()) {
    changeAction<ACT_TalkBalloon>();
    return;
  }
  // No touch is awaited for a speaker who leaves; it comes in from off screen when it speaks
  // again.
  changeAction<ACT_Talk>();
  if (BOARD_DATA* board = speakerBoard()) board->pos = kNotPlaced;
}

void uiTalkEventImp::action(ACT_TalkBalloon&, call::ActionStart) {
  if (isExitLine() || m_view == nullptr) return;
  auto* balloon = engine::ui::ImageView::create(kBalloonPicture);
  engine::Label* label = engine::Label::createWithTTF(
      m_current.text, kFont, static_cast<float>(m_current.fontsize), engine::Size(),
      engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
  if (balloon == nullptr || label == nullptr) {
    engine::log(engine::LogLevel::Error, "talk balloon cannot be drawn (%s, %s)", kBalloonPicture,
                kFont);
    return;
  }
  balloon->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  balloon->setScale9Enabled(true);
  balloon->setCapInsets(engine::Rect(30.0f, 30.0f, 4.0f, 4.0f));
  label->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
  label->setTextColor(engine::Color4B(0, 0, 0, 255));
  label->setPosition(engine::Vec2(20.0f, 25.0f));
  // The width limit has to be set before the size is read, so that the balloon is measured around
  // the wrapped text.
  label->setMaxLineWidth(width() - kTextMargin);
  const engine::Size text = label->getContentSize();
  // With the label at (20, 25), the extra 50 leaves 20 on the left, 30 on the right and 25 above
  // and below: text of 200 by 60 gets a balloon of 250 by 110.
  balloon->setContentSize(engine::Size(text.width + 50.0f, text.height + 50.0f));
  balloon->addChild(label);

  DataManager* data = DataManager::getReference();
  if (data) {
    util::MojiMap icons;
    for (const auto& entry : data->getSysMojiMap()) icons[entry.first] = entry.second;
    util::setLabelMojiIcon(label, icons);
  }

  m_view->pushItem(balloon, isLeftLine() ? gc::PLS_LEFT : gc::PLS_RIGHT);

  const std::vector<BalloonView::BALLOON>& stack = m_view->getBalloons();
  // Runs after the push, so the new balloon is included and the whole stack is shaded afresh.
  // Index 0 gets the strongest opacity. The label is looked for as the balloon's first child, and
  // its text colour carries the same alpha.
  for (size_t i = 0; i < stack.size(); ++i) {
    const std::uint8_t opacity = balloonOpacity(i);
    stack[i].node->setOpacity(opacity);
    if (stack[i].node->getChildren().empty()) continue;
    if (auto* words = dynamic_cast<engine::Label*>(stack[i].node->getChildren().front()))
      words->setTextColor(engine::Color4B(0, 0, 0, opacity));
  }

  if (gc::AudioManager* audio = gc::AudioManager::getReference())
    audio->playSound(kTalkSound, false, kTalkVolume);
}

// --- the end ----------------------------------------------------------------------------------

void uiTalkEventImp::action(ACT_TalkEnd&, call::ActionStart) {
  const float half = width() * 0.5f;
  for (auto& entry : m_board) {
    engine::Sprite* sprite = entry.second.sprite;
    const engine::Vec2 at = sprite->getPosition();
    moveTo(sprite, kLeaveSeconds, at.x < half ? -sprite->getContentSize().width : width(), at.y);
  }
  if (m_view) m_view->closeOut(kLeaveSeconds);
  // Clears the darkening but leaves touch on, so the panel goes on taking touches while the
  // pictures leave.
  setBlackMask(true, 0);
}

// Waits for the pictures' slides but not for the balloons. With no pictures the sum is 0 and the
// action stops on the first pass.
void uiTalkEventImp::action(ACT_TalkEnd&, call::ActionLoop) {
  size_t moving = 0;
  for (const auto& entry : m_board) moving += entry.second.sprite->getNumberOfRunningActions();
  if (moving == 0) call::ActionReceiver::stopAction();
}

void uiTalkEventImp::action(ACT_TalkEnd&, call::ActionEnd) {
  m_next = 0;
  close();
}

}  // namespace game
