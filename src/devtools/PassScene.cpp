/// @file The path-network test scene.
#include "devtools/PassScene.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <utility>

#include "engine/base/Color.h"
#include "engine/base/Log.h"
#include "engine/three/DrawNode3D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "game/plug/plugBase.h"
#include "game/plug/plugTimeImp.h"
#include "game/scene/GameManager.h"
#include "game/scene/GameMessage.h"
#include "gc/CallRegistry.h"
#include "gc/LightManager.h"
#include "gc/ModelManager.h"
#include "zul/ClassRegistry.h"
#include "zul/StaticInit.h"
#include "zul/TaskManager.h"

namespace test {
namespace {

// Lays out a small grid of path points, links the neighbours, has the route table worked out and
// shows the result as lines and as log text. The constructor attaches the scene to the game
// manager and lights its 3D node; the first onEnter does the rest. Points must exist before they
// are linked, and links before renewal, since the dump and the drawing read the finished data.
// From then on execute steps the task and model managers each frame.
const zul::StaticInit s_init([] {
  gc::EntryCall<gc::SceneBase, PassScene>("gc::SceneBase", "test::PassScene");
});

constexpr const char* kExecuteKey = "test.PassScene.execute";
constexpr const char* kPlugins[] = {"plugTime", "plugPlayMode"};
constexpr std::uint16_t kCameraMask = 2;
const engine::Color4F kPostColor(0.0f, 1.0f, 0.0f, 1.0f);
const engine::Color4F kLinkColor(0.0f, 0.0f, 1.0f, 1.0f);

}  // namespace

PassScene::PassScene() {
  if (game::GameManager* game = game::GameManager::getReference()) {
    game->initScene(this);
    m_uiNode = game->getUINode();
    m_3dNode = game->get3DNode();
  }
  if (gc::LightManager* lights = gc::LightManager::getReference()) {
    lights->createAmbient(m_3dNode, engine::Color3B(100, 100, 100));
    lights->createDirection(m_3dNode, engine::Vec3(-0.5f, -0.5f, -0.5f),
                            engine::Color3B(0, 255, 0));
  }
}

void PassScene::onEnter() {
  gc::SceneBase::onEnter();
  // The engine enters a scene again after a pushed scene is popped; it is built once.
  if (m_built) return;
  m_built = true;

  for (const char* name : kPlugins) {
    // Plug-ins are made by name, so one that is not registered is logged and skipped while the
    // others still load.
    game::plugBase* plugin =
        zul::NewArgClass<game::plugBase>(name, static_cast<engine::Scene*>(this));
    if (!plugin) {
      engine::log(engine::LogLevel::Info, "pass test: no plug-in is registered as \"%s\"", name);
      continue;
    }
    addChild(plugin);
    // The std::string makes this compare the characters; two char pointers would compare
    // addresses.
    if (std::string(name) == "plugTime") holdClock(plugin);
  }

  if (m_3dNode) m_3dNode->setCameraMask(kCameraMask, true);
  m_drawNode = engine::DrawNode3D::create();
  // The draw node becomes a child of the scene and not of the 3D node, so the mask set above does
  // not reach it.
  m_drawNode->setCameraMask(kCameraMask, true);
  addChild(m_drawNode);

  // The grid: point r * 10 + c at (c, 0, -r - 0.5), each with a green post.
  m_pass.create(kPoints);
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      const float x = static_cast<float>(c);
      const float z = -static_cast<float>(r) - 0.5f;
      (void)m_pass.addPosition(zul::math::Vector3{x, 0.0f, z}, kRadius);
      m_drawNode->drawLine(engine::Vec3(x, 0.0f, z), engine::Vec3(x, 1.0f, z), kPostColor);
    }
  }
  const int n = m_pass.getPointNum();
  // Each point links only to its higher neighbours, so no pair is linked twice. Point 9 ends a row
  // and skips 10 but links to 19; point 40 is in the last row and links only to 41. Point 49 has
  // neither neighbour, so the loop stops before it. That makes 45 links along the rows and 40
  // across them.
  for (int i = 0; i < n - 1; ++i) {
    if (i % kColumns != kColumns - 1) m_pass.setLink(i, i + 1);
    if (i < n - kColumns) m_pass.setLink(i, i + kColumns);
  }
  // On this thread, before anything reads the table.
  std::atomic<float> progress{0.0f};
  m_pass.renewal(progress, 1);
  // One line per row: the whole table is longer than a log line may be.
  const std::string dump = routeDump();
  for (std::size_t start = 0; start < dump.size();) {
    // The last row has no newline: find then gives npos, which min turns into the text's size. The
    // next start lies past the end and the loop stops.
    const std::size_t end = std::min(dump.find('\n', start), dump.size());
    engine::log(engine::LogLevel::Debug, "%s", dump.substr(start, end - start).c_str());
    start = end + 1;
  }

  // Every link is kept at both of its points, so each is drawn twice, once from either end.
  for (int p = 0; p < n; ++p) {
    const zul::PASS_POINTDATA& point = m_pass.getPoint(p);
    for (int k = 0; k < point.linkNum; ++k) {
      const zul::math::Vector3& q = m_pass.getPosition(m_pass.getLinkNo(p, k));
      // Lifted to 0.1 so that the links lie just above the feet of the posts at y 0.
      m_drawNode->drawLine(engine::Vec3(point.pos.x, 0.1f, point.pos.z),
                           engine::Vec3(q.x, 0.1f, q.z), kLinkColor);
    }
  }

  addButton("更新", [] {});
  // Reached only on the first entry, because of the m_built check above.
  schedule([this](float dt) { execute(dt); }, kExecuteKey);
}

