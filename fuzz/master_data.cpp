/// @file Fuzz target: every master-data reader on any bytes. Nothing may crash, and what was
/// read keeps the shape the game relies on: curves of 25 points, every table item also in a
/// group, one entry per use id, trophies that start open.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <unordered_set>

#include "engine/base/Log.h"
#include "engine/platform/SaxParser.h"
#include "game/data/EventDataLoad.h"
#include "game/data/ObjectDataLoad.h"
#include "game/data/SystemDataLoad.h"
#include "game/data/TalkDataLoad.h"
#include "game/data/TextData.h"
#include "game/data/TrophyDataLoad.h"
#include "game/data/UseIdList.h"

namespace {

void read(engine::SaxDelegate& reader, const std::uint8_t* data, std::size_t size) {
  engine::SaxParser parser;
  parser.setDelegate(&reader);
  // What came before a fault is kept as much as a whole document is.
  (void)parser.parse(reinterpret_cast<const char*>(data), size);
}

void checkObjects(const game::ObjectDataLoad& reader, const game::UseIdList& uses) {
  std::unordered_set<std::string> grouped;
  for (const auto& [id, group] : reader.m_objects) {
    if (group.id != id) std::abort();
    for (const game::OBJ_ITEM& item : group.items) grouped.insert(item.id);
  }
  for (const auto& [id, item] : reader.m_items) {
    if (item.id != id || !grouped.count(id)) std::abort();
    if (item.attributeVal[0] != 0) std::abort();
    // Use 0 may stand unregistered: an item read before any group takes it.
    if (item.use != 0 && uses.getUseIndex(item.use) < 0) std::abort();
  }
  std::unordered_set<int> ids;
  for (const game::OBJ_USEID& use : uses.list())
    if (!ids.insert(use.id).second) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    engine::setLogLevel(engine::LogLevel::Error);
    return true;
  }();
  (void)quiet;
  if (size > (1u << 20)) return 0;

  game::TextData text;
  read(text, data, size);

  game::UseIdList uses;
  game::ObjectDataLoad objects(uses, text.m_table);
  read(objects, data, size);
  read(objects, data, size);  // a second file through the same reader, as the combined tables do
  checkObjects(objects, uses);

  game::SystemDataLoad system;
  read(system, data, size);
  for (const game::SYS_GUESTPOP& curve : system.m_data.guestPop)
    if (curve.points.size() != 25) std::abort();
  for (const game::SYS_STATIONTYPE& type : system.m_data.station)
    if (type.attribute[0] != 0) std::abort();
  if (system.m_data.icon.size() != system.m_data.iconList.size()) std::abort();

  game::EventDataLoad events;
  read(events, data, size);
  if (!events.m_data.station.empty() || !events.m_menu.empty()) std::abort();
  for (const game::EVENT_GUEST& e : events.m_guest)
    if (e.kind != "guest") std::abort();

  game::TalkDataLoad talk;
  read(talk, data, size);

  game::TrophyDataLoad trophies;
  read(trophies, data, size);
  for (const game::TROPHY_DATA& t : trophies.m_list)
    if (t.state != 0) std::abort();
  return 0;
}
