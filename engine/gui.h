#pragma once
// The immediate-mode overlay drawn over everything else. Every frame, at the drawing step, the
// world's drawers run in the order they were added and fill that frame's list of draw commands;
// the list stays readable until the next frame's pass, and a front end paints it over the scene
// with the lower depths on top.
#include <functional>
#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/object.h"
#include "engine/render/texture.h"

namespace engine {

class World;

class Gui {
 public:
  struct DrawCommand {
    enum class Kind { Texture = 0, Box = 1 };
    Kind kind = Kind::Texture;
    // Screen pixels from the upper left corner.
    Rect position;
    // Texture commands: the picture, tinted with `color`.
    Ref<engine::Texture> texture;
    Color color = Color::white;
    // Box commands: the text inside the box.
    std::string text;
    // Lower depths are drawn on top of higher ones.
    int depth = 0;
  };

  // The pass of that world, made (and hooked to the world's drawing step) on first use. A front
  // end asks for it before it adds its own drawing hook, so that it paints this frame's list.
  static Gui& Of(World& world);
  static Gui& Current();

  // Raised once per frame at the drawing step; drawers add their commands from here. Drawers
  // that belong to an object are skipped once it is destroyed.
  Event<> drawing;

  // Only while a pass runs; outside one they are ignored.
  void DrawTexture(Rect position, engine::Texture* texture, Color tint, int depth = 0);
  void Box(Rect position, std::string text, int depth = 0);

  // The last pass's commands in the order they were drawn.
  const std::vector<DrawCommand>& commands() const { return commands_; }
  // The same in painting order: the highest depth first, equal depths in the order drawn.
  std::vector<DrawCommand> PaintOrder() const;

 private:
  void RunPass();

  std::vector<DrawCommand> commands_;
  bool hooked_ = false;
  bool inPass_ = false;
};

}  // namespace engine
