/// @file The story calls: small commands that an event names to change the game once its talk
/// is over (a company unlocked, a train given, the ending started, ...).
#pragma once

#include <cstdarg>

#include "zul/ClassRegistry.h"

namespace game {

/// Each call is made by name through zul::NewArgClass<zul::ClassArgBase> without arguments and
/// does its whole work in its constructor; the registry then deletes it and the creation
/// answers null, so nobody ever holds one.

/// Asks whether to open the store's review page; the clock runs again with either answer.
class Call_OpenRevue : public zul::ClassArgBase, public zul::SelfDisposing {
 public:
  explicit Call_OpenRevue(va_list args);
};

/// Unlocks the company screen, at once and for good.
class Call_GetCompany : public zul::ClassArgBase, public zul::SelfDisposing {
 public:
  explicit Call_GetCompany(va_list args);
};

/// Records that the company is newly listed.
class Call_GetListing : public zul::ClassArgBase, public zul::SelfDisposing {
 public:
  explicit Call_GetListing(va_list args);
};

/// Gives the limited express for its test runs and starts counting days from today.
class Call_GetKomachi : public zul::ClassArgBase, public zul::SelfDisposing {
 public:
  static constexpr const char* kTrain = "電車・特急";
  static constexpr int kTestDays = 100;
  explicit Call_GetKomachi(va_list args);
};

/// Ends the limited express's test runs.
class Call_GetNewTrain : public zul::ClassArgBase, public zul::SelfDisposing {
 public:
  explicit Call_GetNewTrain(va_list args);
};

/// Leaves the station for the ending's own scene.
class Call_Ending01 : public zul::ClassArgBase, public zul::SelfDisposing {
 public:
  static constexpr const char* kScene = "Ending01";
  static constexpr float kFadeSeconds = 0.25f;
  explicit Call_Ending01(va_list args);
};

}  // namespace game
