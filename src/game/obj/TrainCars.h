/// @file What the station train, the test train and the depot displays share: how their cars
/// hang one behind the other, which mesh each car takes, and when a train has left the view.
#pragma once

#include <vector>

#include "engine/base/AABB.h"

namespace engine {
class Node;
class Sprite3D;
}  // namespace engine

namespace gc {
class Model;
struct MODEL;
}  // namespace gc

namespace game {

struct OBJ_ITEM;

namespace traincar {

/// The head car sits below the train's reference point and turned a quarter, so that its own
/// -z runs back along the world's -x.
constexpr float kHeadY = -0.9f;
constexpr float kHeadTurn = 90.0f;

/// Mesh variant 0 for the head car (also a train's only car), 2 for the last of two or more,
/// 1 for every car between.
int variant(int index, bool last);

/// The car's first mesh in its own space; a point at its origin without a mesh.
engine::AABB meshBox(const gc::Model& car);

/// Hangs a car on its train: the head (no previous car) at (0, kHeadY, headZ) turned by
/// kHeadTurn, every later car as a child of the previous one at that car's mesh minimum z.
void hang(gc::Model& car, engine::Node& train, gc::Model* previous, float headZ);

/// A plain car of the item's model, owned by the caller (one reference), or null (logged once
/// per model id) when the model lists cannot build it.
gc::Model* plainCar(const OBJ_ITEM& item, int variant);

/// Builds a painted car from a model description in a variant; null when it cannot.
using PaintedCarMaker = gc::Model* (*)(const gc::MODEL& description, int variant);

/// The car of the item in the variant, owned by the caller (one reference): made by `painted`
/// when the item's model takes the painted-train shader, else a plain car. Null when it cannot
/// be made (a painted car that fails is reported as missing).
gc::Model* makeCar(const OBJ_ITEM& item, int variant, PaintedCarMaker painted);

/// Where the doors of a train of `cars` cars are when the front of its head car stands at x =
/// front: three per car from the head back, in single-precision sums. The train's alighting and
/// the path network's door points both take them from here.
std::vector<float> doorPositions(float front, int cars);

/// Logs once per model id that a train goes without some of its cars.
void reportMissingCar(const OBJ_ITEM& item);

/// Whether the train with everything hung under it lies wholly outside the view of the scene's
/// 3D camera. A train with nothing to show counts as out of view; without a camera nothing is.
bool isOutOfView(const engine::Sprite3D& train);

}  // namespace traincar
}  // namespace game
