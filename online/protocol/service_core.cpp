/*
 * Answers client requests over an asynchronous store, one at a time for each connection, and tells
 * lobby members what changed. Handle starts or queues a request; Serve takes it through Respond,
 * Answer and AnswerSignedIn, and the lobbies altered on the way gather in `changed`, which Respond
 * announces after the answer. Sessions live in three tables that must agree: sessions_ by token,
 * tokens_ by user and connections_ by connection. Other work may run during a co_await, so entries
 * of these tables are looked up again after one.
 */
#include "online/protocol/service_core.h"

#include <algorithm>
#include <utility>

#include "engine/json.h"
#include "online/protocol/names.h"

namespace online {

namespace {

bool HasControlCharacters(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
  });
}

// An id or a bucket a client sends: not empty, within its bytes, no control characters.
bool IsCleanId(std::string_view id, std::size_t maxBytes) {
  return !id.empty() && id.size() <= maxBytes && !HasControlCharacters(id);
}

// Every bucket but the random one counts, whether or not an invite lobby holds it, so Search
// limits guesses at codes nobody uses as well.
bool IsInviteBucket(std::string_view bucketId) { return bucketId != kRandomBucketId; }

// Whether the lobby's JSON stays within the bytes. A bound from its contents comes first (each
// byte of a text written as six at most, each record's names, punctuation and numbers in a room
// of their own); the JSON itself is written only when the bound says it might not.
bool JsonWithin(const Lobby& lobby, std::size_t maxBytes) {
  // With an id, owner and bucket of 10 bytes each, the bound starts at 256 + 180 = 436. A member
  // with a 10-byte id and a 5-byte name adds 256 + 90 = 346, which makes 782. If maxBytes is at
  // least that, the lobby is not serialized at all.
  constexpr std::size_t kRecordRoom = 256;
  auto text = [](const std::string& value) { return 6 * value.size(); };
  std::size_t bound = kRecordRoom + text(lobby.id) + text(lobby.ownerId) + text(lobby.bucketId);
  for (const auto& member : lobby.members) {
    bound += kRecordRoom + text(member.userId) + text(member.displayName);
    for (const auto& attribute : member.attributes)
      bound += kRecordRoom + text(attribute.key) + text(attribute.asString);
  }
  return bound <= maxBytes || engine::ToJson(lobby).size() <= maxBytes;
}

}  // namespace

ServiceCore::ServiceCore(ServiceStore& store, Deliver deliver, NewToken newToken)
    : store_(&store),
      matchResults_([this](const std::string&, const MatchResultBook::RecordChange& change) {
        // The book's change is applied to the record that Book has just read. bookRecord_ points
        // at it only while Book runs its call, so matchResults_ may change a record only from
        // inside such a call.
        bookWrites_ = change(*bookRecord_);
      }),
      deliver_(std::move(deliver)),
      newToken_(std::move(newToken)),
      clock_([] { return std::chrono::steady_clock::now(); }) {
  // By default (the in-process service, whose store answers at once) a token is a store id.
  if (!newToken_)
    newToken_ = [this](std::string_view kind) {
      // The number comes from the counter that also numbers users and lobbies: a session may take
      // 7 and the next lobby 8.
      return std::string(kind) + "-" + std::to_string(RunNow(store_->NextId()));
    };
}

void ServiceCore::SetLimits(const ServiceLimits& limits) {
  limits_ = limits;
  matchResults_.SetMinRoundsToCount(limits.minRoundsToCount);
}

// An entry in connections_ is not yet a sign-in, because Handle makes one for a connection's first
// request. The tokens decide.
bool ServiceCore::SignedIn(ConnectionId connection) const {
  auto it = connections_.find(connection);
  return it != connections_.end() && !it->second.tokens.empty();
}

// Returns a new token, or the one this user already has on this connection. An empty string means
// the connection holds as many users as it may, and the caller must check for it or rule it out
// beforehand.
std::string ServiceCore::StartSession(const std::string& userId, ConnectionId from) {
  Connection& connection = connections_[from];
  // Signing in again on the same connection keeps the session: one user, one session there.
  for (const auto& token : connection.tokens)
    if (sessions_.at(token).userId == userId) return token;
  // Comes after the loop, so a user who is already signed in gets the token back even on a full
  // connection.
  if (connection.tokens.size() >= limits_.maxUsersPerConnection) return {};
  std::string token = newToken_("session");
  sessions_[token] = Session{userId, from};
  auto& tokens = tokens_[userId];
  // Presence changes with a user's first session only: a second sign-in from another connection
  // finds a token here and reports nothing.
  if (tokens.empty() && onPresence) onPresence(userId, true);
  tokens.insert(token);
  connection.tokens.insert(token);
  return token;
}

