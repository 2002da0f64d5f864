/// @file Radio behaviour over named check boxes: exactly the chosen one ticked.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Node;
namespace ui {
class CheckBox;
}
}  // namespace engine

namespace util {

/// The check boxes belong to their layout, which must outlive the group; the group only holds
/// pointers to them. A dialog adds its boxes, sets the callback, then selects the initial one
/// (which calls the callback once, since nothing counts as selected before).
class CheckBoxGroup {
 public:
  /// The newly selected box, or null when none is.
  using SelectChangeCallBack = std::function<void(engine::ui::CheckBox*)>;

  CheckBoxGroup();
  ~CheckBoxGroup();
  CheckBoxGroup(const CheckBoxGroup&) = delete;
  CheckBoxGroup& operator=(const CheckBoxGroup&) = delete;

  /// Joins the check box of that name under parent (at any depth); anything else is ignored.
  /// Touching a member selects it; touching the selected one leaves it selected.
  void add(engine::Node* parent, const std::string& name);
  /// Ticks every member of that name and unticks the others. The callback hears of the change
  /// when the selection differs from the last one reported.
  void setCheckSelected(const std::string& name);
  /// The same by position in the order added; an index outside the group unticks them all.
  void setCheckSelected(int index);
  /// The first ticked member in the order added, or null.
  engine::ui::CheckBox* getSelect();
  /// Its position, or -1.
  int getSelecteIndex();
  void setSelectChangeCallBack(SelectChangeCallBack callback);

  class Impl;

 private:
  // Shared so that the listeners left on the boxes can tell when the group is gone.
  std::shared_ptr<Impl> m_impl;
};

}  // namespace util
