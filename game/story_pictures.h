#pragma once
// The story's pictures drawn in flat shapes: the pages' pictures, a mountain of the map with its
// path, and the climber, a small figure of a mage; and the same pictures in characters, for a
// screen of text.
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "game/flat_shape.h"

namespace wx {

enum class StoryPicture { Opening = 0, Ending = 1 };

// A mountain whose foot spans [left, right] at the height `foot`, its peak at `peak`, with snow
// down that share of its slopes.
void AddMountain(FlatShape& shape, float left, float right, float foot, engine::Vector2 peak, engine::Color color,
                 float snow = 0.2f);
// A small mage standing at the point (its feet), `height` tall.
void AddClimber(FlatShape& shape, engine::Vector2 feet, float height);
// The page's picture, in a rectangle of that size centred on the shape's origin.
void DrawStoryPicture(FlatShape& shape, StoryPicture picture, engine::Vector2 size);
// The same picture in lines of characters.
std::vector<std::string> StoryPictureInCharacters(StoryPicture picture);

}  // namespace wx
