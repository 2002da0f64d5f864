/// @file Reader of the object files.
#include "game/data/ObjectDataLoad.h"

#include <cstring>

namespace game {
namespace {

// Matches the whole name exactly; any other text gives ATTR_NONE.
int attributeOf(const std::string& name) {
  if (name == "仕事") return ATTR_WORK;
  if (name == "住居") return ATTR_HOUSE;
  if (name == "旅行") return ATTR_TRAVEL;
  if (name == "遊び") return ATTR_PLAY;
  return ATTR_NONE;
}

}  // namespace

// Elements with other names are skipped. Order matters: an item takes its group, star and default
// use from the object element read before it.
void ObjectDataLoad::startElement(const char* name, const char** atts) {
  if (std::strcmp(name, "object") == 0) {
    readObject(getVal(atts));
  } else if (std::strcmp(name, "item") == 0) {
    readItem(getVal(atts));
  }
}

// Items already in a group stay when its id comes up again; only the category, star and use are
// overwritten, and items read earlier keep the star and use they were given.
void ObjectDataLoad::readObject(const AttrMap& attrs) {
  m_groupId = text(attrs, "id");
  OBJECT& group = m_objects[m_groupId];
  group.id = m_groupId;
  group.group = text(attrs, "group");
  group.star = number(attrs, "star");
  // A group without a use registers the empty name, so even "no use given" has a position.
  group.use = m_useIds.addUseID(text(attrs, "use"));
  // With 0 raised to 1, an item of this group that has a star attribute never ends up with star 0,
  // the value of an item without one.
  if (group.star == 0) group.star = 1;
}

// An item read before any object element lands in the group with the empty id, whose star is still
// 0.
void ObjectDataLoad::readItem(const AttrMap& attrs) {
  OBJECT& group = m_objects[m_groupId];
  OBJ_ITEM item;
  item.id = text(attrs, "id");
  if (const std::string* name = find(attrs, "name")) item.name = TextData::message(m_texts, *name);
  item.workText = text(attrs, "workText");
  // The suffix is added only to a given name, so an item without an image keeps an empty string
  // instead of ".png".
  if (const std::string* img = find(attrs, "img")) item.img = *img + ".png";
  // Only whether the attribute is there counts: its own number is never read.
  if (find(attrs, "star")) item.star = group.star;
  item.cost = number(attrs, "cost");
  item.attribute = attributeOf(text(attrs, "attribute"));
  if (const std::string* desc = find(attrs, "desc")) item.desc = TextData::message(m_texts, *desc);
  item.price = number(attrs, "price");
  item.light = number(attrs, "light");
  item.rain = number(attrs, "rain");
  item.workVal1 = number(attrs, "workVal1");
  item.workVal2 = number(attrs, "workVal2");
  item.workVal3 = number(attrs, "workVal3");
  item.workVal4 = number(attrs, "workVal4");
  item.workVal5 = number(attrs, "workVal5");
  item.prgVal1 = real(attrs, "prgVal1");
  item.prgVal2 = real(attrs, "prgVal2");
  item.program = text(attrs, "program");
  item.model = text(attrs, "model");
  item.modelNo = number(attrs, "modelNo");
  // The default is 1, so a missing attribute must not be read as a number here; shadow="0" does
  // replace it.
  if (find(attrs, "shadow")) item.shadow = number(attrs, "shadow");
  item.supportSize = text(attrs, "supportSize");
  item.supportTerrain = text(attrs, "supportTerrain");
  item.attributeVal[ATTR_WORK] = number(attrs, "work");
  item.attributeVal[ATTR_HOUSE] = number(attrs, "house");
  item.attributeVal[ATTR_TRAVEL] = number(attrs, "travel");
  item.attributeVal[ATTR_PLAY] = number(attrs, "play");
  const std::string* use = find(attrs, "use");
  // An item's own use wins even when it is empty, since only a missing attribute falls back to the
  // group.
  item.use = use ? m_useIds.addUseID(*use) : group.use;
  group.items.push_back(item);
  m_items.set(item.id, item);
}

}  // namespace game
