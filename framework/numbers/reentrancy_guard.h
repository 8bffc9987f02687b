#pragma once
// Numbers that follow other numbers can be wired into a cycle: a combinator among its own
// members, a calculator fed by its own result, a trigger whose handler writes the number it
// watches. Such a cycle would recurse without end. The guard lets calls nest up to a depth (a
// handler that writes its number once, such as a counter reset on reaching its maximum, is fine)
// and refuses the first call beyond it, with one warning per guarded component.
#include <string_view>

#include "engine/log.h"
#include "engine/object.h"

namespace wx {

class ReentrancyGuard {
 public:
  // How deep a reaction to a change may nest inside itself.
  static constexpr int kHandlerDepth = 8;

  explicit ReentrancyGuard(int maxDepth) : maxDepth_(maxDepth) {}
  // A copied component starts outside any call and has not warned.
  ReentrancyGuard(const ReentrancyGuard& other) : maxDepth_(other.maxDepth_) {}
  ReentrancyGuard& operator=(const ReentrancyGuard&) = delete;

  // One guarded call: test it before doing the work.
  class [[nodiscard]] Scope {
   public:
    explicit operator bool() const { return guard_ != nullptr; }
    ~Scope() {
      if (guard_) --guard_->depth_;
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    friend class ReentrancyGuard;
    explicit Scope(ReentrancyGuard* guard) : guard_(guard) {}
    ReentrancyGuard* guard_;
  };

  // Refused (false) beyond the depth; the first refusal warns
  // "Cannot {operation} on {owner}: its numbers form a cycle".
  Scope Enter(const engine::Object* owner, std::string_view operation) {
    if (depth_ >= maxDepth_) {
      if (!warned_) {
        warned_ = true;
        engine::Log::WarningFormat(owner, "Cannot {0} on {1}: its numbers form a cycle", operation, owner);
      }
      return Scope(nullptr);
    }
    ++depth_;
    return Scope(this);
  }

 private:
  int maxDepth_;
  int depth_ = 0;
  bool warned_ = false;
};

}  // namespace wx
