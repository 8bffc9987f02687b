#pragma once
// The local user of a sign-in back end: the platform's account id and its nickname. A value,
// copied and never shared.
#include <string>

namespace wx {

struct CrossSignInUserInfoData {
  // Empty when nobody is signed in.
  std::string UserId;
  // May be empty.
  std::string DisplayName;

  // A local user is known: its id is not empty (the name plays no part).
  bool IsValid() const { return !UserId.empty(); }
  std::string ToString() const {
    return "CrossSignInUserInfoData(UserId = " + UserId + ", DisplayName = " + DisplayName + ")";
  }
  bool operator==(const CrossSignInUserInfoData&) const = default;
};

// The fixed account that a store core reports while the game runs inside the editing tool. It is
// nobody's account: it never goes to the online service.
inline constexpr const char* kEditorTestUserId = "000";
inline constexpr const char* kEditorTestUserName = "编辑器测试账号";
inline bool IsEditorTestAccount(const CrossSignInUserInfoData& user) {
  return user.UserId == kEditorTestUserId && user.DisplayName == kEditorTestUserName;
}

}  // namespace wx
