#pragma once
// An animation clip: curves over time that move the transforms below an animated object (their
// local position, turn and scale) and set colours of their renderers' materials, with events at
// given times. Curves are addressed by the path of the object below the animated one ("" for the
// animated object itself, "Body/Head" for a grandchild); keys are interpolated in straight lines
// and held before the first and after the last key.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/resources.h"

namespace engine {

class GameObject;

class AnimationClip : public Asset {
 public:
  using Asset::Asset;

  enum class Channel { LocalPosition = 0, LocalEulerAngles = 1, LocalScale = 2 };
  struct VectorKey {
    float time = 0;
    Vector3 value;
  };
  struct ColorKey {
    float time = 0;
    Color value;
  };
  struct TransformCurve {
    std::string path;
    Channel channel = Channel::LocalPosition;
    std::vector<VectorKey> keys;
  };
  // A colour property of the first material of the renderer on the object at `path`.
  struct ColorCurve {
    std::string path;
    std::string property;
    std::vector<ColorKey> keys;
  };
  // Called with the animated object when playback passes `time`.
  struct Event {
    float time = 0;
    std::function<void(GameObject& animated)> function;
  };

  // Seconds; a looping clip starts again after its length.
  float length = 1;
  bool loop = false;
  std::vector<TransformCurve> transformCurves;
  std::vector<ColorCurve> colorCurves;
  std::vector<Event> events;

  // Builders that keep the keys in time order.
  TransformCurve& Curve(std::string_view path, Channel channel);
  void AddKey(std::string_view path, Channel channel, float time, Vector3 value);
  void AddColorKey(std::string_view path, std::string_view property, float time, Color value);
  void AddEvent(float time, std::function<void(GameObject&)> function);

  // The time within the clip for seconds of playback: wrapped for a loop, else held at the end.
  float ClipTime(float seconds) const;
  // Poses the object as the clip poses it at the time (seconds, taken as ClipTime does): its
  // transform curves on the objects at their paths below it, its colour curves on their
  // renderers' own materials. Paths that lead nowhere are passed over.
  void SampleAnimation(GameObject& root, float seconds) const;
  static Vector3 Sample(const std::vector<VectorKey>& keys, float time);
  static Color Sample(const std::vector<ColorKey>& keys, float time);
};

}  // namespace engine
