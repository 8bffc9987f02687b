/*
 * Queues events while collection is on and moves them, in order, to the sent list on a flush.
 */
#include "engine/analytics.h"

#include <iterator>

#include "engine/world.h"

namespace engine {

namespace {
const PerWorld<Analytics> service;
}  // namespace

Analytics& Analytics::Current() { return *service; }

void Analytics::RecordEvent(AnalyticsEvent event) {
  if (collecting_) queued_.push_back(std::move(event));
}

void Analytics::Flush() {
  sent_.insert(sent_.end(), std::make_move_iterator(queued_.begin()), std::make_move_iterator(queued_.end()));
  // Moving leaves emptied events behind, which must not be sent again.
  queued_.clear();
}

}  // namespace engine
