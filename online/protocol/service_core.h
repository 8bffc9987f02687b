#pragma once
// The rules of the online service, over any store: sign-in by device id (a session belongs to the
// connection that signed in), lobbies that only the owner modifies, member attributes that only
// their member writes, joins only of a lobby a search of the user's found, names cleaned and
// sizes capped, every answer and every table a client can grow bounded by a setting. The
// in-process service and the lobby server both answer through it; they differ only in how
// messages travel. Over a store that waits (Redis), the requests of different connections are
// answered meanwhile, and those of one connection one after the other, in order.
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "online/protocol/messages.h"
#include "online/protocol/service_rules.h"
#include "online/protocol/service_store.h"

namespace online {

inline constexpr std::uint32_t kMaxLobbyMembers = 64;
inline constexpr std::size_t kMaxAttributeKeyBytes = 32;
inline constexpr std::size_t kMaxAttributeStringBytes = 16 * 1024;
inline constexpr std::size_t kMaxAttributesPerMember = 32;
inline constexpr std::size_t kMaxBucketIdBytes = 64;
inline constexpr std::uint32_t kMaxSearchResults = 50;
// The bucket of random matchmaking; every other bucket is an invite code's.
inline constexpr std::string_view kRandomBucketId = "random";

// The bounds of what one client may make the service hold or send. A request past one is refused
// (InvalidParameters for a size or a count, RateLimited for a pace) and changes nothing.
struct ServiceLimits {
  std::uint32_t maxSearchResults = kMaxSearchResults;  // lobbies or records in one answer
  // An answer's lobbies stop before this many bytes of JSON (the game client reads 4 MiB).
  std::size_t maxAnswerBytes = std::size_t{1} << 20;
  // A lobby's JSON, all its members' attributes included: what every notification carries.
  std::size_t maxLobbyBytes = 256 * 1024;
  std::size_t maxIdBytes = 128;                   // device ids, and the session and lobby ids sent
  std::size_t maxUsersPerConnection = 4;          // signed in at once on one connection
  std::size_t maxDevicesPerConnection = 8;        // device ids one connection registers
  std::size_t maxStatsPerUser = 64;               // stat names a user has sums of
  std::size_t maxNamesPerQuery = 100;             // stat names or user ids a query asks for
  std::uint32_t maxInviteSearchesPerMinute = 30;  // searches of invite buckets, per connection
  // Requests of one connection waiting behind the one being answered; past it they are refused.
  std::size_t maxWaitingRequests = 32;
  std::uint32_t minRoundsToCount = kDefaultMinRoundsToCount;  // a shorter match counts for nobody
};

using ConnectionId = std::uint64_t;

class ServiceCore {
 public:
  // Hands a message to a connection of this service.
  using Deliver = std::function<void(ConnectionId to, Envelope envelope)>;
  // A new secret of the kind ("session", "continuance"); by default the kind and a number.
  using NewToken = std::function<std::string(std::string_view kind)>;
  using Clock = std::function<std::chrono::steady_clock::time_point()>;

  ServiceCore(ServiceStore& store, Deliver deliver, NewToken newToken = {});

  void SetLimits(const ServiceLimits& limits);
  const ServiceLimits& Limits() const { return limits_; }
  // The clock of the paced limits; the steady clock by default.
  void SetClock(Clock clock) { clock_ = std::move(clock); }

  // Answers the request (the answer reaches `from` first), then tells the members of every lobby
  // it changed; after the connection's earlier requests.
  void Handle(ConnectionId from, const Request& request);
  // The connection is gone: after its requests under way, its sessions end, and with
  // `leaveLobbies` its users leave their lobbies (the other members hear of it).
  void Disconnect(ConnectionId connection, bool leaveLobbies);
  // Whether no request or departure is under way (waiting for the store).
  bool Idle() const { return running_ == 0; }
  // A lobby changed elsewhere (another server): its members connected here hear of it, each once
  // the answer to its call under way is out (which may be a join that brings the lobby).
  void NotifyMembers(const Lobby& lobby);
  // A member whose server stopped answering for it leaves its lobby; the others hear of it.
  Task<void> RemoveAbsentMember(std::string lobbyId, std::string userId);
  // Every session ends (the store lost what they stood on): each next call of theirs is answered
  // InvalidAuth, and their users sign in again.
  void EndAllSessions();
  // Called when a user's first session here starts (true) and when its last one ends (false).
  std::function<void(const std::string& userId, bool here)> onPresence;
  // Who hears of a lobby's change: each connection, with the request id of its own call that
  // caused it (0 for another's).
  using Listeners = std::vector<std::pair<ConnectionId, std::uint64_t>>;
  // When set, a lobby's change reaches all its listeners here in one call, instead of one
  // Deliver of a notification each (a server writes the lobby's text once for all of them).
  std::function<void(const Listeners& to, const Lobby& lobby)> deliverNotifications;
  // When set, the answer to a change of a lobby (the lobby left out of `answer`: it is `lobby`) and
  // that lobby's notifications reach their connections in one call, the answer first, instead of
  // a Deliver and a deliverNotifications (a server writes the lobby's text once for both).
  std::function<void(ConnectionId from, Envelope answer, const Lobby& lobby, const Listeners& to)> deliverChange;

