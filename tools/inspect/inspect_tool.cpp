#include "tools/inspect/inspect_tool.h"

#include "debug/tools/debug_descriptions.h"
#include "engine/editing.h"
#include "engine/format.h"
#include "engine/game_object.h"
#include "engine/property_descriptions.h"
#include "engine/scene.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "game/game_content.h"

namespace wx {

std::string InspectComponents(const std::vector<std::string>& arguments, std::string& error) {
  static const bool described = [] {
    DescribeDebugComponents();
    return true;
  }();
  (void)described;
  std::string out;
  if (arguments.empty()) {
    for (const std::string& name : engine::PropertyDescriptions::TypeNames()) out += name + "\n";
    return out;
  }
  for (const std::string& name : arguments) {
    const auto* fields = engine::PropertyDescriptions::Of(name);
    if (!fields) {
      error = "no component is described as '" + name + "'";
      return {};
    }
    out += name + "\n";
    for (const engine::PropertyDescription& field : *fields) {
      out += "  " + field.name + ": " + field.typeName;
      for (size_t i = 0; i < field.attributes.size(); ++i)
        out += (i == 0 ? " | " : ", ") + field.attributes[i]->Describe();
      out += "\n";
    }
  }
  return out;
}

namespace {
void AddObject(const engine::Transform& at, int depth, std::string& out) {
  const engine::Vector3 p = at.localPosition();
  out += std::string(static_cast<size_t>(depth) * 2, ' ') +
         engine::Format("{0} ({1}, {2}, {3})\n", at.gameObject()->name(), p.x, p.y, p.z);
  for (const engine::Transform* child : at.children()) AddObject(*child, depth + 1, out);
}
}  // namespace

std::string InspectSceneWhileEditing(const std::string& sceneName, std::string& error) {
  engine::World world;
  engine::WorldScope scope(world);
  engine::Editing::SetEditingScenes(world, true);
  RegisterGameContent(world);
  const auto loaded = world.scenes().LoadScene(sceneName);
  if (!loaded.ok()) {
    error = "no scene of the game is named '" + sceneName + "'";
    return {};
  }
  world.Tick(1.f / 60);
  std::string out;
  for (const engine::GameObject* root : world.scenes().GetActiveScene().GetRootGameObjects())
    AddObject(*root->transform(), 0, out);
  return out;
}

}  // namespace wx
