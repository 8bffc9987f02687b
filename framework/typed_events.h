#pragma once
// Typed event fields: events with one argument of a fixed type that scenes bind to operations of
// other components, plus run-time listeners. Each is its own type so that scene data can name the
// field's type; they start empty. The fields whose argument types belong to later layers
// (localized texts, the game's own types) are declared beside those types.
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/game_object.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/object.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene_event.h"
#include "engine/transform.h"

namespace wx {

#define WX_TYPED_EVENT(Name, Arg)               \
  class Name : public engine::SceneEvent<Arg> { \
   public:                                      \
    Name() = default;                           \
  };

WX_TYPED_EVENT(BoolEvent, bool)
WX_TYPED_EVENT(IntEvent, int)
WX_TYPED_EVENT(FloatEvent, float)
WX_TYPED_EVENT(StringEvent, std::string)
WX_TYPED_EVENT(ColorEvent, engine::Color)
WX_TYPED_EVENT(Vector2Event, engine::Vector2)
WX_TYPED_EVENT(Vector3Event, engine::Vector3)
WX_TYPED_EVENT(ObjectEvent, engine::Ref<engine::Object>)
WX_TYPED_EVENT(SceneObjectEvent, engine::Ref<engine::GameObject>)
WX_TYPED_EVENT(TransformEvent, engine::Ref<engine::Transform>)
WX_TYPED_EVENT(TextureEvent, engine::Ref<engine::Texture>)
WX_TYPED_EVENT(SpriteEvent, engine::Ref<engine::Sprite>)
WX_TYPED_EVENT(ColliderEvent, engine::Ref<engine::Collider>)
WX_TYPED_EVENT(AudioClipEvent, engine::Ref<engine::AudioClip>)

}  // namespace wx
