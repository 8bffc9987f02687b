#include "debug/tools/debug_functions.h"

#include "engine/audio/audio_listener.h"
#include "engine/debug_draw.h"
#include "engine/format.h"
#include "engine/input/input_devices.h"
#include "engine/log.h"
#include "engine/log_switch.h"
#include "engine/ui/base_input_module.h"
#include "engine/ui/event_system.h"
#include "engine/world.h"
#include "input/vinput/vinput.h"

namespace wx {

std::string DebugFunctions::TextOf(const engine::Object* obj) { return obj ? obj->ToString() : "Null"; }
std::string DebugFunctions::TextOf(float value) { return engine::Format("{0}", value); }
std::string DebugFunctions::TextOf(int value) { return engine::Format("{0}", value); }

void DebugFunctions::Write(engine::LogType type, const std::string& text) { engine::Log::Write(type, text, this); }

void DebugFunctions::SetLogEnabled(bool logEnabled) { engine::SetLogEnabled(logEnabled); }

void InputButtonEventTrigger::Update() {
  if (activeByInputModule) {
    engine::EventSystem* events = engine::EventSystem::current(world());
    engine::BaseInputModule* module = events ? events->currentInputModule() : nullptr;
    if (!module || !module->isActiveAndEnabled()) return;
  }
  auto& input = world().input();
  if (useVinput ? Vinput::GetButtonDown(buttonName) : input.GetButtonDown(buttonName)) onButtonDown.Invoke();
  if (useVinput ? Vinput::GetButtonUp(buttonName) : input.GetButtonUp(buttonName)) onButtonUp.Invoke();
}

void KeyboardEventTrigger::Update() {
  auto& input = world().input();
  if (anyKey) {
    if (input.anyKeyDown()) onKeyDown.Invoke();
    return;
  }
  if (input.GetKeyDown(key)) onKeyDown.Invoke();
  if (input.GetKeyUp(key)) onKeyUp.Invoke();
}

void AudioListenerVolumeDebug::LogInfo() {
  engine::Log::InfoFormat("{0}.volume = {1}", std::string("AudioListener"), engine::AudioListener::volume());
  if (!audioMixer) return;
  float master = 0, ui = 0;
  audioMixer->GetFloat("MasterVolume", master);
  audioMixer->GetFloat("UiVolume", ui);
  engine::Log::InfoFormat("Mixer Float (DB): Master = {0}, UI = {1}", master, ui);
}

void AudioListenerVolumeDebug::SetVolumeTo(float volume) { engine::AudioListener::SetVolume(volume); }

void TextDisplayChecker::OnEnable() {
  uiTextDefaultStates.clear();
  for (engine::Text* text : world().FindObjectsOfType<engine::Text>()) {
    if (!text->gameObject()->activeInHierarchy()) continue;
    uiTextDefaultStates.push_back(
        {engine::Ref<engine::Text>(text), text->resizeTextForBestFit(), text->verticalOverflow()});
    if (uiTextCheckSettings.enableBestFit) text->SetResizeTextForBestFit(true);
    if (uiTextCheckSettings.enableVerticleOverflow) text->SetVerticalOverflow(engine::VerticalWrapMode::Overflow);
  }
}

void TextDisplayChecker::OnDisable() {
  for (const UiTextDefaultState& state : uiTextDefaultStates) {
    if (!state.uiText) continue;
    state.uiText->SetResizeTextForBestFit(state.bestFit);
    state.uiText->SetVerticalOverflow(state.verticleWrapMode);
  }
  uiTextDefaultStates.clear();
}

void FixRecorderNoCursor::SetIsRecording(bool recording) {
  if (recording == isRecording) return;
  isRecording = recording;
  if (recording)
    world().input().SetCursor(cursorTexture.get(), cursorHotspot, engine::CursorMode::ForceSoftware);
  else
    world().input().SetCursor(nullptr, engine::Vector2(0, 0), engine::CursorMode::Auto);
}

void FixRecorderNoCursor::Start() { engine::Destroy(this); }

void HistoryMotionDebugLine::Start() {
  if (!target) target = transform();
}

void HistoryMotionDebugLine::OnEnable() {
  engine::DebugDraw::Of(world()).drawing.Add(this, &HistoryMotionDebugLine::DrawTrail);
}
void HistoryMotionDebugLine::OnDisable() {
  engine::DebugDraw::Of(world()).drawing.Remove(this, &HistoryMotionDebugLine::DrawTrail);
}

void HistoryMotionDebugLine::Update() {
  if (!target) return;
  const float frame = world().time().deltaTime();
  historyPositions.push_back(target->position());
  recordedTime += frame;
  while (recordedTime > historyRecordTime && !historyPositions.empty()) {
    historyPositions.erase(historyPositions.begin());
    recordedTime -= frame;
  }
}

void HistoryMotionDebugLine::DrawTrail() {
  engine::DebugDraw& draw = engine::DebugDraw::Of(world());
  draw.color = color;
  for (size_t i = 1; i < historyPositions.size(); ++i) draw.Line(historyPositions[i - 1], historyPositions[i]);
}

}  // namespace wx
