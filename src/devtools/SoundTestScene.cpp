/// @file The sound test.
#include "devtools/SoundTestScene.h"

#include "devtools/DevMenu.h"
#include "engine/text/Label.h"
#include "engine/ui/ListView.h"
#include "gc/AudioManager.h"
#include "gc/CallRegistry.h"
#include "zul/StaticInit.h"
#include "zul/System.h"

namespace test {
namespace {

// Fills a list with buttons that each run one call on the audio manager, and shows the state of
// one sound in a label. The buttons and the label meet in watchedSound: the effect buttons store
// the id of the sound they start, and execute asks about that id on each scheduled tick. Buttons
// whose sound is not to be watched drop the id instead.
const zul::StaticInit s_init([] {
  gc::EntryCall<gc::SceneBase, SoundTestScene>("gc::SceneBase", "test::SoundTestScene");
});

constexpr const char* kExecuteKey = "test.SoundTestScene.execute";

/// A callback that runs the call on the audio manager when a touch is released.
SoundTestScene::TouchCallback onAudio(std::function<void(gc::AudioManager&)> call) {
  // The manager is looked up at each release and not captured, so a button does nothing while
  // there is none. The other touch events are ignored, which makes one tap run the call once.
  return [call = std::move(call)](engine::Ref*, engine::ui::Widget::TouchEventType type) {
    if (!devtools::isRelease(type)) return;
    if (gc::AudioManager* audio = gc::AudioManager::getReference()) call(*audio);
  };
}

}  // namespace

// No effect has been started yet, so the watched id begins as the invalid one.
SoundTestScene::SoundTestScene() : watchedSound(gc::AudioManager::kInvalidSound) {
  // The list has to exist before the first addMenu, which pushes into it.
  listView = devtools::addBlackList(this, kItemsMargin);
  schedule([this](float dt) { execute(dt); }, kExecuteKey);

  addMenu("音楽再生(mp3)",
          onAudio([](gc::AudioManager& a) { a.playMusic("sound/bgm/main_event.mp3", true); }));
  // The id is dropped on purpose: a looping sound would otherwise take the label over from the
  // effects.
  addMenu("音楽再生(海)", onAudio([](gc::AudioManager& a) {
            (void)a.playSound("sound/se/wave_01.mp3", true, 1.0f);
          }));
  addMenu("音楽再生(雨)", onAudio([](gc::AudioManager& a) {
            (void)a.playSound("sound/se/rain1.m4a", true, 1.0f);
          }));
  addMenu("音楽停止", onAudio([](gc::AudioManager& a) { a.stopMusic(); }));
  // A new effect takes the label over; the one before plays on unwatched.
  addMenu("SE再生1", onAudio([this](gc::AudioManager& a) {
            watchedSound = a.playSound("sound/se/train-pass2.mp3", false, 1.0f);
          }));
  addMenu("SE再生2", onAudio([this](gc::AudioManager& a) {
            watchedSound = a.playSound("sound/se/train-bell1.mp3", false, 1.0f);
          }));
  addMenu("音楽ボリューム 0.1", onAudio([](gc::AudioManager& a) { a.setMusicVolume(0.1f); }));
  addMenu("音楽ボリューム 1.0", onAudio([](gc::AudioManager& a) { a.setMusicVolume(1.0f); }));
  addMenu("SEボリューム 0.1", onAudio([](gc::AudioManager& a) { a.setSoundVolume(0.1f); }));
  addMenu("SEボリューム 1.0", onAudio([](gc::AudioManager& a) { a.setSoundVolume(1.0f); }));

  statusLabel = engine::Label::createWithTTF("V A D U", kLabelFont, kLabelSize);
  // If the font gives no label, the buttons still work and execute returns early.
  if (statusLabel) {
    statusLabel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    statusLabel->setPosition(zul::System::RENDER_WIDTH2, zul::System::RENDER_HEIGHT2);
    statusLabel->setTextColor(engine::Color4B(255, 255, 255, 255));
    statusLabel->enableOutline(engine::Color4B(255, 0, 0, 255), 10);
    statusLabel->enableShadow(engine::Color4B(0, 0, 0, 255), engine::Size(7, -7), 1);
    addChild(statusLabel);
  }
}

void SoundTestScene::addMenu(const std::string& label, TouchCallback callback) {
  engine::ui::Button* button = devtools::titleButton(label, "", kTitleSize);
  button->addTouchEventListener(std::move(callback));
  listView->pushBackCustomItem(button);
}

// A missing audio manager reads as "OFF", the same as a sound that has ended.
void SoundTestScene::execute(float) {
  gc::AudioManager* audio = gc::AudioManager::getReference();
  if (!statusLabel) return;
  statusLabel->setString(audio && audio->isPlaySound(watchedSound) ? "ON" : "OFF");
}

}  // namespace test
