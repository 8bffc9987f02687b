/*
 * Writes replacement translations into a shared text asset and later restores what was there.
 * Overriding first takes a snapshot of the affected languages, and reverting writes that snapshot
 * back without discarding it, so repeated enabling and disabling returns to the same texts.
 */
#include "localization/localization_text_asset_runtime_overrider.h"

namespace wx {

LocalizationTextAssetRuntimeOverrider::LocalizationTextAssetRuntimeOverrider() {
  RegisterMessage("OverrideTextAsset", &LocalizationTextAssetRuntimeOverrider::OverrideTextAsset);
  RegisterMessage("RevertTextAsset", &LocalizationTextAssetRuntimeOverrider::RevertTextAsset);
}

void LocalizationTextAssetRuntimeOverrider::OverrideTextAsset() {
  // The snapshot has to be taken before the loop below writes; afterwards it would record the
  // replacements themselves. It is also renewed when textAsset has changed since the last one.
  if (!originalTextDict || originalsOf_ != textAsset) SaveOriginalTextByLanguages();
  if (!textAsset) return;
  for (const auto& entry : overrideTextByLanguages) textAsset->SetLocalizedTextByLanguage(entry.language, entry.text);
}

void LocalizationTextAssetRuntimeOverrider::SaveOriginalTextByLanguages() {
  originalTextDict.emplace();
  originalsOf_ = textAsset;
  if (!textAsset) return;
  // Through the asset's fallback: a language without a record of its own gets back, on revert,
  // the text it showed before.
  for (const auto& entry : overrideTextByLanguages)
    if (const auto* shown = textAsset->FindTextByLanguage(entry.language))
      originalTextDict->Set(entry.language, shown->RawText());
}

void LocalizationTextAssetRuntimeOverrider::RevertTextAsset() {
  if (!originalTextDict || !originalsOf_) return;
  // Reverting restores texts, not the list of records. If only English "Hi" existed and French was
  // overridden, the French record stays and now holds "Hi".
  for (const auto& [language, text] : *originalTextDict) originalsOf_->SetLocalizedTextByLanguage(language, text);
}

}  // namespace wx
