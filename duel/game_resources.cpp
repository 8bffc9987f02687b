#include "duel/game_resources.h"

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

}  // namespace wx
