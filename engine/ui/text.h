#pragma once
// A text label of the user interface: the text it shows.
#include <string>
#include <utility>

#include "engine/component.h"

namespace engine {

class Text : public Behaviour {
 public:
  Text() = default;

  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }

 private:
  std::string text_;
};

}  // namespace engine
