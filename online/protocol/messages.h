#pragma once
// What the online client and a service say to each other: requests, their responses and the
// notifications a service pushes, as plain records that any transport can carry as they are (the
// in-process service) or as JSON text (a network transport).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/enum_names.h"
#include "engine/json.h"

namespace online {

enum class OnlineResult {
  Success = 0,
  InvalidUser = 1,          // no user for this credential yet: create one with the continuance token
  DuplicateNotAllowed = 2,  // the device already has its id
  NotFound = 3,
  LobbyFull = 4,
  NotOwner = 5,
  NotInLobby = 6,
  NoConnection = 7,
  InvalidParameters = 8,
  // The request needs a signed-in user. Answered to a session token the service no longer knows
  // (a restarted server, a store that lost its data): the sign-in is gone, sign in again.
  InvalidAuth = 9,
  AlreadyInLobby = 10,
  UnexpectedError = 11,
  RateLimited = 12,  // the connection sent more than the service takes in that time
  Forbidden = 13,    // the service keeps this for itself (a season's stat, another player's result)
  NotSupported = 14,      // the service has no such sign-in (accounts, store credentials)
  AuthMFARequired = 15,   // the account asks for a second factor
  AuthPinGrantCode = 16,  // the account is to be linked on a web page with a code
  // The service cannot answer now (its store is away); it may answer a later try.
  ServiceUnavailable = 17,
};
ENGINE_NAMESPACE_ENUM_NAMES(OnlineResult, "OnlineResult", Success, InvalidUser, DuplicateNotAllowed, NotFound,
                            LobbyFull, NotOwner, NotInLobby, NoConnection, InvalidParameters, InvalidAuth,
                            AlreadyInLobby, UnexpectedError, RateLimited, Forbidden, NotSupported, AuthMFARequired,
                            AuthPinGrantCode, ServiceUnavailable)
std::string ResultName(OnlineResult result);

enum class AttributeType { Boolean = 0, Int64 = 1, Double = 2, String = 3 };
ENGINE_NAMESPACE_ENUM_NAMES(AttributeType, "AttributeType", Boolean, Int64, Double, String)

enum class LobbyPermission { PublicAdvertised = 0, InviteOnly = 1 };
ENGINE_NAMESPACE_ENUM_NAMES(LobbyPermission, "LobbyPermission", PublicAdvertised, InviteOnly)

// One attribute: a key and a value of one of the four kinds (the other value fields are unused).
struct Attribute {
  std::string key;
  AttributeType type = AttributeType::String;
  bool asBool = false;
  std::int64_t asInt64 = 0;
  double asDouble = 0;
  std::string asString;