// Undoes StartSession in all three tables; an unknown token does nothing, so a second call is
// harmless. The caller must pass a string of its own, since a reference into one of the token sets
// would dangle after the first erase.
void ServiceCore::EndSession(const std::string& token) {
  auto session = sessions_.find(token);
  if (session == sessions_.end()) return;
  auto tokens = tokens_.find(session->second.userId);
  if (tokens != tokens_.end()) {
    tokens->second.erase(token);
    if (tokens->second.empty()) {
      // Told before the erase, because the user id passed here is the key of the entry about to
      // go.
      if (onPresence) onPresence(tokens->first, false);
      tokens_.erase(tokens);
    }
  }
  if (auto connection = connections_.find(session->second.connection); connection != connections_.end())
    connection->second.tokens.erase(token);
  sessions_.erase(session);
}

// Signs every user out but keeps the connections and the lobbies in the store, so a client can
// sign in again on the same connection and still be a member.
void ServiceCore::EndAllSessions() {
  if (onPresence)
    for (const auto& [userId, tokens] : tokens_) onPresence(userId, false);
  std::vector<ConnectionId> signedIn;
  for (auto& [id, connection] : connections_) {
    if (!connection.tokens.empty()) signedIn.push_back(id);
    connection.tokens.clear();
  }
  sessions_.clear();
  tokens_.clear();
  found_.clear();
  // Told after the tables are settled: a delivery may drop a connection that reads nothing.
  for (const ConnectionId connection : signedIn) {
    // One message for each connection, however many users were signed in on it.
    Envelope envelope;
    envelope.isNotification = true;
    envelope.notification.kind = NotificationKind::SignedOut;
    deliver_(connection, std::move(envelope));
  }
}

// Ends a connection once its request under way is done. With leaveLobbies false its users lose
// their sessions but stay members of their lobbies.
void ServiceCore::Disconnect(ConnectionId connection, bool leaveLobbies) {
  auto it = connections_.find(connection);
  if (it == connections_.end()) {
    // Leave lowers running_ at its end, so whoever starts it raises the count first. Serve does
    // the same before it calls Leave.
    ++running_;
    Spawn(Leave(connection, leaveLobbies));
    return;
  }
  // After the request under way; the ones waiting are not answered.
  it->second.waiting.clear();
  // Having a value at all means the connection is going; the value says whether its users leave
  // their lobbies. Even false makes Handle drop further requests.
  it->second.leaving = leaveLobbies;
  // Without a request, Serve goes straight to its leaving branch. On a busy connection the Serve
  // already running finds the flag after its request, so a second one must not start.
  if (!it->second.busy) Serve(connection, std::nullopt);
}

Task<void> ServiceCore::Leave(ConnectionId connection, bool leaveLobbies) {
  std::vector<std::string> users;
  if (auto it = connections_.find(connection); it != connections_.end()) {
    // A copy, because EndSession erases from the set itself. All these sessions end before the
    // first store call, so the check of tokens_ below sees only sessions on other connections.
    std::vector<std::string> ended(it->second.tokens.begin(), it->second.tokens.end());
    for (const auto& token : ended) {
      users.push_back(sessions_.at(token).userId);
      EndSession(token);
    }
    connections_.erase(it);
  }
  if (leaveLobbies) {
    std::vector<Lobby> changed;
    for (const auto& userId : users) {
      if (tokens_.contains(userId)) continue;  // still signed in on another connection
      // Drops the user's search results as well, so a later sign-in has to search again before it
      // can join.
      found_.erase(userId);
      if (auto lobbyId = co_await store_->LobbyOf(userId)) co_await RemoveMember(*lobbyId, userId, changed);
    }
    Announce(changed, 0, 0);
  }
  --running_;
}

// The strings are taken by value, so they last as long as the coroutine even if the caller's are
// gone. When the user is not in that lobby, `changed` stays empty and nobody is told.
Task<void> ServiceCore::RemoveAbsentMember(std::string lobbyId, std::string userId) {
  std::vector<Lobby> changed;
  found_.erase(userId);
  co_await RemoveMember(lobbyId, userId, changed);
  Announce(changed, 0, 0);
}

void ServiceCore::Announce(const std::vector<Lobby>& changed, ConnectionId from, std::uint64_t causeId) {
  for (const auto& lobby : changed) NotifyMembers(lobby, from, causeId);
}

// Lists one entry for each session of each member, so a user signed in on two connections is there
// twice. Only the requesting connection gets the cause: for request 9 from connection 3, a member
// on 3 and 5 yields (3, 9) and (5, 0). A `from` of 0 means no request is behind the change.
ServiceCore::Listeners ServiceCore::ListenersOf(const Lobby& lobby, ConnectionId from, std::uint64_t causeId) const {
  Listeners to;
  for (const auto& member : lobby.members) {
    auto tokens = tokens_.find(member.userId);
    if (tokens == tokens_.end()) continue;
    for (const auto& token : tokens->second) {
      const ConnectionId connection = sessions_.at(token).connection;
      to.emplace_back(connection, from != 0 && connection == from ? causeId : 0);
    }
  }
  return to;
}

