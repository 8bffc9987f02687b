/*
 * Chooses a clip from a per-language table and, when a LocalizedAudioPlayer is enabled, hands it
 * to the audio source on the same object; two further methods trim or prefill the table.
 */
#include "localization/localized_assets.h"

#include <utility>

#include "engine/audio/audio_source.h"
#include "engine/game_object.h"
#include "localization/localization_settings.h"

namespace wx {

using Language = LocalizationLanguageTypes;

engine::AudioClip* LocalizedAudioClip::CurrentLanguageClip() const {
  const auto& clips = clipByLanguages.Dictionary();
  // An entry that holds no clip falls through to the fallbacks just like a missing entry.
  if (const auto* clip = clips.Find(Localization::CurrentLanguage()); clip && *clip) return clip->get();
  // Must come before front(), which is undefined on an empty list.
  if (clipByLanguages.values.empty()) return nullptr;
  if (const auto* clip = clips.Find(Language::English); clip && *clip) return clip->get();
  return clipByLanguages.values.front().get();
}

void LocalizedAudioClip::CleanUpForEnglishAndChinese() {
  const auto& clips = clipByLanguages.Dictionary();
  const auto* english = clips.Find(Language::English);
  const auto* chinese = clips.Find(Language::Chinese);
  if (!english || !chinese) return;
  // The found pointers lead into the current table, so the new one is filled completely before it
  // replaces it.
  AudioClipByLanguage kept;
  kept.SetKeyValue(Language::English, *english);
  kept.SetKeyValue(Language::Chinese, *chinese);
  kept.SetKeyValue(Language::ChsTraditional, *chinese);
  clipByLanguages = std::move(kept);
}

void LocalizedAudioClip::Reset() {
  // Listed languages count even without clips, so existing entries are not overwritten.
  if (!clipByLanguages.keys.empty()) return;
  for (Language language : LocalizationSettings::Instance()->AvailableLanguageTypes())
    clipByLanguages.SetKeyValue(language, {});
}

void LocalizedAudioPlayer::OnEnable() {
  auto* source = gameObject()->GetComponent<engine::AudioSource>();
  if (!source) return;
  source->SetClip(LocalizedAudioClip::ToClip(localizedAudioClip.get()));
  if (source->playOnAwake()) source->Play();
}

}  // namespace wx
