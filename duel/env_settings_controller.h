#pragma once
// The duel scene's battle environment: it holds the active environment type, builds the arena
// and the creatures' auras whenever the type changes, and runs the environment's skills before
// each creature's round when the round controller asks for them.
#include <functional>
#include <vector>

#include "duel/env_settings.h"
#include "duel/env_type.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/transform.h"

namespace wx {

class Creature;

class EnvSettingsController : public engine::Behaviour {
 public:
  using BasicEventHandler = std::function<void(EnvSettingsController* controller)>;
  using EnvEffectEventHandler = std::function<void(EnvSettingsController* controller, Creature* creature)>;

  // Seconds before and after one skill of a kind.
  struct SkillTiming {
    float useDelay = 0;
    float afterUseDelay = 0;
  };
  struct UseEnvSkillsConfigure {
    bool isUsingSkills = false;
    bool instant = false;
  };

  // After the active environment changed and was set up.
  engine::Event<EnvSettingsController*> EnvChanged;
  // With the creature that is about to get the effect.
  engine::Event<EnvSettingsController*, Creature*> EnvSkillApplyEffectStarted;
  // With the creature whose board is about to be turned.
  engine::Event<EnvSettingsController*, Creature*> EnvSkillInverseStarted;

  SkillTiming applyEffectTiming;
  SkillTiming castSpellTiming;
  SkillTiming inverseTiming;
  // The inverse skill turns the board of the creature whose round starts, else its opponent's.
  bool inverseForCurrentCreature = true;
  // Point i holds the aura of the creature of index i.
  std::vector<engine::Ref<engine::Transform>> effectEnvAreaAuraPoints;
  bool logInfo = false;
  // The scene's environment; set at run time through SetActiveEnvType.
  wx::EnvType activeEnvType = wx::EnvType::Default;
  UseEnvSkillsConfigure useEnvSkillsConfigure;

  // The scene's controller, or none; looked for once per scene.
  static EnvSettingsController* Instance();

  wx::EnvType ActiveEnvType() const { return activeEnvType; }
  // A different type is stored, set up, and announced by EnvChanged; the same type does nothing.
  void SetActiveEnvType(wx::EnvType value);
  // The environment of the active type (the storage's first one when the type has none).
  EnvSettings* ActiveEnv() const;
  bool IsUsingEnvSkills() const { return useEnvSkillsConfigure.isUsingSkills; }

  // Runs the active environment's skills for the creature whose round starts: the inverse skill,
  // then each start effect, then each spell, one after the other. Skills still running are
  // stopped first. With instant nothing waits and the skills end within the call.
  void UseEnvSkillsBeforeRoundStart(bool instant);
  // Stops every skill; a caster stopped in the middle of a cast gets its cast animations and
  // energy emitters back.
  void StopUsingEnvSkillsBeforeRoundStart();

  // Sets up the environment of the scene's type, once.
  void Start() override;

 private:
  void SetupActiveEnv();
  engine::Routine DoUseEnvSkillsBeforeRoundStart();
  // Starts the skill under its name and waits for it; with instant it runs directly.
  engine::Routine RunSkill(const char* name, engine::Routine skill);
  engine::Routine UseApplyEffectSkill(EffectSaveData effect);
  engine::Routine UseInverseSkill();
  engine::Routine UseCastSpellSkill(EnvSettings::CastSpellSkill skill);
  engine::Routine Wait(float seconds) const;
  // Switches the caster's cast animations and energy emitters on or off.
  static void SetCastPresentationEnabled(Creature* caster, bool enabled);

  // The creature whose cast presentation a running cast skill switched off.
  engine::Ref<Creature> silencedCaster_;
};

}  // namespace wx