// A connection in the middle of a request does not hear at once. The lobby's id goes into its held
// list, once however often the lobby changes, and Release later sends the lobby as the store has
// it then. Three changes during one request become one notification.
void ServiceCore::NotifyMembers(const Lobby& lobby) {
  Listeners now;
  for (const auto& listener : ListenersOf(lobby, 0, 0)) {
    auto connection = connections_.find(listener.first);
    if (connection == connections_.end() || !connection->second.busy) {
      now.push_back(listener);
    } else if (auto& held = connection->second.held; std::find(held.begin(), held.end(), lobby.id) == held.end()) {
      held.push_back(lobby.id);
    }
  }
  Tell(now, lobby);
}

// Sends a connection what was held back during its request. Serve calls it while the connection
// still counts as busy, so new changes keep going into the held list and the loop runs until that
// is empty.
Task<void> ServiceCore::Release(ConnectionId connection) {
  for (;;) {
    auto it = connections_.find(connection);
    if (it == connections_.end() || it->second.held.empty()) co_return;
    // Taken out whole before the store is read: ids held during the reads go into a fresh list for
    // the next round, and this one can be walked undisturbed.
    const std::vector<std::string> held = std::exchange(it->second.held, {});
    for (const auto& lobbyId : held) {
      const std::optional<Lobby> lobby = co_await store_->FindLobby(lobbyId);
      // A lobby that is gone by now has no members left to tell.
      if (!lobby) continue;
      // Listeners are worked out from the lobby as just read, so a user who left in the meantime
      // hears nothing. The break keeps it to one message even when several users of this
      // connection are members.
      for (const auto& listener : ListenersOf(*lobby, 0, 0))
        if (listener.first == connection) {
          Tell(Listeners(1, listener), *lobby);
          break;
        }
    }
  }
}

void ServiceCore::NotifyMembers(const Lobby& lobby, ConnectionId from, std::uint64_t causeId) {
  // Who hears it is settled before anyone does: a delivery may end a session (a connection that
  // reads nothing is dropped), which must not change the tables walked here.
  Tell(ListenersOf(lobby, from, causeId), lobby);
}

// With deliverNotifications set, the lobby is handed over once with the whole list; otherwise each
// listener gets an envelope with its own copy of the lobby.
void ServiceCore::Tell(const Listeners& to, const Lobby& lobby) {
  if (deliverNotifications) {
    if (!to.empty()) deliverNotifications(to, lobby);
    return;
  }
  for (const auto& [connection, cause] : to) {
    Envelope envelope;
    envelope.isNotification = true;
    envelope.notification.lobby = lobby;
    envelope.notification.causeId = cause;
    deliver_(connection, std::move(envelope));
  }
}

// Entry point for a client's request. It starts Serve on an idle connection and queues on a busy
// one, which keeps the answers of queued requests in order.
void ServiceCore::Handle(ConnectionId from, const Request& request) {
  Connection& connection = connections_[from];
  if (connection.leaving) return;
  if (connection.busy) {
    // With a limit of 2, one request runs and two wait; a fourth is refused at once, ahead of the
    // answers to the first three. Its id tells the client which one was refused.
    if (connection.waiting.size() >= limits_.maxWaitingRequests) {
      Envelope envelope;
      envelope.response.id = request.id;
      envelope.response.result = OnlineResult::RateLimited;
      deliver_(from, std::move(envelope));
      return;
    }
    connection.waiting.push_back(request);
    return;
  }
  Serve(from, request);
}

// Works through a connection's requests until none wait. At most one Serve may run for a
// connection, and the busy flag ensures it. The request is held by value, as the caller's may be
// gone after the first co_await.
Detached ServiceCore::Serve(ConnectionId from, std::optional<Request> request) {
  ++running_;
  // Set before the first co_await; otherwise a request arriving meanwhile would start a second
  // Serve.
  connections_[from].busy = true;
  for (;;) {
    if (request) co_await Respond(from, *request);
    if (auto held = connections_.find(from); held != connections_.end() && !held->second.held.empty())
      co_await Release(from);
    // Looked up anew, since the entry may have changed or gone while the request was answered.
    auto it = connections_.find(from);
    if (it == connections_.end()) break;
    Connection& connection = it->second;
    if (connection.leaving) {
      const bool leaveLobbies = *connection.leaving;
      ++running_;
      // Leave erases the connection's entry, so the busy flag needs no reset on this path.
      co_await Leave(from, leaveLobbies);
      break;
    }
    if (connection.waiting.empty()) {
      connection.busy = false;
      break;
    }
    request = std::move(connection.waiting.front());
    connection.waiting.pop_front();
  }
  --running_;
}

