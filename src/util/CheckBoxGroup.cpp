/// @file Radio behaviour over named check boxes.
#include "util/CheckBoxGroup.h"

#include <vector>

#include "engine/ui/CheckBox.h"
#include "util/WidgetUtil.h"

namespace util {

using engine::ui::CheckBox;

// Makes a list of check boxes act as radio buttons. A touch, a name or an index leads to a pass
// that sets the tick of every member, after which report compares the chosen box with the last one
// and calls the callback only on a change. The group owns this object, and the listeners on the
// boxes refer to it weakly.
class CheckBoxGroup::Impl {
 public:
  std::vector<CheckBox*> members;
  SelectChangeCallBack callback;
  CheckBox* current = nullptr;

  /// Selects by the sender's name, whichever way the touch toggled it.
  void selectedCheck(engine::Ref* sender, CheckBox::EventType) {
    if (auto* box = dynamic_cast<CheckBox*>(sender)) setCheckSelected(box->getName());
  }

  void setCheckSelected(const std::string& name) {
    CheckBox* candidate = nullptr;
    for (CheckBox* box : members) {
      const bool match = box->getName() == name;
      box->setSelected(match);
      // If members share a name, all are ticked and the last is reported, while getSelect returns
      // the first.
      if (match) candidate = box;
    }
    report(candidate);
  }

  void setCheckSelected(int index) {
    CheckBox* candidate = nullptr;
    for (size_t i = 0; i < members.size(); ++i) {
      // The sign is tested before the cast, which would turn -1 into a huge number.
      const bool match = index >= 0 && static_cast<size_t>(index) == i;
      members[i]->setSelected(match);
      if (match) candidate = members[i];
    }
    report(candidate);
  }

 private:
  void report(CheckBox* candidate) {
    if (candidate == current) return;
    // Settled before the callback runs: it may select again, or close the dialog and with it
    // the group.
    current = candidate;
    if (!callback) return;
    // The copy keeps the running function alive if it replaces the callback or destroys the group.
    SelectChangeCallBack call = callback;
    call(candidate);
  }
};

CheckBoxGroup::CheckBoxGroup() : m_impl(std::make_shared<Impl>()) {}

CheckBoxGroup::~CheckBoxGroup() = default;

void CheckBoxGroup::add(engine::Node* parent, const std::string& name) {
  auto* box = dynamic_cast<CheckBox*>(findChildByName(parent, name, true));
  if (!box) return;
  std::weak_ptr<Impl> group = m_impl;
  box->addEventListener([group](engine::Ref* sender, CheckBox::EventType type) {
    // The lock also keeps the Impl alive until the selection is finished, even if the callback
    // destroys the group.
    if (std::shared_ptr<Impl> alive = group.lock()) alive->selectedCheck(sender, type);
  });
  m_impl->members.push_back(box);
}

void CheckBoxGroup::setCheckSelected(const std::string& name) { m_impl->setCheckSelected(name); }

void CheckBoxGroup::setCheckSelected(int index) { m_impl->setCheckSelected(index); }

CheckBox* CheckBoxGroup::getSelect() {
  for (CheckBox* box : m_impl->members)
    if (box->isSelected()) return box;
  return nullptr;
}

int CheckBoxGroup::getSelecteIndex() {
  for (size_t i = 0; i < m_impl->members.size(); ++i)
    if (m_impl->members[i]->isSelected()) return static_cast<int>(i);
  return -1;
}

void CheckBoxGroup::setSelectChangeCallBack(SelectChangeCallBack callback) {
  m_impl->callback = std::move(callback);
}

}  // namespace util