  // The seasons: their leaderboards and the stats they rank, which only the service writes, from
  // the results of lobby matches.
  void SetSeasons(std::vector<LeaderboardDefinition> seasons) { seasons_ = std::move(seasons); }
  const std::vector<LeaderboardDefinition>& Seasons() const { return seasons_; }

  bool SignedIn(ConnectionId connection) const;
  // Whether the user has a session here.
  bool SignedInHere(const std::string& userId) const { return tokens_.contains(userId); }
  ServiceStore& Store() { return *store_; }

 private:
  struct Session {
    std::string userId;
    ConnectionId connection = 0;
  };
  // What one connection holds: its sessions, the device ids it registered, its invite searches,
  // and the requests waiting for the one under way.
  struct Connection {
    std::set<std::string> tokens;
    std::size_t devices = 0;
    std::deque<std::chrono::steady_clock::time_point> inviteSearches;
    bool busy = false;
    std::deque<Request> waiting;
    std::optional<bool> leaving;  // gone, its users leaving their lobbies or not
    // Lobbies changed elsewhere that it hears of, held while a call is under way (its answer may
    // bring an older state of one): told as they are once the answer is out.
    std::vector<std::string> held;
  };

  // Answers the connection's requests in turn, then its departure when it is gone.
  Detached Serve(ConnectionId from, std::optional<Request> request);
  Task<void> Respond(ConnectionId from, const Request& request);
  Task<void> Leave(ConnectionId connection, bool leaveLobbies);
  Task<Response> Answer(ConnectionId from, const Request& request, std::vector<Lobby>& changed);
  Task<Response> AnswerSignedIn(ConnectionId from, const Request& request, const std::string& userId,
                                std::vector<Lobby>& changed);
  Task<Response> Change(const Request& request, const std::function<OnlineResult(Lobby&)>& edit,
                        std::vector<Lobby>& changed);
  // The session of the user on the connection (a sign-in again keeps it); empty past the bound.
  std::string StartSession(const std::string& userId, ConnectionId from);
  void EndSession(const std::string& token);
  // The user leaves the lobby; the lobby goes when its last member leaves.
  Task<OnlineResult> RemoveMember(const std::string& lobbyId, const std::string& userId, std::vector<Lobby>& changed);
  void NotifyMembers(const Lobby& lobby, ConnectionId from, std::uint64_t causeId);
  Listeners ListenersOf(const Lobby& lobby, ConnectionId from, std::uint64_t causeId) const;
  void Tell(const Listeners& to, const Lobby& lobby);
  void Announce(const std::vector<Lobby>& changed, ConnectionId from, std::uint64_t causeId);
  // The lobbies the connection was held from hearing while its call was under way, as they are now.
  Task<void> Release(ConnectionId connection);
  Task<std::vector<Lobby>> Search(ConnectionId from, const std::string& userId, const Request& request,
                                  OnlineResult& refused);
  Task<std::int64_t> StatOf(const std::string& userId, const std::string& statName);
  // One of the book's calls on the lobby's match record as the store holds it, written back as it
  // leaves it (again when the record changed meanwhile), its points then ingested.
  using BookCall = std::function<void(const MatchResultBook::StatReader&, std::vector<MatchResultBook::Ingest>&)>;
  Task<void> Book(const std::string& lobbyId, const BookCall& call);

  ServiceStore* store_;
  // The matches' results, kept in the store: the book's calls work on the record read for them.
  MatchResultBook matchResults_;
  std::optional<MatchRecord>* bookRecord_ = nullptr;
  bool bookWrites_ = false;
  std::size_t running_ = 0;  // requests and departures under way
  std::vector<LeaderboardDefinition> seasons_;
  ServiceLimits limits_;
  Deliver deliver_;
  NewToken newToken_;
  Clock clock_;
  std::map<std::string, Session> sessions_;              // token -> session
  std::map<std::string, std::set<std::string>> tokens_;  // user id -> its sessions' tokens
  std::map<ConnectionId, Connection> connections_;
  std::map<std::string, std::set<std::string>> found_;  // user id -> lobby ids its searches gave
};

}  // namespace online
