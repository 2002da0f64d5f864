/// @file The opening's title: "presented by" and the maker over white, the camera gliding onto
/// the first station while the white fades, then the title for three seconds.
#include "engine/action/ColorActions.h"
#include "engine/base/Assert.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "game/data/DataManager.h"
#include "game/data/GameStatus.h"
#include "game/event/plugOpeningImp.h"
#include "game/scene/CameraManager.h"
#include "game/scene/GameManager.h"
#include "gc/AudioManager.h"
#include "platform/SystemManager.h"
#include "zul/System.h"

namespace game {
namespace {

// Plays the first scene of the opening. The start handler lays an opaque white cover with
// transparent texts and a transparent title above it, and puts the camera at its starting point.
// The loop handler then walks act.step from 0 to 5, waiting either on act.elapsed or on the fades
// still running on a node. Both handlers share the node members, which the loop clears when it
// asks for ACT_SCENE2.
constexpr int kCoverZ = 999;
constexpr int kTextZ = 1000;
const engine::Vec3 kTitleTurn(30.0f, 40.0f, 0.0f);
constexpr float kTitleLookLen = 20.0f;
constexpr float kGlideSeconds = 10.0f;

// The text starts at opacity 0 and stays unseen until the loop runs a FadeIn on it.
engine::ui::Text* titleText(const std::string& line, const char* font, float size,
                            const engine::Color4B& colour, const engine::Color4B& outline,
                            int outlineWidth, float y) {
  engine::ui::Text* t = engine::ui::Text::create(line, font, size);
  t->setTextColor(colour);
  t->enableOutline(outline, outlineWidth);
  t->enableShadow(engine::Color4B(0, 0, 0, 255), engine::Size(7, -7), 1);
  t->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  t->setPosition(zul::System::RENDER_WIDTH2, y);
  t->setOpacity(0);
  return t;
}

// A missing node counts as settled, so a cover or title that was not made cannot hold the loop in
// step 2 or 4.
bool settled(const engine::Node* node) { return !node || node->getNumberOfRunningActions() == 0; }

// Takes the pointer by reference so that the member itself becomes null and does not go on
// pointing at a node that has left the scene.
template <class T>
void detach(T*& node) {
  if (node) node->removeFromParent();
  node = nullptr;
}

void fade(engine::Node* node, engine::Action* action) {
  if (node) node->runAction(action);
}

}  // namespace

void plugOpeningImp::action(ACT_SCENE1&, call::ActionStart) {
  GameManager* game = GameManager::getReference();
  engine::Node* ui = game ? game->getUINode() : nullptr;
  if (ui) {
    const float w = zul::System::RENDER_WIDTH, h2 = zul::System::RENDER_HEIGHT2;
    const engine::Color4B white(255, 255, 255, 255), red(255, 0, 0, 255);
    m_whiteCover = engine::ui::Layout::create();
    m_whiteCover->setContentSize(engine::Size(w, zul::System::RENDER_HEIGHT));
    m_whiteCover->setBackGroundColorType(engine::ui::Layout::BackGroundColorType::SOLID);
    m_whiteCover->setBackGroundColor(engine::Color3B(255, 255, 255));
    m_whiteCover->setBackGroundColorOpacity(255);
    ui->addChild(m_whiteCover, kCoverZ);

    m_presentedByText = titleText("presented by", kTitleFont, 40, white, red, 5, h2 + 65.0f);
    ui->addChild(m_presentedByText, kTextZ);
    m_makerText = titleText("V A D U", kTitleFont, 90, white, red, 10, h2 - 65.0f);
    ui->addChild(m_makerText, kTextZ);

    gc::SystemManager* system = gc::SystemManager::getReference();
    if (system && system->isJapanCode()) {
      engine::ui::ImageView* logo = engine::ui::ImageView::create(kLogo);
      // If the picture cannot be made, m_titleNode becomes null; the loop still passes through the
      // title steps, with nothing to show.
      if (logo) {
        logo->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        logo->setPosition(zul::System::RENDER_WIDTH2, h2);
        logo->setOpacity(0);
      }
      m_titleNode = logo;
    } else {
      DataManager* data = DataManager::getReference();
      m_titleNode = titleText(data ? data->getMessage("TITLE") : "TITLE", "res/ui/font_main.otf",
                              120, red, white, 10, h2 - 65.0f);
    }
    if (m_titleNode) ui->addChild(m_titleNode, kTextZ);
  }

  if (CameraManager* camera = CameraManager::getReference()) {
    // Stays off for the whole glide; step 4 of the loop switches it on again, so the two calls
    // must stay paired.
    camera->setLimitEnable(false);
    camera->setLookPos(100.0f, 0.0f, -2.5f);
    camera->setLookLen(kTitleLookLen);
    camera->setLookRot(kTitleTurn.x, kTitleTurn.y, kTitleTurn.z);
    camera->update();
  }
}

void plugOpeningImp::action(ACT_SCENE1& act, call::ActionLoop) {
  switch (act.step) {
    case 0: {
      if (act.elapsed <= 0.5f) return;
      if (gc::AudioManager* audio = gc::AudioManager::getReference())
        audio->playMusic(kTitleMusic, false);
      DataManager* data = DataManager::getReference();
      CameraManager* camera = CameraManager::getReference();
      if (camera && data && !data->gameData()->stationList.empty()) {
        const int homeNum = data->gameData()->getNowStation().homeNum;
        // Half of homeNum times 5: a homeNum of 8 gives x = 20. Distance and rotation equal those
        // set at the start, so only the looked-at point travels, from x = 100.
        camera->setLookPos(homeNum * 5 * 0.5f, 0.0f, -2.5f);
        camera->setLookLen(kTitleLookLen);
        camera->setLookRot(kTitleTurn.x, kTitleTurn.y, kTitleTurn.z);
        camera->updateAnime(kGlideSeconds);
      }
      fade(m_whiteCover, engine::FadeOut::create(10.0f));
      fade(m_presentedByText, engine::FadeIn::create(3.0f));
      fade(m_makerText, engine::FadeIn::create(3.0f));
      act.step = 1;
      return;
    }
    case 1:
      // The clock has run since the action began, not since step 0. The texts fade in from about
      // 0.5 to 3.5 seconds, stand until 5 and are gone at about 9, before the cover is.
      if (act.elapsed <= 5.0f) return;
      fade(m_presentedByText, engine::FadeOut::create(4.0f));
      fade(m_makerText, engine::FadeOut::create(4.0f));
      act.step = 2;
      return;
    case 2:
      if (!settled(m_whiteCover)) return;
      // Restarts the clock for step 3. Without this, elapsed is already past 5 and the title would
      // fade out at once. The three seconds include the one-second fade-in.
      act.elapsed = 0;
      fade(m_titleNode, engine::FadeIn::create(1.0f));
      act.step = 3;
      return;
    case 3:
      if (act.elapsed <= 3.0f) return;
      fade(m_titleNode, engine::FadeOut::create(1.0f));
      act.step = 4;
      return;
    case 4:
      // The nodes may go only when the title's fade-out has ended, or it would vanish abruptly.
      if (!settled(m_titleNode)) return;
      detach(m_presentedByText);
      detach(m_makerText);
      detach(m_whiteCover);
      detach(m_titleNode);
      if (CameraManager* camera = CameraManager::getReference()) camera->setLimitEnable(true);
      changeAction<ACT_SCENE2>();
      // Parks the loop, so that a further pass on this action does not repeat the clean-up or the
      // change of action.
      act.step = 5;
      return;
    case 5:
      return;
    default:
      ENGINE_ASSERT(false, "the title has steps 0 to 5");
      return;
  }
}

}  // namespace game
