/// @file The news window.
#include "game/dlg/dlgInformationImp.h"

#include <string>

#include "game/scene/GameManager.h"
#include "gc/CallRegistry.h"
#include "gc/HttpImageView.h"
#include "platform/ApiRequest.h"
#include "platform/BaseUrl.h"
#include "util/WidgetUtil.h"
#include "zul/ClassRegistry.h"
#include "zul/StaticInit.h"

namespace game {
namespace {
// Opens the news window at once and fills it as the server answers. The constructor starts two
// separate downloads, the banner picture and the comment text, so either can fail without holding
// up the other. The comment is set from its request's callback, while the banner is watched by
// onExecute().
const zul::StaticInit s_init([] {
  zul::EntryArgClass<dlgBase, dlgInformationImp>("game::dlgBase", "dlgInformation");
});
}  // namespace

dlgInformationImp::dlgInformationImp(va_list args) {
  setName("dlgInformation");
  const float x = static_cast<float>(va_arg(args, double));
  const float y = static_cast<float>(va_arg(args, double));
  setBlackMask(true, 128);
  create(kLayout, x, y);
  localize();

  if (engine::Node* panel = util::findChildByName(this, "PL_WORK", true)) {
    gc::HttpImageView* banner = gc::HttpImageView::create(BASE_URL + kBanner);
    banner->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    panel->addChild(banner);
    m_banner = banner;
  }

  if (gc::ApiRequest* request = gc::NewCall<gc::ApiRequest>("gc::ApiRequest")) {
    request->get(handle(), BASE_URL + kComment, {},
                 [this](gc::ApiRequest&, int code, std::string body, int) {
                   // Any other code leaves the layout's own text, so an error page never appears
                   // as news.
                   if (code == 200) util::setWidgetText(getLayout(), "TX_COMMENT", body);
                 });
  }

  util::setTouchEventListener(getLayout(), "BT_X", [this](engine::Ref* sender, auto type) {
    GameManager* manager = GameManager::getReference();
    // A second tap during the closing animation is ignored.
    if (manager && manager->isTouchEnd(sender, type) && !isClosing()) closeAnime();
  });
  if (engine::Node* ui = uiNode()) ui->addChild(this);
}

void dlgInformationImp::onExecute(float) {
  // The load must have ended before a missing picture means failure; until then the placeholder
  // stays. Once hidden, the banner fails the visibility test and is left alone. m_banner is null
  // when the layout has no PL_WORK.
  if (m_banner && m_banner->isVisible() && m_banner->isLoadEnd() && !m_banner->hasPicture())
    m_banner->setVisible(false);
}

}  // namespace game