// Sends the answer first and the notifications after it, so the requester knows the outcome before
// it hears of the change it caused.
Task<void> ServiceCore::Respond(ConnectionId from, const Request& request) {
  std::vector<Lobby> changed;
  // Store calls are not checked one by one. If the count has moved by the end, at least one of
  // them failed, whichever step it was in.
  const std::size_t failures = store_->Failures();
  Response response = co_await Answer(from, request, changed);
  if (store_->Failures() != failures) {
    // The store did not answer: nothing the request read can be trusted, so nothing is told.
    response = Response{};
    response.result = OnlineResult::ServiceUnavailable;
    changed.clear();
  }
  // Set this late because the failure branch puts a fresh Response, without an id, in place of the
  // old one.
  response.id = request.id;
  // A change's answer carries the lobby it changed (the first of them): written with its
  // notifications, once, where the messages travel that way.
  const bool carried = deliverChange && !changed.empty() && response.result == OnlineResult::Success &&
                       response.lobby.IsValid() && response.lobby.id == changed.front().id;
  Envelope envelope;
  envelope.response = std::move(response);
  if (carried) {
    // The lobby travels as an argument of deliverChange, so the copy in the answer is emptied.
    envelope.response.lobby = Lobby{};
    // Who hears it is settled before anyone does, as in NotifyMembers.
    const Listeners to = ListenersOf(changed.front(), from, request.id);
    deliverChange(from, std::move(envelope), changed.front(), to);
    // Already told through deliverChange; left in the list, it would be announced a second time
    // below.
    changed.erase(changed.begin());
  } else {
    deliver_(from, std::move(envelope));
  }
  Announce(changed, from, request.id);
}

// A user without the stat has a sum of 0.
Task<std::int64_t> ServiceCore::StatOf(const std::string& userId, const std::string& statName) {
  for (const StatValue& stat : co_await store_->Stats(userId))
    if (stat.name == statName) co_return stat.value;
  co_return 0;
}

// Applies `call` to a lobby's match record: read the record with its version, change the copy,
// write it back against that version, and start over if the write is refused. `call` can run
// several times, so it must set its results anew on each run and have no other lasting effect.
Task<void> ServiceCore::Book(const std::string& lobbyId, const BookCall& call) {
  // Attempts spent on reading sums count as well as refused writes; once all 32 are used, Book
  // returns with nothing written.
  constexpr int kMaxAttempts = 32;
  // Kept across attempts, which is how a second run finds the sums the first one asked for.
  std::map<std::pair<std::string, std::string>, std::int64_t> known;  // (user, stat) -> sum
  for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
    StoredMatchRecord stored = co_await store_->ReadMatchRecord(lobbyId);
    std::optional<MatchRecord> record = stored.record;
    // The sums the call reads are read first: a call that asked for one not read yet runs again.
    std::vector<std::pair<std::string, std::string>> missing;
    // `call` cannot await the store, so an unread sum is noted and 0 stands in for it. Say the
    // first run asks for a sum that is 12: it gets 0, its changes are dropped, the 12 is read, and
    // the second run starts from a fresh record with the right number.
    MatchResultBook::StatReader reader = [&](const std::string& userId, const std::string& statName) {
      auto it = known.find({userId, statName});
      if (it != known.end()) return it->second;
      missing.emplace_back(userId, statName);
      return std::int64_t{0};
    };
    std::vector<MatchResultBook::Ingest> ingests;
    // No co_await lies between setting and clearing the pointer, so two Book calls in progress
    // cannot change each other's record.
    bookRecord_ = &record;
    bookWrites_ = false;
    call(reader, ingests);
    bookRecord_ = nullptr;
    if (!missing.empty()) {
      for (const auto& wanted : missing) {
        const std::int64_t sum = co_await StatOf(wanted.first, wanted.second);
        known[wanted] = sum;
      }
      continue;
    }
    if (!bookWrites_) co_return;
    // The stats are added only after the write succeeds. Added earlier, they would be counted
    // again with each new attempt.
    if (!co_await store_->WriteMatchRecord(lobbyId, stored.version, record)) continue;
    for (const auto& ingest : ingests) {
      std::vector<StatValue> amount(1, StatValue{ingest.statName, ingest.amount});
      co_await store_->AddStats(ingest.userId, amount);
    }
    co_return;
  }
}

// Takes a user out of a lobby and then out of its match. A caller that passes the result on gets
// NotFound for a missing lobby and NotInLobby for a user who is no member, with `changed`
// untouched in both cases.
Task<OnlineResult> ServiceCore::RemoveMember(const std::string& lobbyId, const std::string& userId,
                                             std::vector<Lobby>& changed) {
  std::optional<Lobby> left;
  OnlineResult result = co_await store_->UpdateLobby(lobbyId, [&](std::optional<Lobby>& lobby) {
    if (!lobby) return OnlineResult::NotFound;
    if (!lobby->FindMember(userId)) return OnlineResult::NotInLobby;
    std::erase_if(lobby->members, [&](const LobbyMember& m) { return m.userId == userId; });
    if (lobby->members.empty()) {
      // Resetting the optional removes the lobby, so no lobby stays behind without members.
      lobby.reset();
    } else if (lobby->ownerId == userId) {
      // Joining members are added at the end, so the longest-standing one takes over: if A owns a
      // lobby of A, B and C and leaves, B becomes the owner.
      lobby->ownerId = lobby->members.front().userId;
    }
    // Empty when the last member left, in which case there is nobody to announce the change to.
    left = lobby;
    return OnlineResult::Success;
  });
  if (result == OnlineResult::Success)
    co_await Book(lobbyId,
                  [&](const MatchResultBook::StatReader& stats, std::vector<MatchResultBook::Ingest>& ingests) {
                    matchResults_.OnMemberLeft(lobbyId, userId, seasons_, stats, ingests);
                  });
  if (result == OnlineResult::Success && left) changed.push_back(std::move(*left));
  co_return result;
}

