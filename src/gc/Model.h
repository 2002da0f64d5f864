/// @file The game's 3D model node: a 3D sprite built from a model description, with its own
/// lights, attached sprites and billboards, its shader and its binding to the numbered lights.
#pragma once

#include <cstdint>
#include <string>

#include "engine/three/Sprite3D.h"
#include "gc/ModelDescription.h"
#include "zul/List.h"

namespace gc {

/// Every live model is on Model::LiveList in construction order; the model manager steps them
/// all once per frame through onExecute, where subclasses put their per-frame behaviour.
///
/// The light mask binds, per kind, the light whose number it holds (bits in
/// engine/three/LightBinding.h). A new model binds the scene's main ambient and directional
/// light (number 1 each) and no kind yet; the shader decides the kinds.
class Model : public engine::Sprite3D {
 public:
  using LiveList = zul::AutoList<Model>;
  /// The tag of the sprites and billboards create() attaches.
  static constexpr int SPRITE_TAG = 1;
  static constexpr uint32_t INITIAL_LIGHT_MASK = 0x00000110u;

  Model();

  /// Per-frame step from the model manager; nothing in the base.
  virtual void onExecute(float dt);

  /// Builds the model from its own copy of the description with mesh variant `variant`. False,
  /// with nothing but the copy made, when the variant does not exist, its mesh does not load,
  /// or the description's shader is unknown or has no compiled program.
  bool create(const MODEL& description, int variant);
  /// Takes the description's shader: its flags, the kind bits of the light mask (the whole
  /// mask is cleared when the shader takes no light) and a fresh program state on the meshes,
  /// the first mesh the state itself and later meshes clones. False, model unchanged, when the
  /// shader or its program is missing. The argument is not used.
  bool genGLProgramState(bool unused);
  /// The near-light step create() schedules for descriptions with useNearLight.
  void execute(float dt);
  /// Rebinds the point and spot numbers of the mask for the kinds the shader consumes: the
  /// model's own light of the kind, else the nearest qualifying one to its position in its
  /// parent, else none.
  void setNearLight(bool onlyEnabled);

  void setTouchEnable(bool enable) { m_touchEnable = enable; }
  bool isTouchEnable() const { return m_touchEnable; }
  /// Makes the point light of that number the model's own: the point field of the light mask
  /// holds it from now on, and the near-light step keeps it instead of the nearest lamp.
  void setMyPointLightNo(int number);
  /// Numbers of the model's own lights; 0 for none.
  int getMyDirLightNo() const { return m_dirLightNo; }
  int getMyPointLightNo() const { return m_pointLightNo; }
  int getMySpotLightNo() const { return m_spotLightNo; }
  /// Shows or hides the children tagged SPRITE_TAG; other children are left alone.
  void setSpriteVisible(bool visible);
  /// Tints the model with colour variant index (its alpha unused); an index outside the
  /// variants changes nothing.
  void setMdlColor(int index);

  const MODEL& getModelData() const { return m_model; }
  const std::string& getShaderName() const { return m_shaderName; }

 protected:
  ~Model() override;

  MODEL m_model;
  std::string m_shaderName;
  std::string m_shaderVert;
  std::string m_shaderFrag;
  bool m_shaderLight = false;
  bool m_shaderAmb = false;
  bool m_shaderDir = false;
  bool m_shaderPoi = false;
  bool m_shaderSpo = false;
  int m_ambLightNo = 0;
  int m_dirLightNo = 0;
  int m_pointLightNo = 0;
  int m_spotLightNo = 0;
  bool m_touchEnable = true;

 private:
  void addOwnLights();
  void attachSprites();

  LiveList::Node m_live;
};

}  // namespace gc
