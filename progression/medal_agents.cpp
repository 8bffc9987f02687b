/*
 * Feeds a medal's texts and points to interface displays and runs one operation over a list of
 * medals. Without a medal the texts are null, the number is 0 and the maximum 1.
 */
#include "progression/medal_agents.h"

namespace wx {

void MedalInfoSync::SyncInfo() {
  engine::Ref<Medal> medal = Actor();
  title.Invoke(medal ? &medal->title : nullptr);
  detail.Invoke(medal ? &medal->detail : nullptr);
}

float MedalNumberSync::MaxValueAsFloat() const {
  engine::Ref<Medal> medal = Actor();
  return numberType == NumberType::ProgressPoints && medal ? static_cast<float>(medal->MaxProgressPoints()) : 1.f;
}

float MedalNumberSync::SyncValue() {
  engine::Ref<Medal> medal = Actor();
  return numberType == NumberType::ProgressPoints && medal ? static_cast<float>(medal->ProgressPoints()) : 0.f;
}

void MedalsAgent::ReportProgress() {
  for (const engine::Ref<Medal>& medal : std::vector<engine::Ref<Medal>>(medals))
    if (medal) medal->ReportProgress();
}

void MedalsAgent::Clear() {
  // Walks a copy, since clearing raises medal events whose handlers may change the list during the
  // loop.
  for (const engine::Ref<Medal>& medal : std::vector<engine::Ref<Medal>>(medals))
    if (medal) medal->Clear();
}

void MedalsAgent::Unlock() {
  for (const engine::Ref<Medal>& medal : std::vector<engine::Ref<Medal>>(medals))
    if (medal) medal->SetIsUnlocked(true);
}

}  // namespace wx
