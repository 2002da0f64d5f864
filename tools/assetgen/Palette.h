/// @file The station's colours: one small set shared by every model and picture, so the whole
/// diorama reads as one place.
#pragma once

#include "Mesh.h"

namespace assetgen::pal {

// Gives each colour one named constant, built by rgb() from red, green and blue numbers up to 255.
// Drawing code names a colour instead of repeating its numbers, so changing a line here recolours
// whatever uses that name. Being inline, each constant is a single object however many sources
// include the header, and no source file has to define it.
inline const Rgba grass = rgb(126, 192, 98);
// Darker in all three channels than grass; concreteSide, woodDark and leafDark follow their
// partners likewise, so change both together.
inline const Rgba grassDark = rgb(100, 165, 84);
inline const Rgba soil = rgb(176, 146, 106);
inline const Rgba sand = rgb(236, 218, 168);
inline const Rgba water = rgb(72, 150, 214);
inline const Rgba rock = rgb(150, 146, 140);
inline const Rgba snow = rgb(245, 248, 252);
inline const Rgba concrete = rgb(216, 210, 198);
inline const Rgba concreteSide = rgb(176, 170, 160);
inline const Rgba asphalt = rgb(92, 94, 100);
inline const Rgba tileYellow = rgb(246, 202, 60);
inline const Rgba ballast = rgb(150, 142, 134);
inline const Rgba sleeper = rgb(124, 94, 72);
inline const Rgba rail = rgb(186, 188, 196);
inline const Rgba wood = rgb(178, 124, 80);
inline const Rgba woodDark = rgb(130, 88, 58);
inline const Rgba metal = rgb(86, 92, 104);
inline const Rgba steel = rgb(150, 158, 170);
inline const Rgba white = rgb(246, 244, 238);
inline const Rgba cream = rgb(250, 238, 212);
inline const Rgba red = rgb(222, 82, 70);
inline const Rgba orange = rgb(240, 150, 60);
inline const Rgba blue = rgb(70, 130, 200);
inline const Rgba teal = rgb(70, 160, 170);
inline const Rgba navy = rgb(48, 62, 110);
inline const Rgba green = rgb(70, 160, 90);
inline const Rgba leaf = rgb(88, 168, 88);
inline const Rgba leafDark = rgb(60, 132, 72);
inline const Rgba trunk = rgb(126, 90, 62);
inline const Rgba glass = rgb(150, 200, 230);
inline const Rgba lamp = rgb(255, 236, 170);
inline const Rgba skin = rgb(255, 216, 184);
inline const Rgba roofRed = rgb(196, 84, 70);
inline const Rgba roofBlue = rgb(80, 120, 170);
// Stops short of pure black, as white above stops short of 255.
inline const Rgba black = rgb(40, 40, 46);

}  // namespace assetgen::pal