// Returns a page of lobbies and records them as what the user may join. `refused` is written only
// on a refusal, so the caller sets it to Success beforehand.
Task<std::vector<Lobby>> ServiceCore::Search(ConnectionId from, const std::string& userId, const Request& request,
                                             OnlineResult& refused) {
  std::vector<Lobby> page;
  if (!IsCleanId(request.bucketId, kMaxBucketIdBytes)) {
    refused = OnlineResult::InvalidParameters;
    co_return page;
  }
  // With a limit of 50, asking for 0 gives 50, asking for 10 gives 10 and asking for 200 gives 50.
  const std::uint32_t cap =
      request.maxResults == 0 ? limits_.maxSearchResults : std::min(request.maxResults, limits_.maxSearchResults);
  if (IsInviteBucket(request.bucketId)) {
    // Codes are guessed by searching: a connection searches a few a minute.
    auto& searches = connections_[from].inviteSearches;
    // A sliding window: times at least a minute old drop off the front. With a limit of 5 and
    // searches at 0, 10, 20, 30 and 40 seconds, one at 50 is refused and one at 60 passes. Refused
    // searches are not recorded, so they do not lengthen the wait.
    auto now = clock_();
    while (!searches.empty() && now - searches.front() >= std::chrono::minutes(1)) searches.pop_front();
    if (searches.size() >= limits_.maxInviteSearchesPerMinute) {
      refused = OnlineResult::RateLimited;
      co_return page;
    }
    searches.push_back(now);
    // A bucket an invite lobby holds answers with that lobby alone.
    if (auto invited = co_await store_->InviteLobby(request.bucketId)) {
      if (auto lobby = co_await store_->FindLobby(*invited); lobby && cap > 0) page.push_back(std::move(*lobby));
    } else {
      page = co_await store_->SearchLobbies(request.bucketId, cap);
    }
  } else {
    page = co_await store_->SearchLobbies(request.bucketId, cap);
  }
  // The page stops before the answer outgrows what a client reads.
  std::size_t bytes = 0;
  for (std::size_t i = 0; i < page.size(); ++i) {
    // The extra byte leaves room for a separator. With a limit of 1000 and lobbies of 399 bytes
    // the sum runs 400, 800, 1200, so two lobbies stay. A first lobby that is too large leaves the
    // page empty.
    bytes += engine::ToJson(page[i]).size() + 1;
    if (bytes >= limits_.maxAnswerBytes) {
      page.resize(i);
      break;
    }
  }
  // What the user may join: what its recent searches found, a bounded set.
  auto& found = found_[userId];
  // The set is cleared whole, not trimmed. With a limit of 50 it may hold 200: 180 ids and a page
  // of 30 would make 210, so only the 30 remain and older finds must be searched for again.
  if (found.size() + page.size() > 4 * std::size_t{limits_.maxSearchResults}) found.clear();
  for (const auto& lobby : page) found.insert(lobby.id);
  co_return page;
}

