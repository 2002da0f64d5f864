/// @file Fixture that starts a test from a clean base library: no manager published, every
/// intrusive list empty. Header-only, for the test executables that link the game.
#pragma once

#include <gtest/gtest.h>

#include "zul/CoreInit.h"
#include "zul/Singleton.h"

namespace stationtest {

class ZulTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zul::DestroyAllSingletons();
    zul::CoreInit();
  }
  void TearDown() override {
    zul::DestroyAllSingletons();
    zul::CoreInit();
  }
};

}  // namespace stationtest
