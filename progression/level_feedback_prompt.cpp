/*
 * Keeps the counters, the accepted flag and the last prompt day in the save under keys built from
 * the asset's name, and joins them into one test of readiness. The savers are made on first use,
 * and the getters and setters go through them. At Start the version component compares the running
 * version with the saved one, resets its prompts when they differ and then saves the running one.
 */
#include "progression/level_feedback_prompt.h"

#include <algorithm>
#include <cmath>

#include "engine/calendar.h"
#include "engine/log.h"
#include "engine/world.h"
#include "persistence/values/basic_data_type_storage.h"

namespace wx {

SavableInt& FeedbackPrompt::UsesSaver() {
  if (!usesSaver_) usesSaver_ = std::make_unique<SavableInt>(name() + "_us", 0, SaveLocation::SaveData);
  return *usesSaver_;
}

SavableInt& FeedbackPrompt::SignificantEventsSaver() {
  if (!significantEventsSaver_)
    significantEventsSaver_ = std::make_unique<SavableInt>(name() + "_se", 0, SaveLocation::SaveData);
  return *significantEventsSaver_;
}

SavableBool& FeedbackPrompt::AcceptedSaver() {
  if (!acceptedSaver_) acceptedSaver_ = std::make_unique<SavableBool>(name() + "_acpt", false, SaveLocation::SaveData);
  return *acceptedSaver_;
}

// A save edited by hand may hold a negative count: it reads as 0.
int FeedbackPrompt::Uses() { return std::max(UsesSaver().Value(), 0); }
void FeedbackPrompt::SetUses(int value) { UsesSaver().SetValue(std::max(value, 0)); }
int FeedbackPrompt::SignificantEvents() { return std::max(SignificantEventsSaver().Value(), 0); }
void FeedbackPrompt::SetSignificantEvents(int value) { SignificantEventsSaver().SetValue(std::max(value, 0)); }

bool FeedbackPrompt::HasAccepted() { return AcceptedSaver().Value(); }

void FeedbackPrompt::SetHasAccepted(bool value) {
  AcceptedSaver().SetValue(value);
  if (value) engine::Log::Info("Feedback prompt " + name() + " accepted, won't promote in this version anymore.", this);
}

engine::DateTime FeedbackPrompt::LastPromptDateTime() { return BasicDataTypeStorage::GetDateTimeDay(name() + "_dt"); }

void FeedbackPrompt::SetLastPromptDateTime(engine::DateTime value) {
  BasicDataTypeStorage::SetDateTimeDay(name() + "_dt", value);
}

int FeedbackPrompt::Days() {
  // Floor rounds down on both sides of zero: 1.9 days count as 1, and a last prompt half a day in
  // the future counts as -1, where a plain cast would give 0.
  const double days = std::floor((engine::Calendar::Current().Now() - LastPromptDateTime()).TotalDays());
  // A day far away (a damaged save) saturates.
  if (!(days > static_cast<double>(INT32_MIN))) return INT32_MIN;
  // Casting a double outside the range of int is undefined, so both ends are caught before the
  // cast. The negated test above also catches a NaN.
  if (days >= static_cast<double>(INT32_MAX)) return INT32_MAX;
  return static_cast<int>(days);
}

bool FeedbackPrompt::IsReadyToPrompt() {
  if (HasAccepted()) return false;
  // All three thresholds must be reached. With the defaults 1, 5 and 0, a day and 4 uses are not
  // enough, while a day and 5 uses are; the events count is never below 0 and so always passes.
  return Days() >= daysUntilPrompt && Uses() >= usesUntilPrompt && SignificantEvents() >= significantEventsUntilPrompt;
}

void FeedbackPrompt::Reset() {
  SetUses(0);
  SetSignificantEvents(0);
  SetLastPromptDateTime(engine::Calendar::Current().Now());
  AcceptedSaver().SetValue(false);
  engine::Log::Info("Feedback prompt " + name() + " reset", this);
}

void FeedbackPromptResetByVersionBase::Start() {
  std::string lastVersion = BasicDataTypeStorage::GetString(LastVersionSaveKey);
  const std::string current = CurrentVersion();
  if (lastVersion == current) return;
  for (const engine::Ref<FeedbackPrompt>& prompt : prompts)
    if (prompt) prompt->Reset();
  // The saved text comes from the save file: a long one is not written out whole.
  if (lastVersion.size() > kMaxShownVersionLength) {
    // The string is longer than the limit, so the byte at the cut exists. If a three-byte
    // character starts at byte 63, byte 64 is a continuation byte and the cut moves back to 63.
    std::size_t cut = kMaxShownVersionLength;
    // Not inside a character of several bytes.
    while (cut > 0 && (static_cast<unsigned char>(lastVersion[cut]) & 0xC0) == 0x80) --cut;
    lastVersion = lastVersion.substr(0, cut) + "...";
  }
  engine::Log::Info(
      "FeedbackPrompt reset because current version [" + current + "] != last version [" + lastVersion + "]", this);
  // Stored after the resets, so the next start in this version returns early and keeps the new
  // counts.
  BasicDataTypeStorage::SetString(LastVersionSaveKey, current);
}

std::string FeedbackPromptResetByApplicationVersion::CurrentVersion() const { return world().platform().version; }

}  // namespace wx
