/*
 * Turns what happens to the followed creatures into sentences and keeps the newest in a text.
 * BuildDuelJournal puts the journal on a text object and calls Follow, which subscribes to casts,
 * damage, healing and worked effects. Each handler words its line at once and hands it to AddLine,
 * which trims the list and has Show rewrite the whole text. The handler ids kept in followed_ let
 * Unfollow take the subscriptions back, before other creatures are followed and on destruction.
 */
#include "game/duel_journal.h"

#include <algorithm>
#include <utility>

#include "duel/creature.h"
#include "duel/creature_action_cast_spell.h"
#include "duel/creature_action_controller.h"
#include "duel/creature_stats.h"
#include "duel/game_context.h"
#include "engine/format.h"
#include "engine/game_object.h"
#include "engine/ui/text.h"
#include "game/duel_status.h"
#include "game/scene_building.h"
#include "rules/effects/creature_effects_manager.h"
#include "rules/spells/spell_cast_info.h"
#include "rules/spells/spell_localized_text_storage.h"
#include "rules/spells/spell_setting.h"
#include "ui/displayers/text_displayer.h"

namespace wx {

namespace {

// "{0} casts {1} (power {2})", in the current language.
std::string CastText(const Creature& caster, const SpellCastInfo& cast) {
  // Reads the spell untested, so the caller must have checked that the cast has one.
  return engine::Format(DuelStatusText("casts"), ShownCreatureName(caster), cast.Spell()->title.ToString(),
                        cast.Power());
}

// Dereferences the instance directly: the storage must exist before the first damage, healing or
// effect is worded.
const SpellLocalizedTextStorage& Texts() { return *SpellLocalizedTextStorage::Instance(); }

}  // namespace

std::string CreatureName(const Creature& creature) {
  return creature.description.empty() ? creature.gameObject()->name() : creature.description;
}

void DuelJournal::Follow(const std::vector<Creature*>& creatures) {
  // Order counts: after {a, b}, the list {b, a} starts a new journal. Nulls are not stored, so {a,
  // null} leaves one entry and the same list given again also starts anew.
  const bool same =
      creatures.size() == followed_.size() &&
      std::equal(creatures.begin(), creatures.end(), followed_.begin(),
                 [](Creature* creature, const Followed& followed) { return followed.creature == creature; });
  if (same) return;
  // The old handlers go before the lines are cleared, so no creature is subscribed to twice.
  Unfollow();
  lines_.clear();
  Show();
  for (Creature* creature : creatures) {
    if (!creature) continue;
    Followed followed{
        creature, creature->Stats(), {}, {}, creature->gameObject()->GetComponent<CreatureEffectsManager>(), {}, {}};
    // The handlers capture this reference and test it at each event, since the creature may be
    // gone by then.
    const engine::Ref<Creature> who = creature;
    followed.conjured = creature->ActionController().SpellConjureStarted.Add(
        [this, who](CreatureActionController*, CreatureActionCastSpell* action) {
          const SpellCastInfo* cast = action ? action->spellInfo.get() : nullptr;
          if (who && cast && cast->Spell()) AddLine(CastText(*who, *cast));
        },
        creature);
    if (CreatureStats* stats = followed.stats.get()) {
      followed.damaged = stats->Damaged.Add(
          [this, who](CreatureStats*, int amount, const CreatureStats::EffectPtr&, const CreatureStats::ReasonPtr&) {
            if (who) AddLine(Texts().FormatTextCreatureTakeDamage(ShownCreatureName(*who), amount));
          },
          stats);
      followed.healed = stats->Healed.Add(
          [this, who](CreatureStats*, int amount, const CreatureStats::EffectPtr&, const CreatureStats::ReasonPtr&) {
            if (who) AddLine(Texts().FormatTextCreatureRestoreHp(ShownCreatureName(*who), amount));
          },
          stats);
    }
    if (CreatureEffectsManager* effects = followed.effects.get()) {
      followed.worked = effects->EffectWorked.Add(
          [this, who](CreatureEffectsManager*, const CreatureEffectsManager::EffectPtr& effect,
                      const EffectWorkInfo& info) {
            if (!who || !effect) return;
            const SpellLocalizedTextStorage& texts = Texts();
            const std::string title = effect->Title();
            // The title goes in twice: within the phrase naming the creature's effect, and by
            // itself.
            AddLine(texts.FormatTextEffectWorked(texts.FormatTextCreatureEffect(ShownCreatureName(*who), title), title,
                                                 info.message));
          },
          effects);
    }
    followed_.push_back(std::move(followed));
  }
}

void DuelJournal::Unfollow() {
  for (Followed& followed : followed_) {
    // Creature, stats and effects are tested separately, as each may be missing or already gone.
    if (Creature* creature = followed.creature.get())
      creature->ActionController().SpellConjureStarted.Remove(followed.conjured);
    if (CreatureStats* stats = followed.stats.get()) {
      stats->Damaged.Remove(followed.damaged);
      stats->Healed.Remove(followed.healed);
    }
    if (CreatureEffectsManager* effects = followed.effects.get()) effects->EffectWorked.Remove(followed.worked);
  }
  followed_.clear();
}

void DuelJournal::AddLine(std::string line) {
  // A seventh line makes the count exceed six, so the oldest leaves at the front.
  lines_.push_back(std::move(line));
  while (lines_.size() > kKeptLines) lines_.pop_front();
  Show();
}

void DuelJournal::Show() {
  std::string shown;
  // The break precedes every line but the first: "a" and "b" give "a\nb", with none trailing.
  for (const std::string& line : lines_) shown += (shown.empty() ? "" : "\n") + line;
  if (auto* displayer = GetComponent<TextDisplayer>()) displayer->SetText(shown);
}

DuelJournal* BuildDuelJournal(SceneBuilding& scene, engine::GameObject* parent, const std::vector<Creature*>& creatures,
                              engine::Vector2 position, engine::Vector2 size) {
  engine::Text* text = MakeDuelText(scene, "Journal", parent, position, size, 26, engine::TextAnchor::UpperLeft);
  // On the text's own object, because Show looks for the displayer beside the journal.
  auto* journal = text->gameObject()->AddComponent<DuelJournal>();
  journal->Follow(creatures);
  return journal;
}

}  // namespace wx
