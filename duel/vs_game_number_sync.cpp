/*
 * Reads one number from the current round controller, chosen by numberType, and gives the largest
 * value that number can take.
 */
#include "duel/vs_game_number_sync.h"

#include "duel/round_controller.h"

namespace wx {

float VsGameNumberSync::MaxValueAsFloat() const {
  switch (numberType) {
    case NumberType::CurrentFactionIndex: {
      const VsGameRoundController* rounds = VsGameRoundController::Instance();
      // Indexes start at 0, so 3 factions give 2.
      return rounds ? static_cast<float>(rounds->factions.size()) - 1.f : 0.f;
    }
    case NumberType::IsPlaying:
      return 1;
  }
  // Reached only when numberType holds a value outside the enum.
  return 0;
}

float VsGameNumberSync::SyncValue() {
  const VsGameRoundController* rounds = VsGameRoundController::Instance();
  if (!rounds) return 0;
  switch (numberType) {
    case NumberType::CurrentFactionIndex:
      return static_cast<float>(rounds->CurrentFactionIndex());
    case NumberType::IsPlaying:
      return rounds->IsPlaying() ? 1.f : 0.f;
  }
  return 0;
}

}  // namespace wx
