#pragma once
// Components that scenes bind while the game is built and tuned: logging operations for any
// event, triggers that turn a named input button or a key into events, a probe of the listener
// and mixer volumes, a switch that lays every text of the scenes out to show what overflows, a
// trail of an object's recent positions, and a cursor drawn into the frames for screen recordings.
#include <string>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/component.h"
#include "engine/input/key_code.h"
#include "engine/log.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/object.h"
#include "engine/render/texture.h"
#include "engine/scene_event.h"
#include "engine/transform.h"
#include "engine/ui/text.h"

namespace wx {

class DebugFunctions : public engine::Behaviour {
 public:
  void Log(const std::string& message) { Write(engine::LogType::Log, message); }
  void Log(const engine::Object* obj) { Write(engine::LogType::Log, TextOf(obj)); }
  void Log(float value) { Write(engine::LogType::Log, TextOf(value)); }
  void Log(int value) { Write(engine::LogType::Log, TextOf(value)); }
  void LogWarning(const std::string& message) { Write(engine::LogType::Warning, message); }
  void LogWarning(const engine::Object* obj) { Write(engine::LogType::Warning, TextOf(obj)); }
  void LogWarning(float value) { Write(engine::LogType::Warning, TextOf(value)); }
  void LogWarning(int value) { Write(engine::LogType::Warning, TextOf(value)); }
  void LogError(const std::string& message) { Write(engine::LogType::Error, message); }
  void LogError(const engine::Object* obj) { Write(engine::LogType::Error, TextOf(obj)); }
  void LogError(float value) { Write(engine::LogType::Error, TextOf(value)); }
  void LogError(int value) { Write(engine::LogType::Error, TextOf(value)); }
  void LogException(const std::string& message) { Write(engine::LogType::Exception, message); }
  void LogException(const engine::Object* obj) { Write(engine::LogType::Exception, TextOf(obj)); }
  void LogException(float value) { Write(engine::LogType::Exception, TextOf(value)); }
  void LogException(int value) { Write(engine::LogType::Exception, TextOf(value)); }
  // Kept so that scenes may bind it; the running game does not stop.
  void Pause() {}
  // The log's output for the whole program.
  void SetLogEnabled(bool logEnabled);

  // An object's text form ("Null" for none); a number in the default format.
  static std::string TextOf(const engine::Object* obj);
  static std::string TextOf(float value);
  static std::string TextOf(int value);

 private:
  void Write(engine::LogType type, const std::string& text);
};

class InputButtonEventTrigger : public engine::Behaviour {
 public:
  std::string buttonName = "Jump";
  bool activeByInputModule = true;
  bool useVinput = false;
  engine::SceneEvent<void> onButtonDown, onButtonUp;
  void Update() override;
};

class KeyboardEventTrigger : public engine::Behaviour {
 public:
  bool anyKey = false;
  engine::KeyCode key = engine::KeyCode::Space;
  engine::SceneEvent<void> onKeyDown, onKeyUp;
  void Update() override;
};

class AudioListenerVolumeDebug : public engine::Behaviour {
 public:
  engine::Ref<engine::AudioMixer> audioMixer;
  void LogInfo();
  void SetVolumeTo(float volume);
};

// While enabled, every text of the loaded scenes (on an active object) is laid out to show what
// overflows its rectangle: best fit on, lines running on below it. Disabled, each text it found
// that still exists gets its own layout back; texts made in between are left as they are.
class TextDisplayChecker : public engine::Behaviour {
 public:
  struct UiTextCheckSettings {
    bool enableBestFit = true;
    bool enableVerticleOverflow = true;
  };
  struct UiTextDefaultState {
    engine::Ref<engine::Text> uiText;
    bool bestFit = false;
    engine::VerticalWrapMode verticleWrapMode = engine::VerticalWrapMode::Truncate;
  };
  UiTextCheckSettings uiTextCheckSettings;
  std::vector<UiTextDefaultState> uiTextDefaultStates;

  void OnEnable() override;
  void OnDisable() override;
};

// Shows a cursor picture drawn into the frames while a screen recording runs. It removes itself
// when it starts, so in the running game it leaves nothing behind.
class FixRecorderNoCursor : public engine::Behaviour {
 public:
  engine::Ref<engine::Texture> cursorTexture;
  engine::Vector2 cursorHotspot{0, 0};
  bool isRecording = false;

  bool IsRecording() const { return isRecording; }
  // True shows the picture as the cursor, drawn into the frame; false gives back the system's
  // own cursor. The same value again changes nothing.
  void SetIsRecording(bool recording);
  void Start() override;
};

class HistoryMotionDebugLine : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> target;
  float historyRecordTime = 1;
  engine::Color color{0, 0, 1, 1};
  std::vector<engine::Vector3> historyPositions;
  float recordedTime = 0;

  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void DrawTrail();
};

}  // namespace wx
