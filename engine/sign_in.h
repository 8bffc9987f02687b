#pragma once
// The platform's cross-platform sign-in as the game reaches it: at most one active sign-in core
// per world, with the store user it signed in. This build has no store behind it: tests and
// front ends set a core of their own (or none, the default).
#include <string>
#include <utility>

namespace engine {

struct CrossSignInUserInfoData {
  std::string UserId;
  std::string DisplayName;
};

class CrossSignInCore {
 public:
  virtual ~CrossSignInCore() = default;
  // The core's type name, as logs show it.
  virtual std::string TypeName() const = 0;
  // The signed-in store user; empty fields when nobody is signed in.
  virtual CrossSignInUserInfoData GetLocalUserInfo() const = 0;
};

// A core that reports a fixed user: the stand-in for a store's sign-in.
class FixedSignInCore : public CrossSignInCore {
 public:
  FixedSignInCore(std::string typeName, CrossSignInUserInfoData user)
      : typeName_(std::move(typeName)), user_(std::move(user)) {}
  std::string TypeName() const override { return typeName_; }
  CrossSignInUserInfoData GetLocalUserInfo() const override { return user_; }

 private:
  std::string typeName_;
  CrossSignInUserInfoData user_;
};

class CrossSignInController {
 public:
  // The current world's active core, or none. The core must outlive its registration.
  static CrossSignInCore* ActiveCore();
  static void SetActiveCore(CrossSignInCore* core);
};

}  // namespace engine
