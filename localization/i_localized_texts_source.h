#pragma once
// Content that holds texts for the player (medals, skins, levels, environments, lockable
// objects, ...) lists them, so that the translation tools can collect every text of the game.
#include <vector>

#include "localization/localized_text.h"

namespace wx {

class ILocalizedTextsSource {
 public:
  virtual ~ILocalizedTextsSource() = default;
  // The texts the content holds, to be read and relinked by the tools; an entry may be none.
  virtual std::vector<LocalizedText*> GetAllLocalizedTexts() = 0;

 protected:
  ILocalizedTextsSource() = default;
  ILocalizedTextsSource(const ILocalizedTextsSource&) = default;
  ILocalizedTextsSource& operator=(const ILocalizedTextsSource&) = default;
};

}  // namespace wx
