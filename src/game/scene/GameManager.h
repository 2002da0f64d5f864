/// @file Interface of the game manager: the current 3D scene's nodes and camera, the pop
/// message, the counted touch lock, the button tap test, the ground point under a touch, the
/// picking of station objects, and the station's path network with its files and queries.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Vec.h"
#include "engine/ui/Widget.h"
#include "zul/PassData.h"
#include "zul/Singleton.h"

namespace engine {
class Camera;
class Ref;
class Scene;
class Touch;
namespace ui {
class Layout;
}
}  // namespace engine

namespace game {

class objBase;
class objPutBase;

/// Created once at boot by the name "game::GameManager" and reached through getReference().
/// Main thread only.
///
/// The nodes, camera and overlay belong to the scene that initScene last prepared; the manager
/// keeps a reference to each until the next initScene replaces them, so they stay safe to use
/// (if no longer shown) after that scene has ended.
class GameManager : public zul::SingletonInterface<GameManager> {
 public:
  /// Gives the scene a UI node, a 3D node drawn only by the 3D camera (camera mask 2), a
  /// perspective 3D camera with camera flag 2, the touch-blocking overlay at z 999 (lock 0) and
  /// hands the camera to the camera manager.
  virtual void initScene(engine::Scene* scene) = 0;
  /// The 2D root of the scene's panels, dialogs and pop messages.
  virtual engine::ui::Layout* getUINode() = 0;
  /// The root of the scene's station objects, backgrounds, passengers and trains.
  virtual engine::ui::Layout* get3DNode() = 0;
  virtual engine::Camera* get3DCamera() = 0;
  /// A one-line message that slides in, stays a second and fades out (about 3 seconds).
  virtual void openPopMessage(const std::string& text) = 0;
  /// False takes one touch lock, true gives one back (never below 0). While any lock is held
  /// the overlay swallows every touch.
  virtual void setTouchEnable(bool enable) = 0;
  /// The tap test of every button: true, with the click sound, for a touch end on the widget
  /// of the last touch-began.
  virtual bool isTouchEnd(engine::Ref* widget, engine::ui::Widget::TouchEventType type) = 0;
  /// The ground point (y = 0) under a view position; none when the line of sight does not come
  /// down to the ground in front of the camera.
  virtual std::optional<engine::Vec3> getTouch2Dto3D(const engine::Vec2& position) = 0;
  /// The nearest touchable station object under the touch (of any kind, among facilities, or
  /// among saved background objects); of objects hit at the same distance the earlier made.
  virtual objBase* getTouchAllObj(engine::Touch* touch) = 0;
  virtual objBase* getTouchPutObj(engine::Touch* touch) = 0;
  virtual objBase* getTouchBGObj(engine::Touch* touch) = 0;

  // The station's path network: a grid of 5 rows of 5 x homeNum points (index r x W + c at
  // (c + 0.5, 0, -(r + 0.5))), then the points the facilities add. Point numbers are 16-bit;
  // kNoPoint means no point for exits and nearest points, while the facility searches and
  // random picks answer 0 for none (point 0 is a grid point, never a facility's).
  //
  // While a renewal runs on the worker thread every query answers none, a point change is
  // ignored and updatePass and savePass are refused: the worker owns the network until its
  // progress reads 1.
  static constexpr std::uint16_t kNoPoint = 0xFFFF;

  /// Replaces the network with the current station's two files, "st%03d.pap" and
  /// "st%03d.pat". A missing, short or damaged pair leaves the network empty (every query
  /// answers none) until it is renewed (the station world does so as it is built): another
  /// station's network is never kept.
  virtual void loadNowPass() = 0;
  /// Rebuilds grid, links, facility points and door points on this thread, then renews the
  /// route table on a worker; false, changing nothing, while a renewal still runs.
  virtual bool updatePass() = 0;
  /// Writes the current station's two files, each through a temporary file; the old pair stays
  /// when a write fails. False when nothing (or not both) could be written.
  virtual bool savePass() = 0;
  /// Progress of the renewal, 0 to 1; it reads 1 once the worker is done with the network.
  virtual float getUpdatePercent() = 0;
  /// The network itself, for reading points and links; not to be touched while renewing.
  virtual zul::PassData& getPassData() = 0;
  /// The point's position; (0, 0, 0) for no point.
  virtual engine::Vec3 getPassPosition(int point) = 0;
  /// Whether a facility other than ignore stands in the straight way from a to b at height 0.1:
  /// its pass box holds either end or the way meets it. A way to or from no point is blocked.
  virtual bool isPassHitObj(int a, int b, const objPutBase* ignore) = 0;
  /// The three door points of every car of the current station's train, car by car from the
  /// front, as updatePass marks them ("扉"); kNoPoint where the network has no linked point.
  virtual std::vector<std::uint16_t> getDoorPointCalc() = 0;
  /// The facility that added the point (the first whose record index is the point's tag);
  /// meaningful for facility points only, since grid points carry tag 0.
  virtual objPutBase* getPassBindObj(int point) = 0;
  /// The grid point of the cell under (x, z), clamped into the grid, when it has a link; else
  /// the nearest linked point; kNoPoint when no point has a link.
  virtual std::uint16_t getNearPassIndex(float x, float z) = 0;
  /// The nearest linked point of a use, closer than 100000; 0 when there is none.
  virtual std::uint16_t getNearPassIndex(const std::string& use, float x, float z) = 0;
  /// Whether a route leads from one point to another (never from a point to itself).
  virtual bool isPassRouteCheck(int from, int to) = 0;
  /// The points of a use in increasing order; empty for a use never registered.
  virtual const std::vector<std::uint16_t>& getPass(const std::string& use) = 0;
  virtual const std::vector<std::uint16_t>& getPass(int usePosition) = 0;
  /// A random exit ("出") reachable from the point; kNoPoint when there is none.
  virtual std::uint16_t getPassExit(int from) = 0;
  /// A random train door ("扉") or lamp ("照") point, no route checked; 0 when there is none.
  virtual std::uint16_t getPassDoor() = 0;
  virtual std::uint16_t getPassLight() = 0;
  /// One random facility point of the kind within the walking limit of from (20 units, more
  /// near either end of the station); 0 when there is none, when the pick is not lit or not
  /// rain-covered although wanted, or when no route leads to it. There is no second pick.
  virtual std::uint16_t getPassRest(int from, bool wantLit, bool wantRain) = 0;
  virtual std::uint16_t getPassDrink(int from, bool wantLit, bool wantRain) = 0;
  virtual std::uint16_t getPassToilet(int from, bool wantLit, bool wantRain) = 0;
  virtual std::uint16_t getPassShop(int from, bool wantLit, bool wantRain) = 0;
  virtual std::uint16_t getPassRestaurant(int from, bool wantLit, bool wantRain) = 0;
  /// A random fence point ("柵"); 0 when there is none.
  virtual std::uint16_t getPassFence() = 0;
  virtual std::uint16_t getPassInfo(int from, bool wantLit, bool wantRain) = 0;
  virtual std::uint16_t getPassTelephone(int from, bool wantLit, bool wantRain) = 0;
  /// Clears the point's lit and rain-covered bits (the station update passes flags 0).
  virtual void setPassBitFlg(int point, int flags) = 0;
  virtual void addPassBitLight(int point) = 0;
  virtual bool isPassBitLight(int point) = 0;
  virtual void addPassBitRain(int point) = 0;
  virtual bool isPassBitRain(int point) = 0;
};

}  // namespace game
