/// @file The text input.
#include "game/dlg/dlgStringInputImp.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "gc/SceneManager.h"
#include "zul/ClassRegistry.h"
#include "zul/StaticInit.h"

namespace game {
namespace {
// Puts an edit box on the scene and passes its text to one callback when the keyboard returns. The
// constructor builds the box and becomes its delegate, editBoxReturn() calls the function stored
// by setReturn() and closes, and the destructor takes the box off the scene. setReturn() has to
// come before the return key, or the text goes nowhere.
const zul::StaticInit s_init([] {
  zul::EntryArgClass<dlgBase, dlgStringInputImp>("game::dlgBase", "dlgStringInput");
});

engine::Scene* currentScene() {
  if (gc::SceneManager* scenes = gc::SceneManager::getReference())
    if (engine::Scene* scene = scenes->nowScene()) return scene;
  return engine::Director::instance().getRunningScene();
}

std::string argText(va_list args) {
  const char* text = va_arg(args, const char*);
  // A std::string must not be built from a null pointer, so null counts as empty text.
  return text ? text : "";
}
}  // namespace

dlgStringInputImp::dlgStringInputImp(va_list args) {
  setName("dlgStringInput");
  std::string placeholder = argText(args);
  std::string initial = argText(args);
  setBlackMask(true, 128);
  m_editBox = engine::ui::EditBox::create(engine::Size(kWidth, kHeight), kBackground);
  if (!m_editBox) {
    // Without its box the mask would hold the screen with nothing to answer.
    engine::log(engine::LogLevel::Error, "text input: %s cannot be loaded", kBackground);
    // m_editBox stays null on this path, which the destructor checks before touching it.
    close();
    return;
  }
  m_editBox->setFont(kFont, kFontSize);
  m_editBox->setPlaceHolder(placeholder);
  m_editBox->setPlaceholderFontColor(engine::Color4B(0, 0, 0, 255));
  m_editBox->setFontColor(engine::Color4B(255, 255, 255, 255));
  m_editBox->setMaxLength(kMaxLength);
  m_editBox->setText(initial);
  m_editBox->setDelegate(this);
  engine::Director& director = engine::Director::instance();
  engine::Vec2 origin = director.getVisibleOrigin();
  engine::Size visible = director.getVisibleSize();
  m_editBox->setPosition(origin.x + visible.width * 0.5f, origin.y + visible.height * 0.5f);
  m_editBox->openKeyboard();
  if (engine::Scene* scene = currentScene()) scene->addChild(m_editBox.get());
  if (engine::Node* ui = uiNode()) ui->addChild(this);
}

dlgStringInputImp::~dlgStringInputImp() {
  if (!m_editBox) return;
  // The delegate goes first, so that closing the keyboard cannot call back into a dialog being
  // destroyed.
  m_editBox->setDelegate(nullptr);
  m_editBox->closeKeyboard();
  m_editBox->removeFromParent();
}

void dlgStringInputImp::setReturn(std::function<void(std::string)> onText) {
  m_onText = std::move(onText);
}

void dlgStringInputImp::editBoxReturn(engine::ui::EditBox* editBox) {
  // One answer only: a tap on the box can open the keyboard again before the dialog is gone.
  if (isClosing()) return;
  // The callback may drop the last other reference to the dialog; this one keeps it alive until
  // close() has run.
  engine::RefPtr<dlgStringInputImp> keep(this);
  // Called through a copy, so a setReturn() made from inside the callback cannot destroy the
  // running function.
  std::function<void(std::string)> callback = m_onText;
  if (callback) callback(editBox->getText());
  close();
}

}  // namespace game
