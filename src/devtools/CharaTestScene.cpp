/// @file The passenger-figure draw speed test.
#include "devtools/CharaTestScene.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/GL.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Director.h"
#include "engine/three/Material.h"
#include "engine/three/Mesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "game/data/DataManager.h"
#include "game/data/ObjectData.h"
#include "game/scene/GameManager.h"
#include "gc/CallRegistry.h"
#include "gc/LightManager.h"
#include "gc/Model.h"
#include "gc/ModelManager.h"
#include "zul/StaticInit.h"

namespace game {
namespace {

// Draws a square grid of figures in three different ways so their cost can be compared. The scene
// is a state machine: ACT_Init builds the menu, and each ACT_Type action swaps the menu for a back
// button, adds its figures to the 3D layer, places the camera and sets the camera mask. The two
// batch objects queue a custom command in draw; its callback, onDraw, later issues one draw per
// copy. m_count carries the chosen size from the menu to the next grid.
const zul::StaticInit s_init([] {
  gc::EntryCall<gc::SceneBase, CharaTestScene>("gc::SceneBase", "game::CharaTestScene");
});

constexpr const char* kGroup = "お客さん";
constexpr const char* kPersonModel = "人";
constexpr float kPi = 3.14159265358979f;
constexpr float kBobHeight = 0.1f;
constexpr float kBobRate = 10.0f;
constexpr uint16_t k3DCameraFlag = 2;

/// The item record at index of the passenger group; null (logged) when the data lacks it.
const OBJ_ITEM* passengerItem(size_t index) {
  DataManager* data = DataManager::getReference();
  const OBJECT* group = data ? data->getObject(kGroup) : nullptr;
  // A missing data manager, a missing group and a too short item list all end in the same warning.
  if (!group || group->items.size() <= index) {
    engine::log(engine::LogLevel::Warning, "figure test: \"%s\" has no item record %zu", kGroup,
                index);
    return nullptr;
  }
  return &group->items[index];
}

std::vector<CharaCopy> gridCopies(int count, bool randomPhase) {
  std::vector<CharaCopy> copies;
  if (count <= 0) return copies;
  // The side is rounded down, so the grid can run past a square in z. For 1000 copies it is 31:
  // 961 fill the square, 31 more fill row 31, and the last 8 stand in row 32.
  const int side = charaGridSide(count);
  copies.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    CharaCopy c;
    c.x = static_cast<float>(i % side);
    c.z = static_cast<float>(i / side);
    // Scales a 32-bit random number to a phase between 0 and kPi. Half a sine period is enough,
    // because the bobbing uses the absolute value of the sine, which repeats every kPi.
    c.phase =
        randomPhase ? static_cast<float>(charaTestRandom()() * (1.0 / 4294967296.0) * kPi) : 0.0f;
    copies.push_back(c);
  }
  return copies;
}

// Null as soon as one link is missing. A non-null pass therefore proves that the mesh and its
// material exist, and the callers test nothing else.
engine::Pass* firstPass(engine::Mesh* mesh) {
  engine::Material* material = mesh ? mesh->getMaterial() : nullptr;
  engine::Technique* technique = material ? material->getTechnique() : nullptr;
  return technique ? technique->getPassByIndex(0) : nullptr;
}

/// One copy: the pass bound at the copy's matrix, one indexed draw, counted as the engine
/// counts its own mesh draws.
void drawCopy(engine::Mesh* mesh, engine::Pass* pass, const engine::Mat4& at,
              engine::Renderer& renderer) {
  // The matrix goes in with the bind, so every copy needs a bind of its own even when the pass is
  // the same as before.
  pass->bind(at);
  engine::gl::drawElements(mesh->getPrimitiveType(), static_cast<int>(mesh->getIndexCount()),
                           mesh->getIndexFormat(), 0);
  renderer.addDrawnBatches(1);
  renderer.addDrawnVertices(mesh->getIndexCount());
  pass->unbind();
}

/// Whether the object (and so every copy drawn with it) can be seen by the camera drawing.
bool inView(const engine::Sprite3D& model) {
  const engine::Camera* camera = engine::Camera::getVisitingCamera();
  // Without a visiting camera the object counts as visible.
  return !camera || camera->isVisibleInFrustum(model.getAABBRecursively());
}

}  // namespace

