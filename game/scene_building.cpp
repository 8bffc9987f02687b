/*
 * Builds interface objects in code and registers the localized texts they show. New objects pass
 * through Track, which switches a parentless one off and remembers it, so that components and
 * children can be added before it wakes; Finish then switches the remembered roots on together.
 * Larger pieces rest on smaller ones: a button is a rectangle holding a label, and a label is a
 * rectangle with a text and its displayers. Texts are stored and looked up under the folder and
 * name joined as they stand, so a folder has to bring its own closing slash.
 */
#include "game/scene_building.h"

#include <algorithm>
#include <utility>

#include "engine/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/standalone_input_module.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "game/font_content.h"
#include "input/gamepad/vinput_by_gamepad_device.h"
#include "input/vinput/ui_vinput.h"
#include "localization/change_font_by_language.h"
#include "localization/localization.h"
#include "localization/localization_text_asset.h"
#include "localization/localized_text_displayer.h"
#include "localization/traditional_chinese.h"
#include "ui/buttons/button_extended.h"
#include "ui/displayers/text_displayer.h"

namespace wx {

namespace {

// The menus' navigation: the keys as the engine reads them, at once (not smoothed), and the
// virtual input of player 0, where the pads' actions arrive.
class MenuInput : public UiVinput {
 public:
  // The two sources are added and then held to the range of one axis: a key at 1 with a pad at 0.5
  // gives 1, not 1.5, and full presses in opposite directions cancel to 0.
  float GetAxisRaw(std::string_view axisName) override {
    return std::clamp(devices().GetAxisRaw(axisName) + UiVinput::GetAxisRaw(axisName), -1.f, 1.f);
  }
  bool GetButtonDown(std::string_view buttonName) override {
    return devices().GetButtonDown(buttonName) || UiVinput::GetButtonDown(buttonName);
  }
};

}  // namespace

void RegisterSceneTexts(engine::Resources& resources, const std::string& folder, std::span<const SceneText> texts) {
  for (const SceneText& text : texts) {
    auto* asset = resources.CreateAt<LocalizationTextAsset>(folder + text.name, text.name);
    // Only the traditional wording may be null, as it is then derived from the simplified one; the
    // English and simplified strings are used as they are.
    asset->textByLanguages = {
        {LocalizationLanguageTypes::English, text.english},
        {LocalizationLanguageTypes::Chinese, text.chinese},
        {LocalizationLanguageTypes::ChsTraditional,
         text.traditionalChinese ? std::string(text.traditionalChinese) : TraditionalChinese(text.chinese)}};
  }
}

LocalizationTextAsset* SceneTextOf(const std::string& folder, const std::string& name) {
  return engine::World::Current().resources().Load<LocalizationTextAsset>(folder + name);
}

std::string SceneTextNow(const std::string& folder, const std::string& name, std::string_view fallback) {
  if (const auto* asset = SceneTextOf(folder, name)) {
    std::string text = asset->GetLocalizedTextByLanguage(Localization::CurrentLanguage());
    // An empty string counts as no translation, so a text left blank in one language shows the
    // fallback there.
    if (!text.empty()) return text;
  }
  return std::string(fallback);
}

engine::GameObject* SceneBuilding::Track(engine::GameObject* made, engine::GameObject* parent) {
  // A child needs no entry of its own: it is held inactive by its root and comes on with it.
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
  // The cast holds because the object was created with a RectTransform as its transform.
  auto* rect = static_cast<engine::RectTransform*>(made->transform());
  rect->SetAnchoredPosition(anchoredPosition);
  rect->SetSizeDelta(size);
  return made;
}

engine::GameObject* SceneBuilding::MakeLabel(const std::string& name, engine::GameObject* parent,
                                             engine::Vector2 anchoredPosition, LocalizedText text) {
  // The rectangle has this size however long the text is; a caller that needs another one changes
  // it afterwards, as MakeButton does.
  engine::GameObject* label = MakeRect(name, parent, anchoredPosition, {600, 60});
  auto* shown = label->AddComponent<engine::Text>();
  shown->SetFontSize(kLabelFontSize);
  shown->SetAlignment(engine::TextAnchor::MiddleCenter);
  label->AddComponent<GenericTextDisplayer>();
  label->AddComponent<LocalizedTextDisplayer>()->text = std::move(text);
  // Drawn in the font of the language it shows.
  label->AddComponent<ChangeFontByLanguage>()->fontSettings = GameFontSettings();
  return label;
}

engine::Button* SceneBuilding::MakeButton(const std::string& name, engine::GameObject* parent,
                                          engine::Vector2 anchoredPosition, engine::Vector2 size, LocalizedText text) {
  engine::GameObject* object = MakeRect(name, parent, anchoredPosition, size);
  auto* button = object->AddComponent<engine::Button>();
  object->AddComponent<ButtonExtended>();
  // The label fills the button, so that a press lands on the button it is drawn on, and on no
  // neighbour that its label would reach over.
  auto* label = static_cast<engine::RectTransform*>(MakeLabel("Text", object, {0, 0}, std::move(text))->transform());
  // With the anchors on the parent's corners, the size is a difference from the parent's. Zero
  // therefore replaces the label's 600 by 60 with the button's own size: a button of 200 by 50
  // gets a label of 200 by 50.
  label->SetAnchorMin(engine::Vector2::zero);
  label->SetAnchorMax(engine::Vector2::one);
  label->SetSizeDelta(engine::Vector2::zero);
  return button;
}

engine::GameObject* SceneBuilding::MakeCanvas(const std::string& name) {
  engine::GameObject* canvas = Track(engine::World::Current().CreateGameObject<engine::RectTransform>(name), nullptr);
  canvas->AddComponent<engine::Canvas>();
  // The event system is a second root, not a child of the canvas, so hiding the canvas does not
  // stop the input. Each call makes another one, so a scene wants a single call.
  engine::GameObject* events = Make("EventSystem");
  // The pads' actions, written into the virtual input before the event system reads it in the
  // same frame.
  auto* pads = events->AddComponent<VinputByGamepadDevice>();
  pads->buttonNames = {"Submit", "Cancel"};
  pads->axisNames = {"Horizontal", "Vertical"};
  events->AddComponent<MenuInput>();
  events->AddComponent<engine::EventSystem>();
  events->AddComponent<engine::StandaloneInputModule>();
  return canvas;
}

void SceneBuilding::Finish() {
  // The list is emptied before anything wakes, so a second call, such as the destructor's after an
  // explicit one, does nothing. A root made through this builder while the others wake goes into
  // the new list, leaves this loop undisturbed and waits for the next Finish.
  auto roots = std::move(roots_);
  roots_.clear();
  for (const auto& root : roots)
    if (root) root->SetActive(true);
}

}  // namespace wx
