/*
 * Runs a ServiceCore over a MemoryStore and links it to clients by direct calls instead of a
 * network. A request passes from Connection::Send to Handle, which refuses it or gives it to the
 * core; answers return through Deliver, which looks the connection up by id and queues the
 * envelope until enough polls have passed. The caller owns each transport and connections_ holds
 * plain pointers, so a connection removes itself when destroyed, and the service detaches those
 * that remain when it is destroyed first.
 */
#include "online/in_process_service.h"

#include <algorithm>
#include <deque>
#include <map>
#include <utility>

namespace online {

class InProcessService::Connection : public Transport {
 public:
  Connection(InProcessService& service, ConnectionId id) : service_(&service), id_(id) {}
  ~Connection() override {
    if (service_) service_->Disconnect(*this);
  }
  void Send(const Request& request) override {
    if (service_) service_->Handle(*this, request);
  }
  void Poll(std::vector<Envelope>& arrived) override {
    ++polls_;
    // The caller's vector may already hold messages; the reversal below must touch only those
    // added by this poll.
    std::size_t first = arrived.size();
    // Each message is due by its own latency: a slow answer holds back nothing queued after it.
    for (auto it = queue_.begin(); it != queue_.end();) {
      if (it->first <= polls_) {
        arrived.push_back(std::move(it->second));
        it = queue_.erase(it);
      } else {
        ++it;
      }
    }
    if (service_ && service_->reorder_)
      std::reverse(arrived.begin() + static_cast<std::ptrdiff_t>(first), arrived.end());
  }
  // At poll 5 a latency of 0 makes the message due at poll 6, the next one; a latency of 2 makes
  // it due at poll 8.
  void Queue(Envelope envelope, int latency) { queue_.emplace_back(polls_ + 1 + latency, std::move(envelope)); }
  void Detach() { service_ = nullptr; }
  ConnectionId Id() const { return id_; }
  // The service restarted: what was on its way is gone, and so is this connection's sign-in.
  void Drop(ConnectionId newId) {
    queue_.clear();
    id_ = newId;
    lost_ = true;
  }
  bool TakeConnectionLost() override { return std::exchange(lost_, false); }

 private:
  // Null after Detach: Send then does nothing, while Poll still hands over what was queued.
  InProcessService* service_;
  ConnectionId id_;
  std::deque<std::pair<std::int64_t, Envelope>> queue_;
  std::int64_t polls_ = 0;
  bool lost_ = false;
};

InProcessService::InProcessService() { Open(); }

void InProcessService::Open() {
  // The old core was given a reference to the store, so it goes before the store is replaced.
  core_.reset();
  store_ = std::make_unique<MemoryStore>();
  core_ = std::make_unique<ServiceCore>(
      *store_, [this](ConnectionId to, Envelope envelope) { Deliver(to, std::move(envelope)); });
  // The list is kept outside the core, so a restart gives the new core the same seasons.
  core_->SetSeasons(seasons_);
}

void InProcessService::ConfigureSeasons(std::vector<LeaderboardDefinition> seasons) {
  seasons_ = std::move(seasons);
  core_->SetSeasons(seasons_);
}

void InProcessService::Restart(bool connectionsLost) {
  // A store that lost its data: the service tells the connections it had signed in, as a server
  // does when it finds its store empty.
  if (!connectionsLost && core_) core_->EndAllSessions();
  // Comes after EndAllSessions, whose notices must go out through the old core to connections that
  // still have their ids.
  Open();
  if (!connectionsLost) return;
  // A separate map is needed: new ids are higher than the existing ones, so inserting into the map
  // being walked would never reach its end. With ids 1 and 2 and the next id 3, the connections
  // become 3 and 4.
  std::map<ConnectionId, Connection*> connections;
  for (auto& [id, connection] : connections_) {
    connection->Drop(nextConnection_);
    connections[nextConnection_++] = connection;
  }
  connections_ = std::move(connections);
}

InProcessService::~InProcessService() {
  for (auto& [id, connection] : connections_) connection->Detach();
}

std::unique_ptr<Transport> InProcessService::Connect() {
  auto connection = std::make_unique<Connection>(*this, nextConnection_++);
  connections_[connection->Id()] = connection.get();
  return connection;
}

void InProcessService::Disconnect(Connection& connection) {
  // Erased first, so anything the core sends to this id while disconnecting it is dropped by
  // Deliver instead of queued on an object being destroyed.
  connections_.erase(connection.Id());
  core_->Disconnect(connection.Id(), false);
}

void InProcessService::InjectFailures(Operation operation, int count, OnlineResult result) {
  // Replaces what was left of an earlier injection for the same operation.
  failures_[operation] = {count, result};
}

void InProcessService::Deliver(ConnectionId to, Envelope envelope) {
  if (auto it = connections_.find(to); it != connections_.end()) it->second->Queue(std::move(envelope), latency_);
}

void InProcessService::Handle(Connection& from, const Request& request) {
  auto failure = failures_.find(request.operation);
  OnlineResult refused = OnlineResult::Success;
  // Being unreachable comes first and does not use up an injected failure.
  if (!reachable_) {
    refused = OnlineResult::NoConnection;
  } else if (failure != failures_.end() && failure->second.first > 0) {
    --failure->second.first;
    refused = failure->second.second;
  }
  if (refused == OnlineResult::Success) {
    core_->Handle(from.Id(), request);
    return;
  }
  // A refusal never reaches the core but travels through Deliver, so it is subject to the same
  // latency and reordering as a real answer.
  Envelope envelope;
  envelope.response.id = request.id;
  envelope.response.result = refused;
  Deliver(from.Id(), std::move(envelope));
}

}  // namespace online

namespace online {

std::int64_t InProcessService::StatOf(const std::string& userId, const std::string& statName) {
  // Reads the store directly, so neither latency nor injected failures affect it.
  for (const StatValue& stat : RunNow(store_->Stats(userId)))
    if (stat.name == statName) return stat.value;
  return 0;
}

}  // namespace online
