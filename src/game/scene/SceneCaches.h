/// @file The cache purge of a language change: what was made for the old texts goes before the
/// new ones are drawn.
#pragma once

namespace game {

/// In this order: font atlases, unreferenced sprite frames, unreferenced textures, cached file
/// lookups (the search paths have changed), and the font atlases once more.
void purgeSceneCaches();

}  // namespace game
