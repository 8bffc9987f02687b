#pragma once
// Lets a debug screen show the save file's current document as JSON text and replace it.
#include <string>

#include "engine/component.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "framework/typed_events.h"

namespace wx {

class SaveFileDebugger : public engine::Behaviour {
 public:
  StringEvent onToJson;

  SaveFileDebugger();

  // Raises onToJson with the current document's JSON text.
  void ToJson();
  // The current document takes the text; no event is raised and nothing is saved.
  void ReadJson(const std::string& jsonText);
  // ReadJson with the text of an input field or a text label; nothing for none.
  void ReadJsonFrom(const engine::InputField* inputField);
  void ReadJsonFrom(const engine::Text* text);
};

}  // namespace wx