// Handles what a client may ask before signing in, and passes the rest to AnswerSignedIn once the
// session is checked.
Task<Response> ServiceCore::Answer(ConnectionId from, const Request& request, std::vector<Lobby>& changed) {
  Response response;
  // Sets the result alone; whatever the response already holds is sent too. Login relies on this
  // to return a continuance token together with InvalidUser.
  auto fail = [&response](OnlineResult result) {
    response.result = result;
    return response;
  };
  switch (request.operation) {
    case Operation::CreateDeviceId: {
      if (!IsCleanId(request.deviceId, limits_.maxIdBytes)) co_return fail(OnlineResult::InvalidParameters);
      if (connections_[from].devices >= limits_.maxDevicesPerConnection)
        co_return fail(OnlineResult::InvalidParameters);
      if (!co_await store_->AddDevice(request.deviceId)) co_return fail(OnlineResult::DuplicateNotAllowed);
      // Counted only once the store has accepted the device, so a refused duplicate does not use
      // up the connection's allowance.
      ++connections_[from].devices;
      co_return response;
    }
    case Operation::AccountLogin:
    case Operation::PersistentAccountLogin:
    case Operation::LinkAccount:
    case Operation::AccountLogout:
      // There is no account system behind this service.
      co_return fail(OnlineResult::NotSupported);
    case Operation::Login: {
      // Only the device id signs in here: store tokens and accounts are not verified.
      if (!request.credentialType.empty() || !request.accountId.empty()) co_return fail(OnlineResult::NotSupported);
      if (!IsCleanId(request.deviceId, limits_.maxIdBytes)) co_return fail(OnlineResult::InvalidParameters);
      auto device = co_await store_->DeviceUser(request.deviceId);
      if (!device) co_return fail(OnlineResult::NotFound);
      std::string name = CleanDisplayName(request.displayName);
      // The device is known but has no user yet. The client gets a token that stands for the
      // device and the cleaned name, and CreateUser turns it into a user.
      if (device->empty()) {
        std::string token = newToken_("continuance");
        const Continuance continuance{request.deviceId, name};
        co_await store_->PutContinuance(token, continuance);
        response.continuanceToken = token;
        co_return fail(OnlineResult::InvalidUser);
      }
      std::string token = StartSession(*device, from);
      if (token.empty()) co_return fail(OnlineResult::InvalidParameters);
      // The user is stored again at each login, so the display name follows what the client last
      // sent.
      StoredUser user;
      user.id = *device;
      user.displayName = name;
      const std::string noDevice;
      co_await store_->PutUser(user, noDevice);
      response.userId = user.id;
      response.displayName = user.displayName;
      response.sessionToken = std::move(token);
      co_return response;
    }
    case Operation::CreateUser: {
      if (request.continuanceToken.empty() || request.continuanceToken.size() > limits_.maxIdBytes)
        co_return fail(OnlineResult::InvalidParameters);
      // Checked before the token is taken from the store. Requests of a connection run one at a
      // time, so there is still room when StartSession is called below.
      if (connections_[from].tokens.size() >= limits_.maxUsersPerConnection)
        co_return fail(OnlineResult::InvalidParameters);
      auto continuance = co_await store_->TakeContinuance(request.continuanceToken);
      if (!continuance) co_return fail(OnlineResult::InvalidParameters);
      const std::uint64_t number = co_await store_->NextId();
      StoredUser user;
      user.id = "user-" + std::to_string(number);
      user.displayName = continuance->displayName;
      co_await store_->PutUser(user, continuance->deviceId);
      response.userId = user.id;
      response.displayName = user.displayName;
      response.sessionToken = StartSession(user.id, from);
      co_return response;
    }
    default:
      break;
  }
  // Everything else needs a session of this connection.
  auto session = sessions_.find(request.sessionToken);
  // A token works only on the connection it was issued to; from another one it is answered like an
  // unknown token.
  if (session == sessions_.end() || session->second.connection != from) co_return fail(OnlineResult::InvalidAuth);
  // A copy, because Logout erases the session entry while the id is still in use.
  const std::string userId = session->second.userId;
  const std::size_t failures = store_->Failures();
  Response answered = co_await AnswerSignedIn(from, request, userId, changed);
  // A store that answered and no longer knows the user (it lost its data): the sign-in is gone. A
  // store that did not answer says nothing of the user.
  if (answered.result == OnlineResult::InvalidAuth && store_->Failures() == failures) EndSession(request.sessionToken);
  co_return answered;
}

// Changes the requested lobby; its members then hear of it, and the answer carries it (the only
// answer that carries a lobby it changed, which Respond writes with its notifications).
Task<Response> ServiceCore::Change(const Request& request, const std::function<OnlineResult(Lobby&)>& edit,
                                   std::vector<Lobby>& changed) {
  Response response;
  std::optional<Lobby> edited;
  response.result = co_await store_->UpdateLobby(request.lobbyId, [&](std::optional<Lobby>& lobby) {
    if (!lobby) return OnlineResult::NotFound;
    // Some edits alter the lobby before their last check, as JoinLobby does with the size of the
    // JSON. They count on UpdateLobby to keep nothing unless the outcome is Success.
    OnlineResult outcome = edit(*lobby);
    if (outcome == OnlineResult::Success) edited = lobby;
    return outcome;
  });
  if (response.result != OnlineResult::Success) co_return response;
  response.lobby = *edited;
  changed.push_back(std::move(*edited));
  co_return response;
}

