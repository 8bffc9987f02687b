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
  // Whether the connection to the service was lost since the last call (once per loss): the
  // service forgot this connection's sign-in with it.
  virtual bool TakeConnectionLost() { return false; }
};

}  // namespace online