zul::Rand2& charaTestRandom() {
  // Built on first use and then kept, so a later grid continues the sequence instead of repeating
  // the earlier phases.
  static zul::Rand2 random;
  return random;
}

int charaGridSide(int count) {
  // Callers divide by the side, so they must not do so for a count of 0 or less. For 2000 the side
  // is 44, as 45 * 45 is already 2025.
  if (count <= 0) return 0;
  return static_cast<int>(std::sqrt(static_cast<double>(count)));
}

// ---- "通常" ----

objCharaTest::objCharaTest(engine::Node* parent, const engine::Vec3& position) {
  if (const OBJ_ITEM* item = passengerItem(0))
    create(*item, parent, position, engine::Vec3(0.0f, 0.0f, 0.0f));
}

objCharaTest::~objCharaTest() = default;

// ---- "高速化" ----

objCharaTest2::objCharaTest2(engine::Node* parent, int count) {
  m_command.set3D(true);
  // Runs after draw has returned, which is why transform and flags are read back from the command.
  // It captures this, so the object must still be alive when the renderer works through its queue.
  m_command.func = [this] { onDraw(m_command.getTransform(), m_command.getFlags()); };
  if (const OBJ_ITEM* item = passengerItem(1))
    create(*item, parent, engine::Vec3(0.0f, 0.0f, 0.0f), engine::Vec3(0.0f, 0.0f, 0.0f));
  m_copies = gridCopies(count, true);
}

objCharaTest2::~objCharaTest2() = default;

void objCharaTest2::draw(engine::Renderer* renderer, const engine::Mat4& transform,
                         uint32_t flags) {
  // Leaving here also stops the bobbing, since m_animeTime advances in drawFace.
  if (!inView(*this)) return;
  // The object draws itself as well as its copies, so a count of 1000 puts 1001 figures on screen.
  engine::Sprite3D::draw(renderer, transform, flags);
  if (!renderer) return;
  // The one member command is refilled on each draw; onDraw sees whatever the latest init stored.
  m_command.init(getGlobalZOrder(), transform, flags);
  renderer->addCommand(&m_command);
}

void objCharaTest2::onDraw(const engine::Mat4& transform, uint32_t) { drawFace(transform); }

void objCharaTest2::drawFace(const engine::Mat4& transform) {
  engine::Mesh* mesh = getMeshByIndex(0);
  engine::Pass* pass = firstPass(mesh);
  if (!pass) return;
  engine::RenderState& state = mesh->getMaterial()->getRenderState();
  // Set on the mesh's material ahead of the first bind, so that the copies are drawn opaque and
  // write depth.
  state.setDepthWrite(true);
  state.setBlend(false);

  engine::Director& director = engine::Director::instance();
  engine::Renderer& renderer = director.getRenderer();
  // The angle grows by 10 radians per unit of delta time, so one hop, kPi long, takes about 0.31
  // units.
  m_animeTime += kBobRate * director.getDeltaTime();
  engine::Mat4 at = transform;
  for (const CharaCopy& c : m_copies) {
    // Only the translation changes, so the copies share the object's rotation and scale.
    at.m[12] = transform.m[12] + c.x;
    // The height replaces the object's own y instead of adding to it, and stays between 0 and 0.1:
    // a sine of 1 and one of -1 both give 0.1.
    at.m[13] = std::fabs(std::sin(c.phase + m_animeTime) * kBobHeight);
    at.m[14] = transform.m[14] + c.z;
    drawCopy(mesh, pass, at, renderer);
  }
}

// ---- "高速化2" ----

objCharaTest3::objCharaTest3(engine::Node* parent, int count) {
  m_command.set3D(true);
  m_command.func = [this] { onDraw(m_command.getTransform(), m_command.getFlags()); };
  if (const OBJ_ITEM* item = passengerItem(0))
    create(*item, parent, engine::Vec3(0.0f, 0.0f, 0.0f), engine::Vec3(0.0f, 0.0f, 0.0f));
  if (gc::ModelManager* models = gc::ModelManager::getReference()) {
    m_model4 = models->createModel(kPersonModel, 4);
    m_model3 = models->createModel(kPersonModel, 3);
  }
  if (!m_model4 || !m_model3)
    engine::log(engine::LogLevel::Warning, "figure test: \"%s\" lacks variant 4 or 3",
                kPersonModel);
  // Without random phases every copy starts at 0, and all of them rise and fall together.
  m_copies = gridCopies(count, false);
}

