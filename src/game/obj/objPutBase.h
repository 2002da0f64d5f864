/// @file The facilities: placed objects that passengers use, on a list of their own that the
/// overlap test, the touch picker, the path network and the station save walk. Each adds its
/// entrance points to the path network, admits a few users at a time and pays gold and
/// attribute points for every use.
#pragma once

#include "engine/base/Vec.h"
#include "game/obj/objBase.h"
#include "zul/List.h"
#include "zul/OneHandle.h"
#include "zul/PassData.h"

namespace game {

class objPutBase : public objBase {
 public:
  using List = zul::AutoList<objPutBase>;

  static constexpr float kPointRadius = 0.2f;
  static constexpr const char* kGoldImage = "res/ui/gold.png";
  static constexpr const char* kGoldSound = "sound/se/gold.m4a";
  static constexpr const char* kAttributeImage = "model/billbord/lightCircle.png";
  static constexpr const char* kAttributeSound = "sound/se/attr.mp3";
  static constexpr float kAttributeVolume = 0.4f;
  /// The icons fly in the UI node behind the panels.
  static constexpr int kIconZ = -1;
  /// Where the attribute icon flies to, as (x, render height - y).
  static constexpr float kAttributeTargetX = 200.0f;
  static constexpr float kAttributeTargetDrop = 70.0f;
  /// How far the coin rises while it fades, and in what time.
  static constexpr float kGoldRise = 100.0f;
  static constexpr float kGoldSeconds = 1.0f;

  /// Adds a path point on the ground for every entrance point of the model (turned with the
  /// node), tagged with the record index and the item's use, and links it to the network point
  /// found at its probe unless another facility is in the way; the linked ones are recorded in
  /// the placement record. An unlinked point stays in the network, unreachable.
  virtual void addPassPoint(zul::PassData& network);
  /// Whether one more passenger may come: the capacity (prgVal1) is above the users. A
  /// capacity below 1 admits nobody.
  virtual bool isUseItem();
  virtual int getUseMaxNum();
  virtual int getVerPrg2();
  /// A passenger starts: one more user; gives the seat, counting round 0 .. capacity - 1 in the
  /// order passengers come (always 0 below capacity 1).
  virtual int useItemStart();
  /// The use happens: the rewards fly and the facility bounces.
  virtual void useItemPlay();
  /// A passenger leaves; the users never fall below 0.
  virtual void useItemEnd();
  virtual void resetUseItem();
  virtual void setLightHit(int on);
  /// Lit by a lamp, or by its own light.
  virtual bool isLightHit();
  virtual void setRainResist(int on);
  /// Under a roof, or rain-proof itself.
  virtual bool isRainResist();

  /// The attribute icon (when the item pays attribute points): it flies to the top left on a
  /// curve of 1 to 3 seconds and pays when it arrives. One that starts where it would end pays
  /// at once.
  void playGetAttributeEffect();
  /// The coin (when the item pays gold): it rises and fades in a second and pays when it ends.
  void playGetGoldEffect();

  int getUseNum() const { return m_useNum; }
  int getUseCount() const { return m_useCount; }
  /// Where both icons start: the facility's top, projected by the 3D camera, y up.
  engine::Vec2 getEffectStart();

  /// A reference for users that may outlive the facility (the player can remove it while
  /// passengers use it): it answers the facility only while it lives, stands in a scene and
  /// is not closing. An empty one answers null.
  class LiveRef {
   public:
    LiveRef() = default;
    explicit LiveRef(objPutBase* facility)
        : m_handle(facility ? facility->m_handle.handle() : zul::OneHandle()),
          m_facility(facility) {}
    objPutBase* get() const {
      if (!m_facility || !m_handle.isAlive() || m_facility->isClosed() ||
          !m_facility->getParent())
        return nullptr;
      return m_facility;
    }
    /// Whether it was given a facility, gone or not.
    bool isSet() const { return m_facility != nullptr; }

   private:
    zul::OneHandle m_handle;
    objPutBase* m_facility = nullptr;  // read only while the handle reads alive
  };

 protected:
  objPutBase() : m_putNode(this) {}
  ~objPutBase() override = default;

  void leaveLists() override {
    objBase::leaveLists();
    m_putNode.cancel();
  }

 private:
  List::Node m_putNode;
  zul::OneHandlePre m_handle;
  int m_useNum = 0;
  int m_useCount = 0;
};

}  // namespace game
