/*
 * Turns event callbacks into sounds through one routine, which applies the mute flag, then the
 * interactable check, then the choice of output. The submit sound answers both the submit event
 * and one of two pointer events, so a single click does not sound on press and again on release.
 * When a separate instance is wanted, the sound moves to a temporary object that is destroyed
 * after the clip.
 */
#include "ui/sounds/selectable_sound.h"

#include "engine/audio/audio_source.h"
#include "engine/game_object.h"
#include "engine/ui/selectable.h"
#include "engine/world.h"
#include "media/audio/audio_source_extension_methods.h"
#include "ui/sounds/interface_sound.h"

namespace wx {

namespace {
// How long the sound's own object outlives the clip.
constexpr float kInstanceExtraSeconds = 0.1f;
}  // namespace

void SelectableSound::OnPointerDown(engine::PointerEventData&) {
  if (pointerSubmitEvent == PointerSubmitEvent::PointerDown) Play(submit, false);
}

void SelectableSound::OnPointerClick(engine::PointerEventData&) {
  if (pointerSubmitEvent == PointerSubmitEvent::PointerClick) Play(submit, false);
}

void SelectableSound::OnPointerEnter(engine::PointerEventData&) { Play(hover, false); }

void SelectableSound::OnSubmit(engine::BaseEventData&) { Play(submit, false); }

void SelectableSound::OnSelect(engine::BaseEventData&) { Play(select, false); }

void SelectableSound::Play(SoundSetting& setting, bool force) {
  // Mute is checked before force: a forced sound skips only the interactable check and stays
  // silent while muted.
  if (setting.mute) return;
  if (!force) {
    const engine::Selectable* selectable = GetComponent<engine::Selectable>();
    if (!selectable || !selectable->interactable()) return;
  }
  engine::AudioSource* source = GetComponent<engine::AudioSource>();
  if (source && createAudioInstance)
    PlayOnInstance(*source, setting);
  else
    PlayInterfaceSound(*this, setting.clipSetting);
}

void SelectableSound::PlayOnInstance(engine::AudioSource& source, SoundSetting& setting) {
  // It is given no parent, so it does not go down with the selectable's object. Position and
  // rotation are copied to keep a spatial sound in its place.
  engine::GameObject* instance = engine::GameObject::Create("SelectableSound Audio Instance");
  instance->transform()->SetPosition(transform()->position());
  instance->transform()->SetRotation(transform()->rotation());
  auto* copy = instance->AddComponent<engine::AudioSource>();
  // The object lives for one pass of the clip, so a loop would only be cut off.
  copy->SetLoop(false);
  copy->SetOutputAudioMixerGroup(source.outputAudioMixerGroup());
  copy->SetMute(source.mute());
  copy->SetPriority(source.priority());
  copy->SetPanStereo(source.panStereo());
  copy->SetSpatialBlend(source.spatialBlend());
  copy->SetReverbZoneMix(source.reverbZoneMix());
  copy->SetDopplerLevel(source.dopplerLevel());
  copy->SetSpread(source.spread());
  copy->SetRolloffMode(source.rolloffMode());
  copy->SetMinDistance(source.minDistance());
  copy->SetMaxDistance(source.maxDistance());
  AudioSourceExtensionMethods::Play(copy, &setting.clipSetting, 1);
  engine::AudioClip* clip = copy->clip();
  // Only the Play call above gives the copy a clip, so the length is read after it. A clip of 0.5
  // seconds keeps the object for 0.6, and with no clip the delay is zero.
  engine::Destroy(instance, clip ? clip->length() + kInstanceExtraSeconds : 0.f);
}

}  // namespace wx
