/*
 * Collects one frame's overlay commands per world. The first request for a world's Gui hooks
 * RunPass into its drawing step; each pass empties the list and raises the event whose drawers
 * refill it.
 */
#include "engine/gui.h"

#include <algorithm>
#include <utility>

#include "engine/world.h"

namespace engine {

namespace {
constexpr char kGuiKey = 0;
}  // namespace

Gui& Gui::Of(World& world) {
  Gui& gui = world.Slot<Gui>(&kGuiKey);
  // Without this flag every call would add another hook, and the drawers would run several times a
  // frame.
  if (!gui.hooked_) {
    gui.hooked_ = true;
    world.AddDrawHook([&gui] { gui.RunPass(); });
  }
  return gui;
}

Gui& Gui::Current() { return Of(World::Current()); }

void Gui::RunPass() {
  commands_.clear();
  inPass_ = true;
  drawing.Invoke();
  inPass_ = false;
}

void Gui::DrawTexture(Rect position, engine::Texture* texture, Color tint, int depth) {
  if (!inPass_ || !texture) return;
  DrawCommand command;
  command.kind = DrawCommand::Kind::Texture;
  command.position = position;
  command.texture = texture;
  command.color = tint;
  command.depth = depth;
  commands_.push_back(std::move(command));
}

void Gui::Box(Rect position, std::string text, int depth) {
  if (!inPass_) return;
  DrawCommand command;
  command.kind = DrawCommand::Kind::Box;
  command.position = position;
  command.text = std::move(text);
  command.depth = depth;
  commands_.push_back(std::move(command));
}

std::vector<Gui::DrawCommand> Gui::PaintOrder() const {
  std::vector<DrawCommand> order = commands_;
  // The sort must be stable to keep equal depths in drawing order: depths 0, 5, 0 become 5, then
  // both zeros as drawn.
  std::stable_sort(order.begin(), order.end(),
                   [](const DrawCommand& a, const DrawCommand& b) { return a.depth > b.depth; });
  return order;
}

}  // namespace engine
