#pragma once
// Writes an owner of serializable containers as JSON the way the before-write hooks promise: the
// engine's writer runs a record's hook on a copy, so this first runs the OnBeforeWrite hooks of
// every container inside the owner on the owner itself (its stored lists then tell the state of
// the last write), then writes.
#include <string>
#include <string_view>

#include "engine/json.h"

namespace wx {

namespace container_detail {

template <class F>
void RunBeforeWriteHooks(F& field);

struct BeforeWriteVisitor {
  template <class F>
  void operator()(std::string_view, F& field) const {
    RunBeforeWriteHooks(field);
  }
};

template <class F>
void RunBeforeWriteHooks(F& field) {
  if constexpr (requires { field.OnBeforeWrite(); }) field.OnBeforeWrite();
  if constexpr (engine::json_detail::IsVector<F>::value) {
    for (auto&& element : field) RunBeforeWriteHooks(element);
  } else if constexpr (engine::json_detail::Record<F>) {
    EngineJsonFields(field, BeforeWriteVisitor{});
  }
}

}  // namespace container_detail

template <engine::json_detail::Record T>
std::string WriteJson(T& owner) {
  container_detail::RunBeforeWriteHooks(owner);
  return engine::ToJson(owner);
}

}  // namespace wx
