/*
 * Answers a download with failure through the world's main thread queue, unless the request is
 * dropped or cancelled first.
 */
#include "engine/leaderboards.h"

#include <utility>

#include "engine/world.h"

namespace engine {

std::shared_ptr<Leaderboards::Request> Leaderboards::Download(World& world, const std::string&, int, int,
                                                              Completion completion) {
  auto request = std::make_shared<Request>();
  std::weak_ptr<bool> cancelled = request->cancelled_;
  world.mainThread().Post([cancelled, completion = std::move(completion)] {
    // The lock fails once no request holds the flag any more.
    const std::shared_ptr<bool> flag = cancelled.lock();
    if (!flag || *flag || !completion) return;
    completion(false, {});
  });
  return request;
}

}  // namespace engine
