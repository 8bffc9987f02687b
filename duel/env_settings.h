#pragma once
// One battle environment, a settings asset in the resource folder "EnvSettings": its texts and
// preview, the arena object with its ground colour and music, the aura put at each creature, the
// element weights it adds to every board, and its skills before every creature's round (turning a
// board upside down, applying effects, casting spells that land on the creature whose round
// starts).
#include <optional>
#include <string>
#include <vector>

#include "duel/env_type.h"
#include "duel/saves/effect_save_data.h"
#include "engine/math/color.h"
#include "engine/object.h"
#include "engine/render/sprite.h"
#include "engine/resources.h"
#include "localization/i_localized_texts_source.h"
#include "localization/localized_text.h"
#include "media/audio/audio_clip_setting.h"
#include "progression/i_choice.h"
#include "rules/board/elements_source.h"

namespace wx {

class SpellSetting;

class EnvSettings : public engine::Asset, public IChoice, public ILocalizedTextsSource {
 public:
  static constexpr const char* kResourceFolder = "EnvSettings";

  // A spell cast at each round start, so that it lands on the creature whose round starts.
  struct CastSpellSkill {
    engine::Ref<SpellSetting> spellSetting;
    int bonusPower = 0;
  };

  using Asset::Asset;

  wx::EnvType envType = wx::EnvType::Default;
  LocalizedText title;
  LocalizedText description;
  engine::Ref<engine::Sprite> preview;
  // The arena object: a template asset or a scene object used as one.
  engine::Ref<engine::Object> envTemplate;
  bool overrideGroundColor = false;
  engine::Color groundColor{1, 1, 1, 1};
  // A template whose root carries an EnvAreaAura, put at each creature's aura point.
  engine::Ref<engine::Object> auraTemplate;
  // The arena music; only one with a clip replaces the scene's.
  std::optional<AudioClipSetting> overrideBgm;
  // Added to every draw of every board while the environment is active.
  ElementsSource::WeightedElementTypes bonusElementWeights;
  // The inverse skill.
  bool elementUpSideDown = false;
  // Applied to the creature whose round starts.
  std::vector<EffectSaveData> effectsAtRoundStart;
  std::vector<CastSpellSkill> castSpellSkills;
  // An authoring note; the game never reads it.
  std::string comment;

  // The environment type's value.
  int Id() const override { return static_cast<int>(envType); }
  wx::EnvType EnvType() const { return envType; }
  // The run-time replacement of the preview when set, else the preview.
  engine::Sprite* Preview() const { return overridePreview_ ? overridePreview_.get() : preview.get(); }
  void SetOverridePreview(engine::Sprite* sprite) { overridePreview_ = sprite; }
  void ClearOverridePreview() { overridePreview_ = nullptr; }

  std::vector<LocalizedText*> GetAllLocalizedTexts() override { return {&title, &description}; }
  // Names the title's text asset after this asset and the description's after it with "_d"; an
  // authoring step that changes nothing while the game runs.
  void RenameTextAssets();

  // Makes this the scene's active environment; nothing without an environment controller.
  void SetAsActive() const;
  // Puts the environment into the scene: its bonus weights into every creature's element source
  // (each source gets its own copy), the arena object under the controller, and an aura at each
  // of the controller's aura points.
  void Setup() const;

 private:
  engine::Ref<engine::Sprite> overridePreview_;
};

}  // namespace wx
