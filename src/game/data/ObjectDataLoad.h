/// @file Reader of the object files: object groups and their items.
#pragma once

#include <string>

#include "game/data/DataLoadBase.h"
#include "game/data/ObjectData.h"
#include "game/data/OrderedMap.h"
#include "game/data/TextData.h"
#include "game/data/UseIdList.h"

namespace game {

using ObjectTable = OrderedMap<std::string, OBJECT>;
using ObjItemTable = OrderedMap<std::string, OBJ_ITEM>;

/// An "object" element starts (or takes up again) the group of its id; every "item" element
/// joins the group named last. One reader may read several files in a row, and its tables and
/// current group carry over, so a group id met in two files is one group holding the items of
/// both, with the category, star and use of the later "object" element.
///
/// Item names and descriptions are message ids, translated through the text table as they are
/// read; use names are registered with the use-id list as they are met.
class ObjectDataLoad : public DataLoadBase {
 public:
  ObjectDataLoad(UseIdList& useIds, const TextTable& texts) : m_useIds(useIds), m_texts(texts) {}

  void startElement(const char* name, const char** atts) override;

  ObjectTable m_objects;
  /// A later item with an id read before replaces it here; both stay in their groups.
  ObjItemTable m_items;

 private:
  void readObject(const AttrMap& attrs);
  void readItem(const AttrMap& attrs);

  UseIdList& m_useIds;
  const TextTable& m_texts;
  std::string m_groupId;
};

}  // namespace game
