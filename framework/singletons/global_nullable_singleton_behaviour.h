#pragma once
// A global single instance that is never created on demand: Instance() is none until one is
// placed in a scene (see GlobalSingletonBehaviour for the registration rules).
#include "framework/singletons/global_singleton_behaviour.h"

namespace wx {

template <class T>
class GlobalNullableSingletonBehaviour : public singleton_detail::GlobalSingletonCore<T> {
 public:
  static T* Instance() { return GlobalNullableSingletonBehaviour::Registered().get(); }

 protected:
  GlobalNullableSingletonBehaviour() = default;
};

}  // namespace wx