objCharaTest3::~objCharaTest3() {
  // These models were never given to a parent, so the references from createModel are still this
  // object's to release.
  if (m_model4) m_model4->release();
  if (m_model3) m_model3->release();
}

void objCharaTest3::draw(engine::Renderer* renderer, const engine::Mat4& transform,
                         uint32_t flags) {
  if (!inView(*this)) return;
  engine::Sprite3D::draw(renderer, transform, flags);
  const engine::MeshLook look = getMeshLook();
  // The tree does not visit the extra models, so their meshes are drawn from here, with this
  // object's transform and look.
  for (gc::Model* extra : {m_model4, m_model3})
    if (engine::Mesh* mesh = extra ? extra->getMeshByIndex(0) : nullptr)
      mesh->draw(renderer, getGlobalZOrder(), transform, flags, look);
  if (!renderer) return;
  m_command.init(getGlobalZOrder(), transform, flags);
  renderer->addCommand(&m_command);
}

void objCharaTest3::onDraw(const engine::Mat4& transform, uint32_t) {
  engine::Mesh* meshes[3] = {getMeshByIndex(0), m_model4 ? m_model4->getMeshByIndex(0) : nullptr,
                             m_model3 ? m_model3->getMeshByIndex(0) : nullptr};
  engine::Pass* passes[3] = {firstPass(meshes[0]), firstPass(meshes[1]), firstPass(meshes[2])};

  engine::Director& director = engine::Director::instance();
  engine::Renderer& renderer = director.getRenderer();
  m_animeTime += kBobRate * director.getDeltaTime();
  engine::Mat4 at = transform;
  for (size_t i = 0; i < m_copies.size(); ++i) {
    const CharaCopy& c = m_copies[i];
    // Copies 0, 3, 6 use the object's own mesh, 1, 4, 7 variant 4 and 2, 5, 8 variant 3. If one
    // has no pass, its cells stay empty and the others keep their places.
    engine::Pass* pass = passes[i % 3];
    if (!pass) continue;
    at.m[12] = transform.m[12] + c.x;
    at.m[13] = std::fabs(std::sin(c.phase + m_animeTime) * kBobHeight);
    at.m[14] = transform.m[14] + c.z;
    drawCopy(meshes[i % 3], pass, at, renderer);
  }
}

// ---- the scene ----

CharaTestScene::CharaTestScene() {
  registActionStart<CharaTestScene, ACT_Init>();
  registActionLoop<CharaTestScene, ACT_Init>();
  registActionEnd<CharaTestScene, ACT_Init>();
  registActionStart<CharaTestScene, ACT_Type1>();
  registActionLoop<CharaTestScene, ACT_Type1>();
  registActionEnd<CharaTestScene, ACT_Type1>();
  registActionStart<CharaTestScene, ACT_Type2>();
  registActionLoop<CharaTestScene, ACT_Type2>();
  registActionEnd<CharaTestScene, ACT_Type2>();
  registActionStart<CharaTestScene, ACT_Type3>();
  registActionLoop<CharaTestScene, ACT_Type3>();
  registActionEnd<CharaTestScene, ACT_Type3>();
  // The start handler of ACT_Init needs m_ui, which is set further down, so it has to run later,
  // from the scheduled execute.
  changeAction<ACT_Init>();

  engine::Director::instance().setDisplayStats(true);
  if (GameManager* manager = GameManager::getReference()) {
    manager->initScene(this);
    m_ui = manager->getUINode();
    m_3d = manager->get3DNode();
  }
  if (gc::LightManager* lights = gc::LightManager::getReference()) {
    lights->createAmbient(m_3d, engine::Color3B(0, 0, 0));
    lights->createDirection(m_3d, engine::Vec3(-0.5f, -0.5f, -0.5f),
                            engine::Color3B(255, 255, 255));
  }
  schedule([this](float dt) { execute(dt); }, "game::CharaTestScene::execute");
}

void CharaTestScene::execute(float dt) { call::ActionReceiver::execute(dt); }

