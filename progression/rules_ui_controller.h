#pragma once
// The rules screen of a duel: a spell encyclopedia of pages, the states of a page machine. The
// first page is the navigation page with a ring of spell icons; every other page belongs to the
// spell its object is named after. The ring turns so that the icon of the open spell points one
// way. Icons anywhere in the interface can open the rules at their spell's page; the duel's game
// controller holds the one rules screen.
#include <map>

#include "engine/component.h"
#include "engine/math/vector.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/scene_event.h"
#include "engine/transform.h"
#include "framework/numbers/bool_behaviour.h"
#include "framework/values/smooth_rotation.h"
#include "rules/spells/spell_type.h"

namespace wx {

class Effect;
class GoFsmController;
class GoFsmState;
class RulesUiSpellIcon;
class SpellSetting;

class RulesUiController : public engine::Behaviour {
 public:
  // The navigation page's place in the page machine.
  static constexpr int NavStateIndex = 0;

  // Turns the ring of icons.
  struct NavRingRotater {
    engine::Ref<engine::Transform> ringTransform;
    // Euler degrees added to the turn that brings the chosen icon up.
    engine::Vector3 bonusRotation{0, 0, 90};
    SmoothRotation smoothRotation{0.3f, 0.f, engine::Vector3::zero, 180, 0.05f};

    // With an icon, towards the turn that puts it on the ring's up (at once when instant);
    // without one, back to the default angles. The ring then takes the smoothed angles.
    void UpdateRotation(const engine::Transform* chosenSpellIcon, bool instant);
  };

  // State 0 is the navigation page, the others are spell pages.
  engine::Ref<GoFsmController> pageFsmController;
  // The parent of the ring's icons.
  engine::Ref<engine::Transform> navSpellIconsRoot;
  NavRingRotater navRingRotater;
  // A page was asked for while the screen is hidden; scenes bind it to showing the screen.
  engine::SceneEvent<void> onGotoWhileInactive;
  // The next ring update jumps instead of easing.
  bool navRingRotaterNeedInstantUpdate = true;

  RulesUiController();

  // The game controller's rules screen, or none.
  static RulesUiController* Instance();

  // Built on first use: each spell named by a page object's name leads to that page (a later
  // page wins for the same spell). Empty without a page machine.
  const std::map<SpellType, engine::Ref<GoFsmState>>& SpellPageDict();
  // Built on first use from the icons below navSpellIconsRoot, inactive ones included.
  const std::map<SpellType, engine::Ref<RulesUiSpellIcon>>& NavSpellIconDict();

  void GotoNavPage();
  // A spell without a page warns and changes nothing.
  void GotoSpellPage(SpellType spellType);
  // Nothing on the navigation page; the first spell page (or no page) leads to the last page.
  void GotoPreviousPage();
  // The last page leads to the first spell page: the navigation page is skipped when wrapping.
  void GotoNextPage();
  // Raises onGotoWhileInactive when the screen's object is not active in the hierarchy.
  void TryToInvokeOnGotoWhileInactive();

  void OnEnable() override;
  void OnDisable() override;

 private:
  void HandlePageBegan(int stateId);
  engine::Routine TurnRingAtFrameEnds();
  void UpdateRing();

  std::map<SpellType, engine::Ref<GoFsmState>> spellPageDict_;
  std::map<SpellType, engine::Ref<RulesUiSpellIcon>> navSpellIconDict_;
  bool spellPageDictBuilt_ = false;
  bool navSpellIconDictBuilt_ = false;
  // The machine whose page changes are followed.
  engine::Ref<GoFsmController> followed_;
};

// An icon of a spell, which opens the rules at that spell's page (bound to its button).
class RulesUiSpellIcon : public engine::Behaviour {
 public:
  // Take the spell from the name of the icon image's sprite at the first read.
  bool getSpellTypeBySprite = true;
  wx::SpellType spellType = wx::SpellType::FireOutFlame;
  engine::Ref<BoolBehaviour> isChosen;

  RulesUiSpellIcon();

  // While getSpellTypeBySprite is set, resolved once from the sprite (with a warning when the
  // sprite names no spell, or when there is no image or sprite); then the stored type.
  wx::SpellType SpellType();
  void SetSpellType(wx::SpellType value);
  void SetSpellTypeBySetting(SpellSetting* setting);
  void SetSpellTypeByEffect(Effect* effect);
  // False without the flag.
  bool IsChosen() const { return BoolBehaviour::ToBool(isChosen); }
  void SetIsChosen(bool value) { BoolBehaviour::Set(isChosen, value); }
  // Opens this spell's page of the rules screen, when there is one.
  void GotoSpellPage();
};

}  // namespace wx
