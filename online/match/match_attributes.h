#pragma once
// The two changing member attributes of an online match: "MATCH", the snapshot a peer published
// after its move, and "OP", the move it started. A peer's text is outside data: a snapshot or a
// move record that the local match could not take is logged and read as absent.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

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

// Why the host's first snapshot is not a match that has just been set up, empty when it is: no
// move made and no round begun, both mages at full and equal hit points with equal turns, and
// each source drawing from a sequence of its own.
std::string WhyNotANewMatch(const wx::MatchSaveData& snapshot);
// Whether a JSON text names a key twice in one object (which a reader would take only one of).
bool HasRepeatedKeys(std::string_view text);

// The snapshot of the highest operation count among the members' "MATCH" (the first member's on a
// tie), each creature given the lobby's "SKIN" of the host (id 0) or the guest; none without one.
// The snapshots of the member `leftOut` names (the local one, whose own need no check) are not
// read.
std::shared_ptr<wx::MatchSaveData> ReadMatchSaveDataFromLobby(const Lobby* lobby, std::string_view leftOut = {});
// The operation of the highest-numbered "OP" among the members; an empty Invalid operation
// without one. Its tiles are judged when it is replayed, against the board as it then stands.
std::shared_ptr<wx::CreatureOperation> ReadCreatureOperationFromLobby(const Lobby* lobby);

// The rounds the scene's match has lasted, as its reports give them: the round number, 0 without a
// round controller.
std::uint32_t PlayedRounds();

std::optional<Attribute> MatchSaveDataToLobbyAttribute(const wx::MatchSaveData* snapshot);
std::optional<Attribute> CreatureOperationToLobbyAttribute(const wx::CreatureOperation* operation);

}  // namespace online
