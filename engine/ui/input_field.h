#pragma once
// A text field the player types into: the text it holds.
#include <string>
#include <utility>

#include "engine/component.h"

namespace engine {

class InputField : public Behaviour {
 public:
  InputField() = default;

  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }

 private:
  std::string text_;
};

}  // namespace engine
