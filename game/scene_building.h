#pragma once
// What the game's scene builders share: objects made as a scene file is loaded (every root is
// built inactive, and all are switched on together once the scene is complete), rectangles of
// the interface, and a canvas with the event system that feeds it.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/format.h"
#include "engine/game_object.h"
#include "engine/math/vector.h"
#include "engine/object.h"
#include "localization/localized_text.h"

namespace engine {
class Button;
class Resources;
}  // namespace engine

namespace wx {

class LocalizationTextAsset;

// A text of the scenes in English and Chinese (simplified, and traditional where it is given, else
// made from the simplified), kept as a text asset by its name in a folder.
struct SceneText {
  const char* name;
  const char* english;
  const char* chinese;
  const char* traditionalChinese = nullptr;
};
void RegisterSceneTexts(engine::Resources& resources, const std::string& folder, std::span<const SceneText> texts);
// The text asset of that name in the folder; none when it is not registered.
LocalizationTextAsset* SceneTextOf(const std::string& folder, const std::string& name);
// The text of that name in the folder, in the current language; `fallback` when it is not
// registered or has no translation.
std::string SceneTextNow(const std::string& folder, const std::string& name, std::string_view fallback);
// The same with its placeholders {0}, {1}, ... filled by the arguments (as it is when they do not fit).
template <class... A>
std::string FilledSceneText(const std::string& folder, const std::string& name, std::string_view fallback,
                            const A&... args) {
  std::string pattern = SceneTextNow(folder, name, fallback);
  if constexpr (sizeof...(A) == 0) {
    return pattern;
  } else {
    auto filled = engine::TryFormat(pattern, args...);
    return filled ? *filled : pattern;
  }
}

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
  // The size of labels' texts.
  static constexpr int kLabelFontSize = 32;
  // A text on its own rectangle that shows the localized text in the current language, centred.
  engine::GameObject* MakeLabel(const std::string& name, engine::GameObject* parent, engine::Vector2 anchoredPosition,
                                LocalizedText text);
  // A button with a label of the localized text.
  engine::Button* MakeButton(const std::string& name, engine::GameObject* parent, engine::Vector2 anchoredPosition,
                             engine::Vector2 size, LocalizedText text);
  // A screen canvas and, beside it, an event system with its input module, which navigates by the
  // keys and by the virtual input of player 0, where the pads' actions arrive.
  engine::GameObject* MakeCanvas(const std::string& name = "Canvas");

  // Switches every root on, in the order they were made; once.
  void Finish();

 private:
  engine::GameObject* Track(engine::GameObject* made, engine::GameObject* parent);
  std::vector<engine::Ref<engine::GameObject>> roots_;
};

}  // namespace wx
