/// @file Interface of the model manager: the model and shader lists, the models made from
/// them, their per-frame step and picking one by touch.
#pragma once

#include <string>

#include "gc/ModelDescription.h"
#include "zul/Singleton.h"

namespace engine {
class Camera;
class Touch;
}  // namespace engine

namespace gc {

class Model;

/// Main thread only. A description stays at the same address for the run once read, so the
/// pointers getModel hands out stay valid; those of getShader last until the next shader list
/// is read (models keep copies of what they need).
class ModelManager : public zul::SingletonInterface<ModelManager> {
 public:
  /// Replaces the whole shader table with what the list defines, and names each shader's files
  /// in the engine's program cache unless that name is there already; a program is compiled
  /// when the first model that uses it is built (shaders of the same two files share one).
  virtual void setShaderXml(const std::string& path) = 0;
  /// Adds the descriptions of a model list; an id already described keeps its first
  /// description.
  virtual void setModelXml(const std::string& path) = 0;
  /// Null when unknown.
  virtual SHADER* getShader(const std::string& name) = 0;
  virtual MODEL* getModel(const std::string& id) = 0;
  /// In the table's own order: 0, 1, 2 ... until null visits every description once.
  virtual MODEL* getModel(int index) = 0;
  /// A new model of that description with mesh variant `variant`, or null when the id is
  /// unknown or the model cannot be built (no such variant, a mesh that does not load, a shader
  /// the shader list does not define or whose program did not compile).
  ///
  /// Ownership: the model is NOT autoreleased. The caller holds its one reference and gives it
  /// up with release() once it is done with it, usually right after adding the model to a
  /// parent (which holds a reference of its own):
  ///   gc::Model* m = models->createModel("tree", 0);
  ///   if (m) { parent->addChild(m); m->release(); }
  virtual Model* createModel(const std::string& id, int variant) = 0;
  /// The nearest touch-enabled model whose world box (its own meshes, not its sprites) the
  /// touch's view ray through the camera hits; of equally near ones the first made. Null when
  /// none is hit.
  virtual Model* getTouchModel(const engine::Camera* camera, const engine::Touch* touch) = 0;
  /// Calls onExecute of every live model, in the order they were made. A model may destroy
  /// itself or others during the step; models made during it are stepped in the same pass.
  virtual void execute(float dt) = 0;
};

}  // namespace gc
