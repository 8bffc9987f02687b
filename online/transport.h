#pragma once
// The channel between the online client and a service. Send never answers inside the call; Poll,
// which the client calls once a frame, hands over what has arrived since, in arrival order.
#include <vector>

#include "online/protocol/messages.h"

namespace online {

class Transport {
 public:
  virtual ~Transport() = default;
  virtual void Send(const Request& request) = 0;
  virtual void Poll(std::vector<Envelope>& arrived) = 0;
};

}  // namespace online
