#pragma once
// A screen follows the current input method: a picture or a text chosen per method (a pad
// button's prompt on a pad, a click with a mouse, a tap on a touch screen), kept in two small
// settings assets that many screens share; and two switch conditions on the method and on its
// features.
#include <optional>
#include <string>

#include "engine/object.h"
#include "engine/render/sprite.h"
#include "engine/resources.h"
#include "flow/conditions/switch_condition_by_value_list.h"
#include "flow/conditions/switch_condition_value_in_list.h"
#include "framework/containers/serializable_dictionary.h"
#include "input/method/input_method.h"
#include "input/method/input_method_responder.h"
#include "localization/localization.h"
#include "localization/localization_text_asset.h"
#include "ui/displayers/sprite_displayer.h"
#include "ui/displayers/text_displayer.h"

namespace wx {

class SpriteByInputMethods : public engine::Asset {
 public:
  using Asset::Asset;
  class SpriteInputMethodDictionary : public SerializableDictionary<InputMethod, engine::Ref<engine::Sprite>> {};

  SpriteInputMethodDictionary sprites;

  // The sprite stored for exactly that method, or none.
  engine::Sprite* GetSpriteForInputMethod(InputMethod inputMethod) const;
  engine::Sprite* Current() const;
};

class TextByInputMethods : public engine::Asset {
 public:
  using Asset::Asset;
  class LocalizationTextInputMethodDictionary
      : public SerializableDictionary<InputMethod, engine::Ref<LocalizationTextAsset>> {};

  LocalizationTextInputMethodDictionary texts;

  // The text in the current language of the asset stored for exactly that method; empty without
  // one.
  std::string GetTextForInputMethod(InputMethod inputMethod) const;
  std::string Current() const;
  // The text form of the asset is its current text.
  std::string ToString() const { return Current(); }
};

class DisplaySpriteByInputMethod : public InputMethodResponder {
 public:
  engine::Ref<SpriteByInputMethods> spriteByInputMethod;

 protected:
  // The method's sprite when there is one; otherwise the shown picture stays.
  void HandleInputMethodChanged(InputMethod newInputMethod, InputMethod oldInputMethod) override;

 private:
  std::optional<SpriteDisplayer> spriteDisplayer;
};

class DisplayTextByInputMethod : public InputMethodResponder {
 public:
  engine::Ref<TextByInputMethods> textByInputMethods;
  engine::Ref<TextDisplayer> displayer;

  // The field; else the text displayer on this object; else a plain one added to it. Kept.
  TextDisplayer* Displayer();
  void UpdateDisplay();
  void DisplayForInputMethod(InputMethod inputMethod);
  void DisplayForKeyboardMouse() { DisplayForInputMethod(InputMethod::KeyboardMouse); }
  void DisplayForJoystick() { DisplayForInputMethod(InputMethod::Joystick); }
  void DisplayForPs4() { DisplayForInputMethod(InputMethod::JoystickPS4); }
  void DisplayForTouch() { DisplayForInputMethod(InputMethod::Touch); }

 protected:
  void HandleEnabled() override;
  void HandleDisabled() override;
  void HandleInputMethodChanged(InputMethod, InputMethod) override { UpdateDisplay(); }

 private:
  void HandleLanguageChanged(Localization::Language, Localization::Language) { UpdateDisplay(); }
};

// Holds while the current input method is one of the list.
class SwitchConditionInputMethod : public SwitchConditionValueInList<InputMethod> {
 public:
  bool switchOnInputMethodChange = true;

  InputMethod CurrentValue() const override;
  std::string ValueTypeName() const override { return "当前输入方式"; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  void HandleInputMethodChanged(InputMethod, InputMethod);
};

// Holds while the current input method has a feature of the list.
class SwitchConditionInputMethodFeature : public SwitchConditionByValueList<InputMethodFeature> {
 public:
  bool HasMetConditionForValueList(const std::vector<InputMethodFeature>& valueList) const override;
  std::string GetValueListOperationName(bool negateResult) const override { return negateResult ? "不含：" : "包含: "; }
  std::string ValueTypeName() const override { return "输入方式特性"; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  void HandleInputMethodChanged(InputMethod, InputMethod) { OnConditionChanged(); }
};

}  // namespace wx
