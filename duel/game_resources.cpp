/*
 * Finds the scene's game data object and looks up creature skins by id in its lockable list. Every
 * failed lookup logs a warning and returns null, so callers must check the result.
 */
#include "duel/game_resources.h"

#include "engine/log.h"
#include "engine/world.h"
#include "framework/finders/object_instance_finder.h"

namespace wx {

namespace {
struct GameResourcesFinder : ObjectInstanceFinder<GameResources> {
  GameResourcesFinder() : ObjectInstanceFinder(GameResources::kTag, FindFrequency::OncePerScene) {}
};
const engine::PerWorld<GameResourcesFinder> finder;
}  // namespace

GameResources* GameResources::Instance() { return finder->Instance(); }

CreatureSkin* GameResources::GetCreatureSkinById(int skinId, bool requireUnlocked) const {
  // The list entry is kept beside the skin because the lock state belongs to the entry, not to the
  // skin.
  const LockableObject* found = nullptr;
  CreatureSkin* skin = nullptr;
  if (lockableSkinList)
    for (const engine::Ref<LockableObject>& lockable : lockableSkinList->lockableObjects) {
      // Entries that are empty or lock something other than a creature skin are passed over.
      auto* candidate = lockable ? dynamic_cast<CreatureSkin*>(lockable->lockedObject.get()) : nullptr;
      if (candidate && candidate->id == skinId) {
        found = lockable.get();
        skin = candidate;
        break;
      }
    }
  if (!skin) {
    engine::Log::WarningFormat(this, "Cannot find skin with ID {0}", skinId);
    return nullptr;
  }
  // The entry is set together with the skin, so it cannot be null here.
  if (requireUnlocked && !found->IsUnlocked()) {
    engine::Log::WarningFormat(this, "Skin with ID {0} is not unlocked. {1} will return null.", skinId,
                               "GetCreatureSkinById");
    return nullptr;
  }
  return skin;
}

}  // namespace wx
