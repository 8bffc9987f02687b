#pragma once
// A sound asset: its name and its length in seconds. Headless, a clip has no samples; its length
// is what play positions run through.
#include <string>

#include "engine/resources.h"

namespace engine {

class AudioClip : public Asset {
 public:
  explicit AudioClip(std::string name = {}, float lengthSeconds = 0) : Asset(std::move(name)) {
    SetLength(lengthSeconds);
  }

  float length() const { return length_; }
  // A negative or NaN length is 0.
  void SetLength(float seconds) { length_ = seconds > 0 ? seconds : 0.f; }

 private:
  float length_ = 0;
};

}  // namespace engine
