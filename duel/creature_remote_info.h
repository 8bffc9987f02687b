#pragma once
// What an online match shows of the remote player on a creature.
#include <string>

namespace wx {

// A player of the online service: the product user id as text and the display name.
struct RemoteUserInfo {
  std::string id;
  std::string displayName;
  bool IsValid() const { return !id.empty(); }
  std::string ToString() const { return "RemoteUserInfo(ID = " + id + ", DisplayName = " + displayName + ")"; }
  bool operator==(const RemoteUserInfo&) const = default;
};

struct CreatureRemoteInfo {
  RemoteUserInfo userInfo;
  // -1: not yet known.
  int historyWins = -1;
  int bigScore = -1;
};

}  // namespace wx
