#include "game/scene_building.h"

#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/standalone_input_module.h"
#include "engine/world.h"

namespace wx {

engine::GameObject* SceneBuilding::Track(engine::GameObject* made, engine::GameObject* parent) {
  if (!parent) {
    made->SetActive(false);
    roots_.emplace_back(made);
  }
  return made;
}

engine::GameObject* SceneBuilding::Make(const std::string& name, engine::GameObject* parent) {
  return Track(engine::World::Current().CreateGameObject(name, parent), parent);
}

engine::GameObject* SceneBuilding::MakeRect(const std::string& name, engine::GameObject* parent,
                                            engine::Vector2 anchoredPosition, engine::Vector2 size) {
  engine::GameObject* made =
      Track(engine::World::Current().CreateGameObject<engine::RectTransform>(name, parent), parent);
  auto* rect = static_cast<engine::RectTransform*>(made->transform());
  rect->SetAnchoredPosition(anchoredPosition);
  rect->SetSizeDelta(size);
  return made;
}

engine::GameObject* SceneBuilding::MakeCanvas(const std::string& name) {
  engine::GameObject* canvas = Track(engine::World::Current().CreateGameObject<engine::RectTransform>(name), nullptr);
  canvas->AddComponent<engine::Canvas>();
  engine::GameObject* events = Make("EventSystem");
  events->AddComponent<engine::EventSystem>();
  events->AddComponent<engine::StandaloneInputModule>();
  return canvas;
}

void SceneBuilding::Finish() {
  auto roots = std::move(roots_);
  roots_.clear();
  for (const auto& root : roots)
    if (root) root->SetActive(true);
}

}  // namespace wx
