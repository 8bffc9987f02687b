#pragma once
// An input action: one virtual button or axis of the registry by name, with what shows it to the
// player (a title, and per input method the physical control with its glyph). Sources and readers
// name their input through an action rather than a typed name, and glyph displays follow the
// current input method.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object.h"
#include "engine/resources.h"
#include "framework/containers/serializable_dictionary.h"
#include "input/method/input_method.h"
#include "input/vinput/vinput_element_asset.h"
#include "localization/localized_text.h"

namespace wx {

class VinputActionAsset;

// Which element shows an action for each input method. Lookup, first rule that applies: the copy
// source's answer; an override set while the game runs; the asset's own table (an entry whose
// element still exists); the fallback element.
class VinputActionElementMapper {
 public:
  class ElementByInputMethodDict : public SerializableEnumKeyDictionary<InputMethod, engine::Ref<VinputElementAsset>> {
  };

  // When set, the action shows whatever this other action shows, and its own table, fallback and
  // overrides are ignored.
  engine::Ref<VinputActionAsset> copySourceAction;
  ElementByInputMethodDict defaultElementByInputMethodDict;
  engine::Ref<VinputElementAsset> fallbackElement;
  // Set while the game runs, never saved; made by the first override. Shared by every user of
  // the asset.
  std::optional<std::map<InputMethod, engine::Ref<VinputElementAsset>>> overrideElementByInputMethodDict;

  // The element, or none. A chain of copy sources that comes back to an action already in it has
  // no answer: it gives none, with a warning.
  engine::Ref<VinputElementAsset> GetElementByInputMethod(InputMethod inputMethod) const;
  // The element for the detector's current input method (Unkown without a detector).
  engine::Ref<VinputElementAsset> CurrentElement() const;

  // A missing element is refused with a warning; otherwise replaces any earlier override.
  void OverrideElementForInputMethod(InputMethod inputMethod, const engine::Ref<VinputElementAsset>& element);
  void RemoveOverrideElementForInputMethod(InputMethod inputMethod);

  // Before the action is written: with a copy source, the own table and fallback are cleared (they
  // would never be used), each with a line naming the copy source.
  void OnBeforeSerialize();
  void OnAfterDeserialize() {}

 private:
  // Rules 2 to 4, without the copy source.
  engine::Ref<VinputElementAsset> OwnElement(InputMethod inputMethod) const;
};

class VinputActionAsset : public engine::Asset {
 public:
  // Registers the pad-family operations as messages, for scene bindings (the overrides take the
  // element as an object).
  explicit VinputActionAsset(std::string name = {});

  std::string vinputName;
  LocalizedText title;
  VinputActionElementMapper elementMapper;

  // An action's text is its name.
  const std::string& ToString() const { return vinputName; }
  // The action's name when the action exists, else the given name: how every component that takes
  // an action or a typed name chooses.
  static std::string_view NameOr(const engine::Ref<VinputActionAsset>& action, std::string_view name) {
    return action ? std::string_view(action->vinputName) : name;
  }

  // The pad families' overrides, for scenes and menus.
  void OverrideElementForJoystick(const engine::Ref<VinputElementAsset>& elementAsset);
  void RemoveOverrideElementForJoystick();
  void OverrideElementForJoystickXbox(const engine::Ref<VinputElementAsset>& elementAsset);
  void RemoveOverrideElementForJoystickXbox();
  void OverrideElementForJoystickPS4(const engine::Ref<VinputElementAsset>& elementAsset);
  void RemoveOverrideElementForJoystickPS4();
  void OverrideElementForJoystickSwitch(const engine::Ref<VinputElementAsset>& elementAsset);
  void RemoveOverrideElementForJoystickSwitch();
  void OverrideElementForJoystickPS5(const engine::Ref<VinputElementAsset>& elementAsset);
  void RemoveOverrideElementForJoystickPS5();
};

// The action's name; the empty text for none (or a destroyed action).
std::string ToString(const VinputActionAsset* action);

// Calls fn with the name of each listed action that exists, then with each listed name, until fn
// returns true; whether it did. The list-based sources and conditions read their names this way.
template <class Fn>
bool AnyVinputName(const std::vector<engine::Ref<VinputActionAsset>>& actions, const std::vector<std::string>& names,
                   Fn&& fn) {
  for (const auto& action : actions)
    if (action && fn(std::string_view(action->vinputName))) return true;
  for (const std::string& name : names)
    if (fn(std::string_view(name))) return true;
  return false;
}

// The components that work on one action, so that a display beside them can follow it.
class IVinputActionAssetSource {
 public:
  virtual ~IVinputActionAssetSource() = default;
  virtual engine::Ref<VinputActionAsset> ActionAsset() const = 0;

 protected:
  IVinputActionAssetSource() = default;
  IVinputActionAssetSource(const IVinputActionAssetSource&) = default;
  IVinputActionAssetSource& operator=(const IVinputActionAssetSource&) = default;
};

}  // namespace wx