  static Attribute Bool(std::string key, bool value);
  static Attribute Int64(std::string key, std::int64_t value);
  static Attribute Double(std::string key, double value);
  static Attribute String(std::string key, std::string value);
  bool operator==(const Attribute&) const = default;
};
ENGINE_JSON_FIELDS(Attribute, key, type, asBool, asInt64, asDouble, asString);

struct LobbyMember {
  std::string userId;
  std::string displayName;
  std::vector<Attribute> attributes;
  const Attribute* Find(std::string_view key) const;
  bool operator==(const LobbyMember&) const = default;
};
ENGINE_JSON_FIELDS(LobbyMember, userId, displayName, attributes);

struct Lobby {
  std::string id;
  std::string ownerId;
  std::string bucketId;
  std::uint32_t maxMembers = 2;
  LobbyPermission permission = LobbyPermission::PublicAdvertised;
  std::vector<LobbyMember> members;
  bool IsValid() const { return !id.empty(); }
  bool IsFull() const { return members.size() >= maxMembers; }
  const LobbyMember* FindMember(std::string_view userId) const;
  bool operator==(const Lobby&) const = default;
};
ENGINE_JSON_FIELDS(Lobby, id, ownerId, bucketId, maxMembers, permission, members);

struct StatValue {
  std::string name;
  std::int64_t value = 0;
  bool operator==(const StatValue&) const = default;
};
ENGINE_JSON_FIELDS(StatValue, name, value);

struct LeaderboardRecord {
  std::uint32_t rank = 0;  // 1 for the best
  std::string userId;
  std::string displayName;
  std::int64_t score = 0;
  bool operator==(const LeaderboardRecord&) const = default;
};
ENGINE_JSON_FIELDS(LeaderboardRecord, rank, userId, displayName, score);

// A season: its leaderboard's id and the stat it ranks. Ids sort in time order.
struct LeaderboardDefinition {
  std::string id;
  std::string statName;
  bool operator==(const LeaderboardDefinition&) const = default;
};
ENGINE_JSON_FIELDS(LeaderboardDefinition, id, statName);

// An external account a user signs in with: its credential type, its name there and its id.
struct ExternalAccount {
  std::string type;
  std::string displayName;
  std::string accountId;
  std::int64_t lastLoginTime = -1;  // seconds since 1970; -1 when not known
  bool operator==(const ExternalAccount&) const = default;
};
ENGINE_JSON_FIELDS(ExternalAccount, type, displayName, accountId, lastLoginTime);

// The operations, by the names requests carry.
enum class Operation {
  CreateDeviceId = 0,
  Login = 1,
  CreateUser = 2,
  Logout = 3,
  CreateLobby = 4,
  SearchLobbies = 5,
  JoinLobby = 6,
  LeaveLobby = 7,
  ModifyLobby = 8,
  SetMemberAttribute = 9,
  IngestStats = 10,
  QueryStats = 11,
  QueryLeaderboardRanks = 12,
  QueryLeaderboardUserScores = 13,
  QueryLeaderboardDefinitions = 14,
  ReportMatchResult = 15,
  // Accounts: sign in to an account by a credential type, or by the account login kept from
  // before; link an external account to one with a continuance token; sign the account out.
  AccountLogin = 16,
  PersistentAccountLogin = 17,
  LinkAccount = 18,
  AccountLogout = 19,
  // The external accounts the signed-in user is known by.
  QueryProductUserIdMappings = 20,
};
ENGINE_NAMESPACE_ENUM_NAMES(Operation, "Operation", CreateDeviceId, Login, CreateUser, Logout, CreateLobby,
                            SearchLobbies, JoinLobby, LeaveLobby, ModifyLobby, SetMemberAttribute, IngestStats,
                            QueryStats, QueryLeaderboardRanks, QueryLeaderboardUserScores, QueryLeaderboardDefinitions,
                            ReportMatchResult, AccountLogin, PersistentAccountLogin, LinkAccount, AccountLogout,
                            QueryProductUserIdMappings)
inline constexpr Operation kLastOperation = Operation::QueryProductUserIdMappings;

// One request; only the fields of its operation are read.
struct Request {
  std::uint64_t id = 0;  // the client's number for the call, echoed by its response
  Operation operation = Operation::Login;
  std::string sessionToken;  // issued by a sign-in; empty before
  std::string deviceId;      // CreateDeviceId, Login
  std::string credentialType;  // Login (empty: the device id), AccountLogin
  std::string token;           // Login with a credential type, AccountLogin
  std::string accountId;       // Login with a signed-in account, AccountLogout
  std::string deviceModel;   // CreateDeviceId
  std::string displayName;   // Login
  std::string continuanceToken;  // CreateUser, LinkAccount
  // CreateLobby, SearchLobbies. A lobby made under an invite code is InviteOnly with the code as
  // its bucket (one lobby to a code), and a search of that bucket finds only it.
  std::string bucketId;
  std::uint32_t maxMembers = 0;  // CreateLobby, ModifyLobby (0: unchanged)
  LobbyPermission permission = LobbyPermission::PublicAdvertised;  // CreateLobby, ModifyLobby
  // SearchLobbies (the service caps it, and leaves out of the page the lobbies past the bound of
  // an answer's size), QueryLeaderboardRanks.
  std::uint32_t maxResults = 0;
  std::string lobbyId;           // JoinLobby, LeaveLobby, ModifyLobby, SetMemberAttribute
  Attribute attribute;           // SetMemberAttribute
  std::vector<StatValue> stats;  // IngestStats (amounts to add)
  std::vector<std::string> names;  // QueryStats (stat names; empty: all), QueryLeaderboardUserScores (user ids)
  std::string leaderboard;         // the leaderboards: a season's id, or the stat they rank
  // ReportMatchResult (with lobbyId): who won the lobby's match; empty: the match ended on the
  // reporter's side without a result (it gave up, or leaves before the end).
  std::string winnerId;
  std::uint32_t rounds = 0;  // ReportMatchResult: the rounds the match lasted as the reporter saw them
};
ENGINE_JSON_FIELDS(Request, id, operation, sessionToken, deviceId, credentialType, token, accountId, deviceModel,
                   displayName, continuanceToken, bucketId, maxMembers, permission, maxResults, lobbyId, attribute,
                   stats, names, leaderboard, winnerId, rounds);

struct Response {
  std::uint64_t id = 0;
  OnlineResult result = OnlineResult::Success;
  std::string userId;            // Login, CreateUser
  std::string displayName;       // Login, CreateUser: the name as the service keeps it
  std::string sessionToken;      // Login, CreateUser
  std::string continuanceToken;  // Login and AccountLogin with InvalidUser
  std::string accountId;         // AccountLogin, PersistentAccountLogin, LinkAccount
  std::string verificationUri;   // AccountLogin with AuthPinGrantCode: where to link the account
  std::string userCode;          // AccountLogin with AuthPinGrantCode: the code to type there
  Lobby lobby;                   // CreateLobby, JoinLobby, ModifyLobby, SetMemberAttribute
  std::vector<Lobby> lobbies;    // SearchLobbies
  std::vector<StatValue> stats;  // QueryStats
  std::vector<LeaderboardRecord> records;  // the leaderboards
  std::vector<LeaderboardDefinition> leaderboards;  // QueryLeaderboardDefinitions
  std::vector<ExternalAccount> externalAccounts;    // QueryProductUserIdMappings
};
ENGINE_JSON_FIELDS(Response, id, result, userId, displayName, sessionToken, continuanceToken, accountId,
                   verificationUri, userCode, lobby, lobbies, stats, records, leaderboards, externalAccounts);

enum class NotificationKind { LobbyUpdated = 0, SignedOut = 1 };
ENGINE_NAMESPACE_ENUM_NAMES(NotificationKind, "NotificationKind", LobbyUpdated, SignedOut)

// LobbyUpdated: pushed to every member of a lobby when someone joins, leaves, writes an attribute
// or the owner modifies it. SignedOut (no lobby): pushed to a connection whose sign-ins the service
// ended on its own (its store lost what it held), so that it signs in again rather than waiting. causeId is the request
// id of the receiver's own call that caused it (0 when another member's call did), so that the client hands out that
// call's completion first.
struct Notification {
  NotificationKind kind = NotificationKind::LobbyUpdated;
  std::uint64_t causeId = 0;
  Lobby lobby;
};
ENGINE_JSON_FIELDS(Notification, kind, causeId, lobby);

// What a transport hands back: a response or a notification.
struct Envelope {
  bool isNotification = false;
  Response response;
  Notification notification;
};
ENGINE_JSON_FIELDS(Envelope, isNotification, response, notification);

}  // namespace online
