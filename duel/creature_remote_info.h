#pragma once
// What an online match shows of the remote player on a creature.

namespace wx {

struct CreatureRemoteInfo {
  // -1: not yet known.
  int historyWins = -1;
  int bigScore = -1;
};

}  // namespace wx
