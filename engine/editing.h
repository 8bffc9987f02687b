#pragma once
// Whether the authoring editor shows the world's scenes without playing them. Authoring
// components (layouts, shape builders, tube tools) do their work in this mode and remove
// themselves when the game runs; the game's own behaviours stand still in it. A world plays
// unless it is put into this mode, which also marks it as running inside the editor.
namespace engine {

class World;

class Editing {
 public:
  static bool EditingScenes(World& world);
  // The game runs: not editing scenes.
  static bool IsPlaying(World& world) { return !EditingScenes(world); }
  static void SetEditingScenes(World& world, bool editing);
};

}  // namespace engine
