/*
 * Connects a debug screen to the save file's current document, which is looked up anew on each
 * call. Text goes out through onToJson and comes in through ReadJson, which both ReadJsonFrom
 * overloads share.
 */
#include "persistence/document/save_file_debugger.h"

#include "persistence/document/save_file.h"

namespace wx {

SaveFileDebugger::SaveFileDebugger() {
  RegisterMessage("ToJson", &SaveFileDebugger::ToJson);
  RegisterMessage("ReadJson", &SaveFileDebugger::ReadJson);
}

void SaveFileDebugger::ToJson() { onToJson.Invoke(SaveFile::Instance()->Data()->Json()); }

void SaveFileDebugger::ReadJson(const std::string& jsonText) { (void)SaveFile::Instance()->Data()->SetJson(jsonText); }

void SaveFileDebugger::ReadJsonFrom(const engine::InputField* inputField) {
  if (engine::IsAlive(inputField)) ReadJson(inputField->text());
}

void SaveFileDebugger::ReadJsonFrom(const engine::Text* text) {
  if (engine::IsAlive(text)) ReadJson(text->text());
}

}  // namespace wx
