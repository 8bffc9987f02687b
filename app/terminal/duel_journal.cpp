/*
 * Records what happens to a duel's creatures as lines of text. Follow subscribes to each
 * creature's damage, healing and effect events; the handlers word the event and pass it to Add,
 * which puts the creature's name in front and drops the oldest lines beyond the limit. The
 * handlers capture the journal itself, so they are valid only while it lives; Unfollow takes them
 * off.
 */
#include "app/terminal/duel_journal.h"

#include <algorithm>

#include "app/terminal/menu_view.h"
#include "duel/creature.h"
#include "duel/creature_stats.h"
#include "duel/game_context.h"
#include "engine/format.h"
#include "engine/game_object.h"
#include "localization/localization.h"
#include "rules/effects/creature_effects_manager.h"
#include "rules/spells/spell_localized_text_storage.h"

namespace wx {

namespace {

// The storage's format in the current language, filled with the amount.
std::string AmountText(LocalizedText SpellLocalizedTextStorage::*format, int amount) {
  return engine::Format((SpellLocalizedTextStorage::Instance()->*format).ToString(), amount);
}

}  // namespace

std::string CreatureName(const Creature& creature) {
  return creature.description.empty() ? creature.gameObject()->name() : creature.description;
}

// Without a description the name comes from the index, the kind of opponent and the language:
// against a local player, index 0 is "Player 1" and another index "Player 2". Languages other than
// English get the Chinese names.
std::string ShownCreatureName(const Creature& creature) {
  if (!creature.description.empty()) return creature.description;
  const bool english = Localization::CurrentLanguage() == LocalizationLanguageTypes::English;
  const bool bottom = creature.index == 0;
  if (GameContext::OpponentType() == CreatureBehaviourType::LocalPlayer)
    return english ? (bottom ? "Player 1" : "Player 2") : (bottom ? "玩家一" : "玩家二");
  return english ? (bottom ? "Player" : "Computer") : (bottom ? "玩家" : "电脑");
}

void DuelJournal::Follow(const std::vector<Creature*>& creatures) {
  const bool same = creatures.size() == followed_.size() &&
                    std::equal(creatures.begin(), creatures.end(), followed_.begin(),
                               [](Creature* creature, const Followed& followed) { return followed.creature == creature; });
  if (same) return;
  Unfollow();
  lines_.clear();
  for (Creature* creature : creatures) {
    if (!creature) continue;
    // The empty members are the subscriptions, filled in below. The stats and effects are kept
    // beside them so that Unfollow removes each handler from the object it was added to.
    Followed followed{creature, creature->Stats(), {}, {}, creature->gameObject()->GetComponent<CreatureEffectsManager>(), {}};
    const engine::Ref<Creature> who = creature;
    if (CreatureStats* stats = followed.stats.get()) {
      followed.damaged = stats->Damaged.Add(
          [this, who](CreatureStats*, int amount, const CreatureStats::EffectPtr&, const CreatureStats::ReasonPtr&) {
            Add(who.get(), AmountText(&SpellLocalizedTextStorage::takeDamageTextFormat, amount));
          },
          stats);
      followed.healed = stats->Healed.Add(
          [this, who](CreatureStats*, int amount, const CreatureStats::EffectPtr&, const CreatureStats::ReasonPtr&) {
            Add(who.get(), AmountText(&SpellLocalizedTextStorage::restoreHpTextFormat, amount));
          },
          stats);
    }
    if (CreatureEffectsManager* effects = followed.effects.get()) {
      followed.worked = effects->EffectWorked.Add(
          [this, who](CreatureEffectsManager*, const CreatureEffectsManager::EffectPtr& effect, const EffectWorkInfo& info) {
            // Tags go first, so that the title is compared with plain text. Title "Burn" with
            // message "hurts" gives "Burn: hurts"; an empty message leaves the title alone.
            std::string text = WithoutRichTextTags(info.message);
            // A message that begins with the effect's title is not given it twice.
            if (effect && !text.starts_with(effect->Title())) text = effect->Title() + (text.empty() ? "" : ": " + text);
            Add(who.get(), text);
          },
          effects);
    }
    followed_.push_back(std::move(followed));
  }
}

// Leaves the lines in place; Follow clears them itself when it turns to other creatures.
void DuelJournal::Unfollow() {
  for (Followed& followed : followed_) {
    if (CreatureStats* stats = followed.stats.get()) {
      stats->Damaged.Remove(followed.damaged);
      stats->Healed.Remove(followed.healed);
    }
    if (CreatureEffectsManager* effects = followed.effects.get()) effects->EffectWorked.Remove(followed.worked);
  }
  followed_.clear();
}

// A null creature is allowed: the text then stands without a name.
void DuelJournal::Add(const Creature* creature, const std::string& text) {
  if (text.empty()) return;
  lines_.push_back(creature ? ShownCreatureName(*creature) + ": " + text : text);
  while (lines_.size() > kKeptLines) lines_.pop_front();
}

}  // namespace wx