// Stops the clock first, then corrects the time. A day fraction of 1.25, six hours past midnight,
// is put back to 24.0; exactly 1.0 is left alone. A plug-in of another class is not touched.
void PassScene::holdClock(engine::Node* clock) {
  auto* time = dynamic_cast<game::plugTimeImp*>(clock);
  if (!time) return;
  game::msgTimeStop stop;
  time->message(stop);
  // A saved clock past midnight (a day change still due) would run the change even standing
  // still; it waits at 24:00 instead.
  if (time->getDayFraction() > 1.0f) {
    game::msgTimeSet midnight(24.0f);
    time->message(midnight);
  }
}

// Buttons stand in a row from the left edge, placed by the count before this one is added: x is 0
// for the first, 300 for the second, 600 for the third. The scene owns the button as its child.
engine::ui::Button* PassScene::addButton(const std::string& label, std::function<void()> callback) {
  engine::ui::Button* button = engine::ui::Button::create(kButtonImage);
  button->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
  button->setPosition(engine::Vec2(kButtonSpacing * static_cast<float>(m_buttonCount), 0.0f));
  button->addTouchEventListener(
      [callback = std::move(callback)](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        // Acts only when the touch ends on the button. An empty callback is skipped, since calling
        // an empty std::function throws.
        if (type == engine::ui::Widget::TouchEventType::ENDED && callback) callback();
      });
  button->setTitleFontName(kButtonFont);
  button->setTitleFontSize(kButtonFontSize);
  button->setTitleText(label);
  addChild(button);
  ++m_buttonCount;
  return button;
}

// Tasks are stepped before models; a manager that does not exist is passed over.
void PassScene::execute(float dt) {
  if (zul::TaskManager* tasks = zul::TaskManager::getReference()) tasks->Execute(dt);
  if (gc::ModelManager* models = gc::ModelManager::getReference()) models->execute(dt);
}

// Row r, column c holds the point to go to next from r on the way to c. With 50 points and
// two-digit entries the header takes 153 characters and each row 154 with its newline, 7853 in
// all, which is why onEnter logs it line by line.
std::string PassScene::routeDump() const {
  const int n = m_pass.getPointNum();
  char cell[16];
  std::string text = "00:";
  for (int c = 0; c < n; ++c) {
    std::snprintf(cell, sizeof cell, "%02d:", c);
    text += cell;
  }
  for (int r = 0; r < n; ++r) {
    std::snprintf(cell, sizeof cell, "\n%02d:", r);
    text += cell;
    for (int c = 0; c < n; ++c) {
      // Going through short makes a 16-bit 0xFFFF print as -1, which keeps the column two
      // characters wide.
      std::snprintf(cell, sizeof cell, "%02d ",
                    static_cast<int>(static_cast<short>(m_pass.getTargetNo(r, c))));
      text += cell;
    }
  }
  return text;
}

}  // namespace test
