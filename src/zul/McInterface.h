/// @file Base of the motion plug-ins that a transform control runs on every update.
#pragma once

#include <string>

#include "zul/ClassRegistry.h"

namespace zul {

class MatrixControl;

class McInterface {
 public:
  /// Link in one control's circular plug-in list; the control's own head has no owner.
  struct Node {
    Node* next = this;
    Node* prev = this;
    McInterface* owner = nullptr;
  };

  McInterface();
  McInterface(const McInterface&) = delete;
  McInterface& operator=(const McInterface&) = delete;
  /// Leaves the list of the control it was added to.
  virtual ~McInterface();

  virtual void init(MatrixControl* control);
  virtual void update(float dt);

  /// Dense id per plug-in class, fixed the first time an object of that class is built.
  int getClassId() const { return m_classId; }
  const std::string& getName() const { return m_name; }

  /// Takes the node out of whatever ring it is in.
  void unlinkPlug();
  Node m_node;

 protected:
  template <class T>
  void setClass(const char* name) {
    m_classId = ClassID<McInterface>::get(type<T>());
    m_name = name;
  }

 private:
  int m_classId = -1;
  std::string m_name = "NO NAME";
};

}  // namespace zul
