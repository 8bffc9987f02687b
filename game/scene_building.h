#pragma once
// What the game's scene builders share: objects made as a scene file is loaded (every root is
// built inactive, and all are switched on together once the scene is complete), rectangles of
// the interface, and a canvas with the event system that feeds it.
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/math/vector.h"
#include "engine/object.h"

namespace wx {

class SceneBuilding {
 public:
  SceneBuilding() = default;
  SceneBuilding(const SceneBuilding&) = delete;
  SceneBuilding& operator=(const SceneBuilding&) = delete;
  // Switches the roots on when Finish was not called.
  ~SceneBuilding() { Finish(); }

  // A root object (inactive until Finish) or a child.
  engine::GameObject* Make(const std::string& name, engine::GameObject* parent = nullptr);
  // A rectangle of the interface at that anchored position and size.
  engine::GameObject* MakeRect(const std::string& name, engine::GameObject* parent, engine::Vector2 anchoredPosition,
                               engine::Vector2 size);
  // A screen canvas and, beside it, an event system with its input module.
  engine::GameObject* MakeCanvas(const std::string& name = "Canvas");

  // Switches every root on, in the order they were made; once.
  void Finish();

 private:
  engine::GameObject* Track(engine::GameObject* made, engine::GameObject* parent);
  std::vector<engine::Ref<engine::GameObject>> roots_;
};

}  // namespace wx
