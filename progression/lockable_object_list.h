#pragma once
// A settings asset listing lockable objects (the lockable arenas, the lockable skins).
#include <vector>

#include "engine/object.h"
#include "engine/resources.h"
#include "localization/i_localized_texts_source.h"
#include "progression/lockable_object.h"

namespace wx {

class LockableObjectList : public engine::Asset, public ILocalizedTextsSource {
 public:
  using Asset::Asset;

  std::vector<engine::Ref<LockableObject>> lockableObjects;

  const std::vector<engine::Ref<LockableObject>>& LockableObjects() const { return lockableObjects; }

  // The texts of every listed lockable, in list order.
  std::vector<LocalizedText*> GetAllLocalizedTexts() override {
    std::vector<LocalizedText*> texts;
    for (const engine::Ref<LockableObject>& lockable : lockableObjects)
      if (lockable) {
        std::vector<LocalizedText*> more = lockable->GetAllLocalizedTexts();
        texts.insert(texts.end(), more.begin(), more.end());
      }
    return texts;
  }
};

}  // namespace wx
