/// @file Base of every message sent on a channel.
#pragma once

#include <cstdint>
#include <string>

#include "zul/ClassRegistry.h"

namespace call {

/// A message type is a struct deriving from Message whose default constructor passes its own tag
/// and its short name, which is what receivers register their handlers under:
///
///   struct msgTimeSet : call::Message {
///     msgTimeSet() : Message(zul::type<msgTimeSet>(), "msgTimeSet") {}
///     float hour = 0;
///   };
struct Message {
  template <class T>
  Message(zul::type<T> tag, const char* typeName)
      : id(zul::ClassID<Message>::get(tag)), name(typeName) {}

  int id = -1;
  std::string name = "NO NAME";
  std::uintptr_t spare = 0;
};

}  // namespace call
