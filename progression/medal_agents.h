#pragma once
// Medals in the interface: the title and detail of a medal as texts, its progress points as a
// number, and operations on a list of medals for buttons.
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "framework/agents/agent_info_sync_base.h"
#include "framework/agents/agent_number_sync_base.h"
#include "localization/localized_text_event.h"
#include "progression/medal.h"

namespace wx {

class MedalInfoSync : public AgentInfoSyncBase<Medal> {
 public:
  LocalizedTextEvent title;
  LocalizedTextEvent detail;

 protected:
  void SyncInfo() override;
};

class MedalNumberSync : public AgentNumberSyncBase<Medal> {
 public:
  enum class NumberType { ProgressPoints = 0 };

  NumberType numberType = NumberType::ProgressPoints;

  float MaxValueAsFloat() const override;

 protected:
  float SyncValue() override;
};

class MedalsAgent : public engine::Behaviour {
 public:
  std::vector<engine::Ref<Medal>> medals;

  void ReportProgress();
  void Clear();
  void Unlock();
};

}  // namespace wx