// Answers the operations of a signed-in user. An InvalidAuth from here makes Answer end the
// session, so it is used only when the store no longer finds the user.
Task<Response> ServiceCore::AnswerSignedIn(ConnectionId from, const Request& request, const std::string& userId,
                                           std::vector<Lobby>& changed) {
  Response response;
  auto fail = [&response](OnlineResult result) {
    response.result = result;
    return response;
  };
  auto cap = [this, &request] {
    return request.maxResults == 0 ? limits_.maxSearchResults : std::min(request.maxResults, limits_.maxSearchResults);
  };
  // These bounds hold for every operation below, including those that do not read the fields.
  if (request.lobbyId.size() > limits_.maxIdBytes || request.names.size() > limits_.maxNamesPerQuery ||
      request.stats.size() > limits_.maxStatsPerUser)
    co_return fail(OnlineResult::InvalidParameters);
  switch (request.operation) {
    case Operation::Logout: {
      // Unlike Leave, this takes the user out of the lobby even when another connection has the
      // same user signed in.
      if (auto lobbyId = co_await store_->LobbyOf(userId)) co_await RemoveMember(*lobbyId, userId, changed);
      found_.erase(userId);
      EndSession(request.sessionToken);
      co_return response;
    }
    case Operation::CreateLobby: {
      if (!IsCleanId(request.bucketId, kMaxBucketIdBytes) || request.maxMembers == 0)
        co_return fail(OnlineResult::InvalidParameters);
      // An invite lobby holds its code alone, and the random bucket is nobody's.
      const bool invite = request.permission == LobbyPermission::InviteOnly;
      if (invite && !IsInviteBucket(request.bucketId)) co_return fail(OnlineResult::InvalidParameters);
      // The rule works both ways: no lobby may enter a bucket an invite lobby holds, and an invite
      // lobby may not enter one where a search finds a lobby.
      if (co_await store_->InviteLobby(request.bucketId)) co_return fail(OnlineResult::DuplicateNotAllowed);
      if (invite && !(co_await store_->SearchLobbies(request.bucketId, 1)).empty())
        co_return fail(OnlineResult::DuplicateNotAllowed);
      if (co_await store_->LobbyOf(userId)) co_return fail(OnlineResult::AlreadyInLobby);
      auto user = co_await store_->FindUser(userId);
      if (!user) co_return fail(OnlineResult::InvalidAuth);
      Lobby created;
      created.id = "lobby-" + std::to_string(co_await store_->NextId());
      created.ownerId = userId;
      created.bucketId = request.bucketId;
      created.maxMembers = std::min(request.maxMembers, kMaxLobbyMembers);
      created.permission = request.permission;
      created.members.push_back(LobbyMember{userId, user->displayName, {}});
      OnlineResult result = co_await store_->UpdateLobby(created.id, [&](std::optional<Lobby>& lobby) {
        // The id is new, so a lobby already stored under it is an error and must not be
        // overwritten.
        if (lobby) return OnlineResult::UnexpectedError;
        lobby = created;
        return OnlineResult::Success;
      });
      if (result != OnlineResult::Success) co_return fail(result);
      // Nothing is put in `changed`: the creator is the only member and sees the lobby in the
      // answer.
      response.lobby = std::move(created);
      co_return response;
    }
    case Operation::SearchLobbies: {
      OnlineResult refused = OnlineResult::Success;
      response.lobbies = co_await Search(from, userId, request, refused);
      co_return refused == OnlineResult::Success ? response : fail(refused);
    }
    case Operation::JoinLobby: {
      auto found = found_.find(userId);
      // This, the user's lobby and the user's name are gathered before Change, because the edit is
      // a plain function and cannot await the store.
      bool wasFound = found != found_.end() && found->second.contains(request.lobbyId);
      std::optional<std::string> memberOf = co_await store_->LobbyOf(userId);
      auto user = co_await store_->FindUser(userId);
      if (!user) co_return fail(OnlineResult::InvalidAuth);
      Response joined = co_await Change(
          request,
          [&](Lobby& lobby) {
            // The same answer as for a lobby that does not exist, so an id the user has not found
            // by searching reveals nothing.
            if (!wasFound) return OnlineResult::NotFound;
            if (lobby.FindMember(userId) || memberOf) return OnlineResult::AlreadyInLobby;
            if (lobby.IsFull()) return OnlineResult::LobbyFull;
            lobby.members.push_back(LobbyMember{userId, user->displayName, {}});
            if (!JsonWithin(lobby, limits_.maxLobbyBytes)) return OnlineResult::LobbyFull;
            return OnlineResult::Success;
          },
          changed);
      // A full lobby holds a match of its members.
      if (joined.result == OnlineResult::Success && joined.lobby.IsFull())
        co_await Book(joined.lobby.id,
                      [&](const MatchResultBook::StatReader& stats, std::vector<MatchResultBook::Ingest>& ingests) {
                        // This is the lobby after the join, with the new member in it.
                        matchResults_.OnLobbyFull(joined.lobby, seasons_, stats, ingests);
                      });
      co_return joined;
    }
    case Operation::LeaveLobby: {
      // Works on the lobby named in the request, not the one the store has for the user, so a
      // wrong id is refused and the membership stays.
      OnlineResult result = co_await RemoveMember(request.lobbyId, userId, changed);
      co_return result == OnlineResult::Success ? response : fail(result);
    }
    case Operation::ModifyLobby:
      co_return co_await Change(
          request,
          [&](Lobby& lobby) {
            if (!lobby.FindMember(userId)) return OnlineResult::NotInLobby;
            if (lobby.ownerId != userId) return OnlineResult::NotOwner;
            if (request.maxMembers != 0) {
              std::uint32_t size = std::min(request.maxMembers, kMaxLobbyMembers);
              // A lobby of three cannot be set to two: the request is refused and no member is
              // dropped. A size of 0 leaves the limit as it is.
              if (size < lobby.members.size()) return OnlineResult::InvalidParameters;
              lobby.maxMembers = size;
            }
            // No value stands for "unchanged" here, so a client that only wants another size must
            // send the current permission too.
            lobby.permission = request.permission;
            return OnlineResult::Success;
          },
          changed);
    case Operation::SetMemberAttribute:
      co_return co_await Change(
          request,
          [&](Lobby& lobby) {
            auto member = std::find_if(lobby.members.begin(), lobby.members.end(),
                                       [&](const LobbyMember& m) { return m.userId == userId; });
            if (member == lobby.members.end()) return OnlineResult::NotInLobby;
            const Attribute& attribute = request.attribute;
            if (attribute.key.empty() || attribute.key.size() > kMaxAttributeKeyBytes ||
                HasControlCharacters(attribute.key) || attribute.asString.size() > kMaxAttributeStringBytes)
              return OnlineResult::InvalidParameters;
            Attribute stored = attribute;
            // Text sent along with another type is dropped, so it takes up no room in the lobby.
            if (stored.type != AttributeType::String) stored.asString.clear();
            auto existing = std::find_if(member->attributes.begin(), member->attributes.end(),
                                         [&](const Attribute& a) { return a.key == attribute.key; });
            if (existing != member->attributes.end()) {
              *existing = std::move(stored);
            } else {
              // Only a new key counts against the maximum; a member who has reached it can still
              // change existing attributes.
              if (member->attributes.size() >= kMaxAttributesPerMember) return OnlineResult::InvalidParameters;
              member->attributes.push_back(std::move(stored));
            }
            // Every member hears the whole lobby: it stays within what one message carries.
            if (!JsonWithin(lobby, limits_.maxLobbyBytes)) return OnlineResult::InvalidParameters;
            return OnlineResult::Success;
          },
          changed);
    case Operation::IngestStats: {
      std::set<std::string> names;
      for (const auto& stat : request.stats) {
        if (stat.name.empty() || stat.name.size() > kMaxAttributeKeyBytes || HasControlCharacters(stat.name))
          co_return fail(OnlineResult::InvalidParameters);
        // Season stats are what matches are ranked by, so a client may not add to them directly.
        if (IsSeasonStat(seasons_, stat.name)) co_return fail(OnlineResult::Forbidden);
        names.insert(stat.name);
      }
      // A user keeps sums of a bounded number of stats.
      for (const auto& stat : co_await store_->Stats(userId)) names.insert(stat.name);
      // The set joins sent and stored names, each counted once. With a limit of 10 and 9 stored,
      // sending one stored name and two new ones makes 11 and is refused before anything is added.
      if (names.size() > limits_.maxStatsPerUser) co_return fail(OnlineResult::InvalidParameters);
      co_await store_->AddStats(userId, request.stats);
      co_return response;
    }
    case Operation::QueryLeaderboardDefinitions:
      response.leaderboards = seasons_;
      co_return response;
    case Operation::ReportMatchResult: {
      OnlineResult result = OnlineResult::Success;
      co_await Book(request.lobbyId,
                    [&](const MatchResultBook::StatReader& stats, std::vector<MatchResultBook::Ingest>& ingests) {
                      // Each run that Book makes overwrites `result`, so the client gets the
                      // outcome of the last one.
                      result = matchResults_.Report(request.lobbyId, userId, request.winnerId, request.rounds, seasons_,
                                                    stats, ingests);
                    });
      co_return result == OnlineResult::Success ? response : fail(result);
    }
    case Operation::QueryStats: {
      // Covers only the signed-in user's own stats. Without names in the request all of them are
      // returned, and a name the user has no stat for is left out.
      for (auto& stat : co_await store_->Stats(userId))
        if (request.names.empty() ||
            std::find(request.names.begin(), request.names.end(), stat.name) != request.names.end())
          response.stats.push_back(std::move(stat));
      co_return response;
    }
    case Operation::QueryLeaderboardRanks:
      response.records = co_await store_->Leaderboard(RankedStat(seasons_, request.leaderboard), cap());
      co_return response;
    case Operation::QueryProductUserIdMappings: {
      // Users sign in here by their device only.
      auto user = co_await store_->FindUser(userId);
      if (!user) co_return fail(OnlineResult::InvalidAuth);
      response.externalAccounts.push_back(ExternalAccount{"DeviceidAccessToken", user->displayName, user->id, -1});
      co_return response;
    }
    case Operation::QueryLeaderboardUserScores:
      response.records = co_await store_->LeaderboardOf(RankedStat(seasons_, request.leaderboard), request.names);
      co_return response;
    default:
      co_return fail(OnlineResult::InvalidParameters);
  }
}

}  // namespace online
