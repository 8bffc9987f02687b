#pragma once
// The two changing member attributes of an online match: "MATCH", the snapshot a peer published
// after its move, and "OP", the move it started. A peer's text is outside data: a snapshot or a
// move record that the local match could not take is logged and read as absent.
#include <memory>
#include <optional>
#include <string>

#include "online/protocol/messages.h"

namespace wx {
class CreatureOperation;
struct CreatureOperationSaveData;
struct MatchSaveData;
}  // namespace wx

namespace online {

// Why the local match refuses a peer's snapshot, empty when it takes it: the snapshot's own checks,
// then ids 0 and 1 once each and each board as long as the local creature's of that id.
std::string WhyPeerSnapshotRefused(const wx::MatchSaveData& snapshot);
// Why the local match refuses a peer's move record, empty when it takes it: a kind of 1 to 4,
// distinct tiles on the board of the creature of that id, two for a swap or a generation, three or
// more for a cast with a bonus of the tiles beyond three (0 to 4), none for a skip, and a spell of
// the table or none.
std::string WhyPeerOperationRefused(const wx::CreatureOperationSaveData& record);

// The snapshot of the highest operation count among the members' "MATCH" (the first member's on a
// tie), each creature given the lobby's "SKIN" of the host (id 0) or the guest; none without one.
std::shared_ptr<wx::MatchSaveData> ReadMatchSaveDataFromLobby(const Lobby* lobby);
// The operation of the highest-numbered "OP" among the members; an empty Invalid operation
// without one.
std::shared_ptr<wx::CreatureOperation> ReadCreatureOperationFromLobby(const Lobby* lobby);

std::optional<Attribute> MatchSaveDataToLobbyAttribute(const wx::MatchSaveData* snapshot);
std::optional<Attribute> CreatureOperationToLobbyAttribute(const wx::CreatureOperation* operation);

}  // namespace online
