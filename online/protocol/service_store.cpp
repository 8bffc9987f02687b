/*
 * Small helpers on plain values for stores and the service: a sum that cannot wrap, who joined or
 * left between two states of a lobby, and the ranking of records.
 */
#include "online/protocol/service_store.h"

#include <algorithm>
#include <limits>

namespace online {

std::int64_t SaturatingAdd(std::int64_t sum, std::int64_t amount) {
  std::int64_t added = 0;
  // A sum overflows only when both terms share a sign, so the sign of the amount tells which end
  // was passed.
  if (__builtin_add_overflow(sum, amount, &added))
    return amount > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
  return added;
}

MembershipChange CompareMembers(const std::optional<Lobby>& before, const std::optional<Lobby>& after) {
  return CompareMembers(before ? &*before : nullptr, after ? &*after : nullptr);
}

MembershipChange CompareMembers(const Lobby* before, const Lobby* after) {
  // From members A and B to B and C, C joined and A left; a null side counts as having no members.
  MembershipChange change;
  if (after)
    for (const auto& member : after->members)
      if (!before || !before->FindMember(member.userId)) change.joined.push_back(member.userId);
  if (before)
    for (const auto& member : before->members)
      if (!after || !after->FindMember(member.userId)) change.left.push_back(member.userId);
  return change;
}

bool HoldsItsBucket(const Lobby& lobby) {
  return lobby.permission == LobbyPermission::InviteOnly && lobby.bucketId != "random";
}

void RankBestFirst(std::vector<LeaderboardRecord>& records) {
  // Equal scores keep their incoming order yet get different ranks: 50, 70, 50 become ranks 2, 1,
  // 3.
  std::stable_sort(records.begin(), records.end(),
                   [](const LeaderboardRecord& a, const LeaderboardRecord& b) { return a.score > b.score; });
  for (std::size_t i = 0; i < records.size(); ++i) records[i].rank = static_cast<std::uint32_t>(i + 1);
}

}  // namespace online
