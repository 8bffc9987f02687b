#pragma once
// A saved text. No text (none) and the empty text are different values, so with the default
// none, writing "" stores it; and with another default, writing none stores "no text", which
// reads back as none.
#include <optional>
#include <string>

#include "persistence/values/savable.h"

namespace wx {

class SavableString : public TableSavable<std::optional<std::string>, std::optional<std::string>> {
 public:
  using TableSavable::TableSavable;

  // The empty text for no text.
  operator std::string() const { return Value().value_or(std::string()); }  // NOLINT: implicit on purpose
  // The empty text for a missing savable.
  static std::string ToText(const SavableString* savable) {
    return savable ? static_cast<std::string>(*savable) : std::string();
  }

 protected:
  std::optional<std::string> FromStored(std::optional<std::string> stored) const override { return stored; }
  std::optional<std::string> ToStored(const std::optional<std::string>& value) const override { return value; }
};

}  // namespace wx
