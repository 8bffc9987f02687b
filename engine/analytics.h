#pragma once
// The analytics service of the platform, as a stand-in: custom events with text parameters are
// recorded into a queue and sent when flushed. It collects nothing until data collection is
// started, which the game does only once the player has consented: an event recorded before that
// is dropped, not kept for later. Nothing leaves the machine; what would have been sent is kept,
// in order, for the game's tests to read. One service per world.
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct AnalyticsEvent {
  std::string name;
  // (name, value), in the order given.
  std::vector<std::pair<std::string, std::string>> parameters;

  friend bool operator==(const AnalyticsEvent&, const AnalyticsEvent&) = default;
};

class Analytics {
 public:
  // The current world's service.
  static Analytics& Current();

  bool DataCollectionStarted() const { return collecting_; }
  void StartDataCollection() { collecting_ = true; }
  // Collection stops once the player withdraws consent: what is queued and not yet sent is
  // dropped with it, and later events are dropped until collection starts again.
  void StopDataCollection() {
    collecting_ = false;
    queued_.clear();
  }
  // Queued for the next flush; dropped while data collection has not started.
  void RecordEvent(AnalyticsEvent event);
  // Sends what is queued.
  void Flush();

  const std::vector<AnalyticsEvent>& Queued() const { return queued_; }
  const std::vector<AnalyticsEvent>& Sent() const { return sent_; }

 private:
  bool collecting_ = false;
  std::vector<AnalyticsEvent> queued_;
  std::vector<AnalyticsEvent> sent_;
};

}  // namespace engine
