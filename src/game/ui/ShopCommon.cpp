/// @file The shared parts of the shop pages.
#include "game/ui/ShopCommon.h"

#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"
#include "game/data/DataManager.h"
#include "gc/AudioManager.h"
#include "util/WidgetUtil.h"
#include "zul/System.h"

namespace game {
namespace shop {
namespace {
constexpr const char* kPushSound = "sound/se/push.mp3";
constexpr float kPushVolume = 0.6f;
}  // namespace

engine::Node* loadPage(const char* file, engine::Node* parent) {
  engine::Node* root = engine::ui::LayoutLoader::instance().load(file);
  if (!root) return nullptr;
  root->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
  root->setPosition(engine::Vec2(0.0f, 0.0f));
  if (parent) parent->addChild(root);
  // A touch that starts on the page is the page's, moves and all: the rows let touches through
  // so that a drag on them scrolls the list, and the page keeps them from the 3D view below.
  if (auto* page = dynamic_cast<engine::ui::Widget*>(root)) {
    page->setTouchEnabled(true);
    page->setSwallowTouches(true);
  }
  const float w = zul::System::RENDER_WIDTH;
  if (engine::Node* top = util::findChildByName(root, "IM_TOP", true))
    top->setContentSize(engine::Size(w, top->getContentSize().height));
  if (auto* list =
          dynamic_cast<engine::ui::ScrollView*>(util::findChildByName(root, "LS_ITEM", true))) {
    list->setContentSize(engine::Size(w - 60.0f, list->getContentSize().height));
    list->setScrollBarEnabled(false);
  }
  if (engine::Node* back = util::findChildByName(root, "BT_RETURN", true))
    back->setPositionX(w - 20.0f);
  return root;
}

std::string attributeIcon(int attribute) {
  switch (attribute) {
    case 1:
      return "res/ui/work50.png";
    case 2:
      return "res/ui/home50.png";
    case 3:
      return "res/ui/travel50.png";
    case 4:
      return "res/ui/asobi50.png";
    default:
      return "";
  }
}

engine::Color3B attributeTint(int attribute) {
  switch (attribute) {
    case 1:
      return engine::Color3B(0, 144, 255);
    case 2:
      return engine::Color3B(0, 255, 0);
    case 3:
      return engine::Color3B(255, 255, 0);
    case 4:
      return engine::Color3B(255, 0, 0);
    default:
      return engine::Color3B(255, 255, 255);
  }
}

std::string messageText(const std::string& id) {
  DataManager* data = DataManager::getReference();
  return data ? data->getMessage(id) : id;
}

std::string fillFirst(const std::string& text, const std::string& value) {
  std::string out = text;
  const std::size_t at = out.find("[p]");
  if (at != std::string::npos) out.replace(at, 3, value);
  return out;
}

void playPush() {
  if (gc::AudioManager* audio = gc::AudioManager::getReference())
    audio->playSound(kPushSound, false, kPushVolume);
}

}  // namespace shop
}  // namespace game
