/// @file Base of the actions an ActionReceiver steps through, and the tags of the three phases.
#pragma once

#include <string>

namespace call {

/// An action is a class nested in its owner, named ACT_ and a word, whose default constructor
/// passes that short name (handlers are found by it):
///
///   struct ACT_Init : call::Action { ACT_Init() : Action("ACT_Init") {} };
///
/// The receiver keeps its own copy of the action passed to changeAction, extra fields included.
class Action {
 public:
  explicit Action(const char* actionName) : name(actionName) {}
  virtual ~Action() = default;

  std::string name;
  int count = 0;  ///< LOOP steps run so far
  int step = 0;   ///< free for the owner, usually the resume point of a step sequence
  union {         ///< a second word free for the owner
    int ivalue = 0;
    float fvalue;
  };
  float dt = 0;       ///< frame time of the latest START or LOOP, seconds
  float elapsed = 0;  ///< sum of the frame times of all LOOP steps, seconds
};

struct ActionStart {};
struct ActionLoop {};
struct ActionEnd {};

}  // namespace call
