/// @file The screenshot share window.
#include "game/dlg/dlgSNSShareImp.h"

#include "engine/render/TextureCache.h"
#include "game/scene/GameManager.h"
#include "util/WidgetUtil.h"
#include "zul/ClassRegistry.h"
#include "zul/StaticInit.h"
#include "zul/System.h"

namespace game {
namespace {
// Shows a picture given by path and passes that path, on a tap, to platform classes created by
// name. The two posting handlers add a localized text, while saving sends the path alone. Every
// handler first goes through one shared tap check, and the picture's cached texture is dropped
// when the dialog is destroyed.
const zul::StaticInit s_init([] {
  zul::EntryArgClass<dlgBase, dlgSNSShareImp>("game::dlgBase", "dlgSNSShare");
});
}  // namespace

dlgSNSShareImp::dlgSNSShareImp(va_list args) {
  // A null path leaves m_picture empty, and the destructor then has no texture to remove.
  if (const char* picture = va_arg(args, const char*)) m_picture = picture;
  setBlackMask(true, 128);
  create(kLayout, zul::System::RENDER_WIDTH2, zul::System::RENDER_HEIGHT2);
  localize();
  util::setImage(getLayout(), "IM_PHOTO", m_picture);
  util::setTouchEventListener(getLayout(), "BT_TWITTER",
                              [this](engine::Ref* s, auto t) { touchTwitter(s, t); });
  util::setTouchEventListener(getLayout(), "BT_FB", [this](engine::Ref* s, auto t) { touchFB(s, t); });
  util::setTouchEventListener(getLayout(), "BT_SAVE",
                              [this](engine::Ref* s, auto t) { touchSave(s, t); });
  util::setTouchEventListener(getLayout(), "BT_X",
                              [this](engine::Ref* s, auto t) { touchClose(s, t); });
  if (engine::Node* ui = uiNode()) ui->addChild(this);
}

dlgSNSShareImp::~dlgSNSShareImp() {
  if (!m_picture.empty()) engine::TextureCache::instance().removeTextureForKey(m_picture);
}

bool dlgSNSShareImp::tapped(engine::Ref* sender, engine::ui::Widget::TouchEventType type) const {
  GameManager* manager = GameManager::getReference();
  // Refusing taps once closing has begun keeps a button from posting, saving or closing again
  // during the closing animation.
  return manager && manager->isTouchEnd(sender, type) && !isClosing();
}

void dlgSNSShareImp::touchTwitter(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
  if (!tapped(sender, type)) return;
  // Held in a local so that the pointer from c_str() stays valid for the whole call below, whose
  // arguments travel as plain C strings.
  const std::string text = message(kShareText);
  zul::NewArgClass<zul::ClassArgBase>("OsTweet", text.c_str(), m_picture.c_str());
}

void dlgSNSShareImp::touchFB(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
  if (!tapped(sender, type)) return;
  const std::string text = message(kShareText);
  zul::NewArgClass<zul::ClassArgBase>("OsFacebook", text.c_str(), m_picture.c_str());
}

void dlgSNSShareImp::touchSave(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
  if (!tapped(sender, type)) return;
  // The result is not looked at, so the dialog itself reports neither success nor failure.
  zul::NewArgClass<zul::ClassArgBase>("OsAlbumSave", m_picture.c_str());
}

void dlgSNSShareImp::touchClose(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
  if (!tapped(sender, type)) return;
  closeAnime();
}

}  // namespace game
