/// @file The game channel: the game's own broadcasts (clock, day and weather, play and edit modes,
/// items, colours, events, trains) to every receiver that registered for them.
#pragma once

#include <string>
#include <utility>

#include "zul/Message.h"
#include "zul/MessageReceiver.h"

namespace game {

class objBase;

/// A class hears game messages by deriving from this and registering one handler per message
/// name in its constructor. Receivers hear a broadcast in the order they were constructed.
class GameMessage : public call::MessageChannel<GameMessage> {};

/// The clock is to run (at speed 1).
struct msgTimeStart : call::Message {
  msgTimeStart() : Message(zul::type<msgTimeStart>(), "msgTimeStart") {}
};

/// The clock is to stop (speed 0).
struct msgTimeStop : call::Message {
  msgTimeStop() : Message(zul::type<msgTimeStop>(), "msgTimeStop") {}
};

/// The length of a game day changes.
struct msgTimeSpeed : call::Message {
  msgTimeSpeed() : Message(zul::type<msgTimeSpeed>(), "msgTimeSpeed") {}
  explicit msgTimeSpeed(int realMinutes) : msgTimeSpeed() { minutes = realMinutes; }

  /// Real minutes per game day.
  int minutes = 0;
};

/// The clock is set to an hour of the day.
struct msgTimeSet : call::Message {
  msgTimeSet() : Message(zul::type<msgTimeSet>(), "msgTimeSet") {}
  explicit msgTimeSet(float hourOfDay) : msgTimeSet() { hour = hourOfDay; }

  float hour = 0;
};

/// Time spent away from the game, to be added to the clock.
struct msgTimeAddDelta : call::Message {
  msgTimeAddDelta() : Message(zul::type<msgTimeAddDelta>(), "msgTimeAddDelta") {}
  explicit msgTimeAddDelta(float away) : msgTimeAddDelta() { seconds = away; }

  float seconds = 0;
};

/// Night begins.
struct msgNightCall : call::Message {
  msgNightCall() : Message(zul::type<msgNightCall>(), "msgNightCall") {}
};

/// Night ends.
struct msgMorningCall : call::Message {
  msgMorningCall() : Message(zul::type<msgMorningCall>(), "msgMorningCall") {}
};

/// The day rolls over. The data manager, the first receiver, settles the day before anyone else
/// hears of it.
struct msgChangeDayCall : call::Message {
  msgChangeDayCall() : Message(zul::type<msgChangeDayCall>(), "msgChangeDayCall") {}
};

/// The weather is set.
struct msgChangeWeather : call::Message {
  msgChangeWeather() : Message(zul::type<msgChangeWeather>(), "msgChangeWeather") {}
  explicit msgChangeWeather(int newWeather) : msgChangeWeather() { weather = newWeather; }

  /// 0 clear, 1 rain.
  int weather = 0;
};

/// The play mode begins.
struct msgStationMode : call::Message {
  msgStationMode() : Message(zul::type<msgStationMode>(), "msgStationMode") {}
};

/// The station's path network, renewed as the world was built, is ready: gates and facilities
/// know their points again.
struct msgPassReady : call::Message {
  msgPassReady() : Message(zul::type<msgPassReady>(), "msgPassReady") {}
};

/// The edit mode begins.
struct msgEditMode : call::Message {
  msgEditMode() : Message(zul::type<msgEditMode>(), "msgEditMode") {}
};

/// The camera mode button was pressed.
struct msgCamChange : call::Message {
  msgCamChange() : Message(zul::type<msgCamChange>(), "msgCamChange") {}
};

/// The set of owned items changed (bought, or a placed item taken away).
struct msgItemBuy : call::Message {
  msgItemBuy() : Message(zul::type<msgItemBuy>(), "msgItemBuy") {}
};

/// The selected item is to be removed.
struct msgItemDust : call::Message {
  msgItemDust() : Message(zul::type<msgItemDust>(), "msgItemDust") {}
};

/// The selected item is to be rotated.
struct msgItemRot : call::Message {
  msgItemRot() : Message(zul::type<msgItemRot>(), "msgItemRot") {}
};

/// The edit-mode selection changed.
struct msgItemEditSelect : call::Message {
  msgItemEditSelect() : Message(zul::type<msgItemEditSelect>(), "msgItemEditSelect") {}
  explicit msgItemEditSelect(objBase* selected) : msgItemEditSelect() { object = selected; }

  /// The selected placed object; null when the selection was cleared.
  objBase* object = nullptr;
};

/// The item list is to open.
struct msgItemListOpen : call::Message {
  msgItemListOpen() : Message(zul::type<msgItemListOpen>(), "msgItemListOpen") {}
  explicit msgItemListOpen(std::string category) : msgItemListOpen() { group = std::move(category); }

  /// The group name of the chosen shop category.
  std::string group;
};

/// The item list is to close.
struct msgItemListClose : call::Message {
  msgItemListClose() : Message(zul::type<msgItemListClose>(), "msgItemListClose") {}
};

/// A colour was bought.
struct msgColorBuy : call::Message {
  msgColorBuy() : Message(zul::type<msgColorBuy>(), "msgColorBuy") {}
};

/// A colour was changed.
struct msgColorChange : call::Message {
  msgColorChange() : Message(zul::type<msgColorChange>(), "msgColorChange") {}
};

/// An event is requested.
struct msgEventCall : call::Message {
  msgEventCall() : Message(zul::type<msgEventCall>(), "msgEventCall") {}
  msgEventCall(std::string eventKind, int eventValue) : msgEventCall() {
    kind = std::move(eventKind);
    value = eventValue;
  }

  std::string kind;
  int value = 0;
};

/// The opening sequence runs.
struct msgOpeningMode : call::Message {
  msgOpeningMode() : Message(zul::type<msgOpeningMode>(), "msgOpeningMode") {}
};

/// A train stops at the platform.
struct msgTrainArrival : call::Message {
  msgTrainArrival() : Message(zul::type<msgTrainArrival>(), "msgTrainArrival") {}
};

/// A train leaves.
struct msgTrainDeparture : call::Message {
  msgTrainDeparture() : Message(zul::type<msgTrainDeparture>(), "msgTrainDeparture") {}
};

/// A telephone call brings guests.
struct msgTelCharaPop : call::Message {
  msgTelCharaPop() : Message(zul::type<msgTelCharaPop>(), "msgTelCharaPop") {}
  explicit msgTelCharaPop(int upperBound) : msgTelCharaPop() { count = upperBound; }

  /// Upper bound of the random number of extra guests.
  int count = 0;
};

}  // namespace game