void CharaTestScene::addButton(int row, const std::string& caption,
                               engine::ui::Widget::TouchCallback callback) {
  if (!m_ui || row < 0 || row >= kRows) return;
  engine::ui::Button* button = engine::ui::Button::create(kButtonImage);
  if (!button) return;
  button->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
  // The row's counter gives the column: the third button of row 1 lands at (600, 150).
  button->setPosition(engine::Vec2(300.0f * m_buttons[row], 150.0f * row));
  button->setTitleFontName(kButtonFont);
  button->setTitleFontSize(30.0f);
  button->setTitleText(caption);
  button->addTouchEventListener(std::move(callback));
  m_ui->addChild(button);
  // Counted only once the button is added, so a failed create leaves no gap in the row.
  ++m_buttons[row];
}

namespace {
bool released(engine::ui::Widget::TouchEventType type) {
  return type == engine::ui::Widget::TouchEventType::ENDED;
}
}  // namespace

void CharaTestScene::retunButton() {
  if (m_ui) m_ui->removeAllChildren();
  // The counters must be cleared along with the buttons. Otherwise the back button would follow
  // the three that were just removed from row 1 and land at x = 900.
  for (int& n : m_buttons) n = 0;
  addButton(1, "戻る", [this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
    if (!released(type)) return;
    // Empties the layer first, or the next grid would be added on top of this one.
    if (m_3d) m_3d->removeAllChildren();
    changeAction<ACT_Init>();
  });
}

void CharaTestScene::action(ACT_Init&, call::ActionStart) {
  if (m_ui) m_ui->removeAllChildren();
  for (int& n : m_buttons) n = 0;
  for (int count : {1000, 2000, 3000, 5000, 10000})
    addButton(0, std::to_string(count),
              [this, count](engine::Ref*, engine::ui::Widget::TouchEventType type) {
                // Only stores the count; the grid appears when one of the buttons in row 1 is
                // released. The value outlives the grid, so it still holds when the menu returns.
                if (released(type)) m_count = count;
              });
  addButton(1, "通常", [this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
    if (released(type)) changeAction<ACT_Type1>();
  });
  addButton(1, "高速化", [this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
    if (released(type)) changeAction<ACT_Type2>();
  });
  addButton(1, "高速化2", [this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
    if (released(type)) changeAction<ACT_Type3>();
  });
}

void CharaTestScene::frame(bool low) {
  GameManager* manager = GameManager::getReference();
  engine::Camera* camera = manager ? manager->get3DCamera() : nullptr;
  if (!camera) return;
  const int b = charaGridSide(m_count);
  const float h = static_cast<float>(b / 2);
  const float bf = static_cast<float>(b);
  // For 2000 figures b is 44 and h is 22: the high view stands at (22, 88, 22) above the middle,
  // the low one at (22, 5, 44) near the far edge in z.
  camera->setPosition3D(low ? engine::Vec3(h, 5.0f, bf) : engine::Vec3(h, 2.0f * bf, h));
  // The target lies one unit off in z, because a view straight down would be parallel to the up
  // vector and leave the camera's roll undefined.
  camera->lookAt(engine::Vec3(h, 0.0f, h + 1.0f), engine::Vec3(0.0f, 1.0f, 0.0f));
}

void CharaTestScene::maskAll() {
  if (m_3d) m_3d->setCameraMask(k3DCameraFlag, true);
}

void CharaTestScene::action(ACT_Type1&, call::ActionStart) {
  retunButton();
  const int b = charaGridSide(m_count);
  // Uses the same cell rule as gridCopies, so the three ways fill the same grid: with a side of
  // 44, figure 100 stands at x = 12, z = 2.
  for (int i = 0; i < m_count; ++i)
    new objCharaTest(m_3d,
                     engine::Vec3(static_cast<float>(i % b), 0.0f, static_cast<float>(i / b)));
  frame(false);
  // Comes after the figures are added, so that the mask reaches them too.
  maskAll();
}

void CharaTestScene::action(ACT_Type2&, call::ActionStart) {
  retunButton();
  new objCharaTest2(m_3d, m_count);
  frame(false);
  maskAll();
}

void CharaTestScene::action(ACT_Type3&, call::ActionStart) {
  retunButton();
  new objCharaTest3(m_3d, m_count);
  frame(true);
  maskAll();
}

}  // namespace game
