#pragma once
// What a story duel adds to the duel scene: the goals a level may set (rounds to finish, a kill
// within rounds), the level's hint over the boards, the set-up of the current level in place of
// the versus modes' saved choices, and at the end of the match the level's result recorded, the
// story moved on after a win and the scene after the result chosen (the same duel again after a
// loss). Every duel reports the level it completed.
namespace wx {

class SceneBuilding;
struct DuelScene;

// Whether the duel being built is the story's.
bool IsStoryDuel();

// Adds the story's parts and the report of the completed level to the scene being built.
void AddStoryParts(SceneBuilding& scene, const DuelScene& duel);

// Sets the story's current level up in the built scene; false outside the story.
bool SetUpStoryMatch();

}  // namespace wx
