#pragma once
// Content that exists once per language: a table of objects by language with a fallback, a
// sprite per language (pictures with writing in them) and a clip per language (spoken lines),
// and a component that puts the current language's clip on its audio source.
#include "engine/audio/audio_clip.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/render/sprite.h"
#include "engine/resources.h"
#include "framework/containers/serializable_dictionary.h"
#include "localization/localization.h"
#include "localization/localization_language_types.h"

namespace wx {

template <class T>
class ObjectByLanguageDictionary : public SerializableEnumKeyDictionary<LocalizationLanguageTypes, engine::Ref<T>> {
 public:
  // The language's object; the default for a missing or empty table, a language without an
  // entry, or an entry without an object.
  static T* GetForLanguage(LocalizationLanguageTypes language, const ObjectByLanguageDictionary* dict,
                           T* defaultObject) {
    if (!dict || dict->IsEmpty()) return defaultObject;
    const engine::Ref<T>* entry = dict->Dictionary().Find(language);
    return entry && *entry ? entry->get() : defaultObject;
  }
  static T* GetForCurrentLanguage(const ObjectByLanguageDictionary* dict, T* defaultObject) {
    return GetForLanguage(Localization::CurrentLanguage(), dict, defaultObject);
  }
};

class LocalizedSpriteAsset : public engine::Asset {
 public:
  using Asset::Asset;

  class SpriteByLanguageDict : public ObjectByLanguageDictionary<engine::Sprite> {};

  engine::Ref<engine::Sprite> defaultSprite;
  SpriteByLanguageDict spriteByLanguageDict;

  engine::Sprite* LocalizedSprite() const { return GetSpriteForLanguage(Localization::CurrentLanguage()); }
  engine::Sprite* GetSpriteForLanguage(LocalizationLanguageTypes language) const {
    return SpriteByLanguageDict::GetForLanguage(language, &spriteByLanguageDict, defaultSprite.get());
  }
};

class LocalizedAudioClip : public engine::Asset {
 public:
  using Asset::Asset;

  class AudioClipByLanguage
      : public SerializableEnumKeyDictionary<LocalizationLanguageTypes, engine::Ref<engine::AudioClip>> {};

  AudioClipByLanguage clipByLanguages;

  // The current language's clip, else the English one, else the first stored (which may be none);
  // none for an empty table.
  engine::AudioClip* CurrentLanguageClip() const;
  // None for a missing asset.
  static engine::AudioClip* ToClip(const LocalizedAudioClip* asset) {
    return asset ? asset->CurrentLanguageClip() : nullptr;
  }

  // Keeps the English and the Chinese clips only, traditional Chinese sharing the Chinese one;
  // nothing changes without both.
  void CleanUpForEnglishAndChinese();
  // While authoring, a new or reset asset that lists no languages gets the offered ones, without
  // clips.
  void Reset();
};

// When enabled, the object's audio source gets the current language's clip (none without an
// asset) and plays it when it plays on start. It does not follow later changes while enabled.
class LocalizedAudioPlayer : public engine::Behaviour {
 public:
  engine::Ref<LocalizedAudioClip> localizedAudioClip;

  void OnEnable() override;
};

}  // namespace wx
