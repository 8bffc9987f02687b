#pragma once
// Shows an environment (its actor): its title, description and preview.
#include "duel/env_settings.h"
#include "framework/agents/agent_info_sync_base.h"
#include "framework/typed_events.h"
#include "localization/localized_text_event.h"

namespace wx {

class EnvSettingsInfoSync : public AgentInfoSyncBase<EnvSettings> {
 public:
  LocalizedTextEvent title;
  LocalizedTextEvent description;
  SpriteEvent preview;

  // The actor becomes the environment of that type value.
  void SetActorById(int id);

 protected:
  void SyncInfo() override;
};

}  // namespace wx
