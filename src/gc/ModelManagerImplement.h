/// @file The model manager: the shader and model tables read from the lists through the
/// engine's SAX parser, model creation, touch picking and the per-frame step.
#pragma once

#include <map>
#include <string>
#include <unordered_map>

#include "engine/platform/SaxParser.h"
#include "gc/ModelManager.h"
#include "gc/SystemMessage.h"
#include "zul/ClassRegistry.h"

namespace gc {

class ModelManagerImplement : public zul::ManagerImp,
                              public SystemMessage,
                              public zul::SingletonImplement<ModelManager> {
 public:
  using Attributes = std::map<std::string, std::string>;

  /// Reads one shader list. Only the starts of elements named "shader" count.
  class ShaderDataLoad : public engine::SaxDelegate {
   public:
    void startElement(const char* name, const char** atts) override;
    std::unordered_map<std::string, SHADER> m_table;

   private:
    Attributes m_attributes;
  };

  /// Reads one model list. Nesting is not followed: every element but "data" and "model"
  /// describes the model named by the latest "model" element of the file.
  class ModelDataLoad : public engine::SaxDelegate {
   public:
    void startElement(const char* name, const char** atts) override;
    std::unordered_map<std::string, MODEL> m_table;

   private:
    std::string m_currentId;
  };

  ModelManagerImplement();

  void setShaderXml(const std::string& path) override;
  void setModelXml(const std::string& path) override;
  SHADER* getShader(const std::string& name) override;
  MODEL* getModel(const std::string& id) override;
  MODEL* getModel(int index) override;
  Model* createModel(const std::string& id, int variant) override;
  Model* getTouchModel(const engine::Camera* camera, const engine::Touch* touch) override;
  void execute(float dt) override;

  // Registered and empty on purpose: the tables and the compiled programs survive a stay in
  // the background.
  void message(sysBackground& msg);
  void message(sysForeground& msg);

 private:
  std::unordered_map<std::string, SHADER> m_shaderTable;
  std::unordered_map<std::string, MODEL> m_modelTable;
};

}  // namespace gc
