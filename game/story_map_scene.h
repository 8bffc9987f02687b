#pragma once
// The story map scene, "CS Mountains", built in code from the components a scene file would hold:
// the mountains of the story drawn with their paths, a marker for each level and the player's
// marker (a small climber), animated by the map's animator; the page of a cut-scene (its picture
// with its caption, and its text) when the
// cut-scene handed to the map has one; and the way on, taken once the animation has ended and the
// page was read: the duel of the level for an opening, home after the ending.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "framework/numbers/bool_behaviour.h"

namespace wx {

class LoadSceneCommand;

class MaskTextByProgress;

// The page of a cut-scene, shown when the map's animation has ended. Its text is written out
// letter by letter, `lettersPerSecond`, from when the page shows.
class StoryMapPage : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> text;
  // Hides the letters of the text not written yet.
  engine::Ref<MaskTextByProgress> reveal;
  float lettersPerSecond = 40;
  // The picture's caption.
  engine::Ref<engine::Text> picture;
  // The picture in characters, for a screen of text.
  std::vector<std::string> pictureInCharacters;
  engine::Ref<engine::Button> next;

  void OnEnable() override;
  void Update() override;
};

// Leaves the map once its animation has finished and its page, if any, has been read.
class StoryMapLeave : public engine::Behaviour {
 public:
  engine::Ref<BoolBehaviour> hasFinished;
  engine::Ref<StoryMapPage> page;
  engine::Ref<LoadSceneCommand> load;

  void Update() override;

 private:
  bool pageShown_ = false;
  bool leaving_ = false;
};

void BuildStoryMapScene();

// Registers the map's builder under its scene name.
void RegisterStoryMapScene(engine::World& world);

}  // namespace wx
