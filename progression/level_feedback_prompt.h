#pragma once
// The rate-the-game prompt: a settings asset that counts uses and significant events, remembers
// the day it last prompted and whether the player accepted, and says when it is ready to prompt
// again; and the component that resets every prompt when the game's version changes.
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/date_time.h"
#include "engine/object.h"
#include "engine/resources.h"
#include "persistence/values/savable_bool.h"
#include "persistence/values/savable_int.h"

namespace wx {

class FeedbackPrompt : public engine::Asset {
 public:
  using Asset::Asset;

  int daysUntilPrompt = 1;
  int usesUntilPrompt = 5;
  int significantEventsUntilPrompt = 0;

  // Saved as the asset's name + "_us" and "_se"; a negative count is stored as 0.
  int Uses();
  void SetUses(int value);
  int SignificantEvents();
  void SetSignificantEvents(int value);
  // Saved as the asset's name + "_acpt".
  bool HasAccepted();
  void SetHasAccepted(bool value);
  // The day of the last prompt, saved as whole days under the asset's name + "_dt"; today when
  // nothing is saved.
  engine::DateTime LastPromptDateTime();
  void SetLastPromptDateTime(engine::DateTime value);
  // Whole days since the last prompt.
  int Days();
  bool IsReadyToPrompt();
  // Counters to 0, the last prompt to now, not accepted.
  void Reset();

 private:
  SavableInt& UsesSaver();
  SavableInt& SignificantEventsSaver();
  SavableBool& AcceptedSaver();

  std::unique_ptr<SavableInt> usesSaver_;
  std::unique_ptr<SavableInt> significantEventsSaver_;
  std::unique_ptr<SavableBool> acceptedSaver_;
};

// Resets the prompts when the game starts in another version than the one saved last.
class FeedbackPromptResetByVersionBase : public engine::Behaviour {
 public:
  static constexpr const char* LastVersionSaveKey = "fdbk_last_version";
  // A saved version longer than this is cut to it in the log.
  static constexpr std::size_t kMaxShownVersionLength = 64;

  std::vector<engine::Ref<FeedbackPrompt>> prompts;

  virtual std::string CurrentVersion() const = 0;

  void Start() override;
};

// The version of the running game.
class FeedbackPromptResetByApplicationVersion : public FeedbackPromptResetByVersionBase {
 public:
  std::string CurrentVersion() const override;
};

}  // namespace wx
