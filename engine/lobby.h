#pragma once
// The online lobby as the rest of the game sees it, a stand-in until the online service comes: the
// lobby the player is in, if any, with the bucket it was found in ("random" for a random match,
// else the invite code). There is no lobby manager until the online service makes one.
#include <optional>
#include <string>

namespace engine {

struct Lobby {
  std::string id;
  std::string bucketId;
};

class LobbyManager {
 public:
  // The current world's manager; none until created.
  static LobbyManager* Instance();
  static LobbyManager& Create();
  static void Destroy();

  std::optional<Lobby> currentLobby;
};

}  // namespace engine
