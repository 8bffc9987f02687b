#pragma once
// The select sound of a selectable, which code that moves the selection by itself mutes around
// its own selections, so that they are silent. The sounds live above this layer (they play through
// media/), so the selection code knows them only through this interface.
namespace engine {
class EventSystem;
class GameObject;
}  // namespace engine

namespace wx {

class IMutableSelectSound {
 public:
  virtual ~IMutableSelectSound() = default;
  virtual bool MuteSelect() const = 0;
  virtual void SetMuteSelect(bool mute) = 0;
};

// Selects the object (none clears the selection); with `mute`, the object's select sound is
// muted for this one selection and unmuted afterwards.
void SelectWithSoundMuted(engine::EventSystem& eventSystem, engine::GameObject* selected, bool mute);

}  // namespace wx
