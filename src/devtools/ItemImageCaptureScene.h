/// @file A developer tool that draws every model of the model lists, once per mesh variant,
/// alone in front of a fitted camera and saves each picture as a 155 x 155 PNG icon with a
/// transparent background, named after the variant's mesh file.
#pragma once

#include <string>

#include "gc/SceneBase.h"
#include "zul/Action.h"
#include "zul/ActionReceiver.h"

namespace gc {
class Model;
struct MODEL;
}  // namespace gc

namespace game {

/// Registered as "game::ItemImageCaptureScene". It expects the model and shader lists to be
/// read already (the boot does that), shrinks the window to 155 x 155 (and leaves it so), walks
/// the model manager's definitions without any input and goes back one scene when the list is
/// done. Each picture goes to captureFolder() + "img/item/" + the mesh file's base name + ".png";
/// a capture that fails is passed over.
class ItemImageCaptureScene : public gc::SceneBase, public call::ActionReceiver {
 public:
  struct ACT_Init : call::Action {
    ACT_Init() : Action("ACT_Init") {}
  };
  struct ACT_Capture : call::Action {
    ACT_Capture() : Action("ACT_Capture") {}
  };

  static constexpr int kWindowSide = 155;
  /// The setting of the folder the icons go under; unset, the writable folder.
  static constexpr const char* kFolderSetting = "STATION_CAPTURE_DIR";

  /// The folder the icons go under, ending in "/".
  static std::string captureFolder();
  /// Where the icon of a mesh file goes: the folder, "img/item/", the file's base name, ".png".
  static std::string iconPath(const std::string& meshFile);

  ItemImageCaptureScene();

  /// One step of the receiver, always with a frame time of 0.
  void execute(float dt);
  /// True once the definition list has been walked to its end.
  bool isFinished() const { return m_finished; }
  int getModelIndex() const { return m_modelIndex; }
  int getVariantIndex() const { return m_variantIndex; }
  gc::Model* getCurrentModel() const { return m_model; }

  void action(ACT_Init& act, call::ActionStart);
  void action(ACT_Init& act, call::ActionLoop);
  void action(ACT_Init&, call::ActionEnd) {}
  void action(ACT_Capture& act, call::ActionStart);
  void action(ACT_Capture&, call::ActionLoop) {}
  void action(ACT_Capture& act, call::ActionEnd);

 private:
  void captured();

  int m_modelIndex = 0;
  int m_variantIndex = 0;
  const gc::MODEL* m_definition = nullptr;  // the model manager's
  gc::Model* m_model = nullptr;             // a child of the 3D layer until its picture is saved
  bool m_finished = false;
};

}  // namespace game
