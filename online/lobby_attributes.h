#pragma once
// What the two peers of an online match write on their own lobby members, and how it is read:
// the keys, the readers, and the setter that writes an attribute until the service accepts it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "online/protocol/messages.h"

namespace engine {
class GameObject;
}

namespace online {

class OnlineClient;

enum class RemoteMatchType { RandomMatch = 0, CustomizedMatch = 1 };
ENGINE_NAMESPACE_ENUM_NAMES(RemoteMatchType, "RemoteMatchType", RandomMatch, CustomizedMatch)

struct EosLobbyAttributeKeys {
  static constexpr const char* IsHost = "HOST";
  static constexpr const char* SkinId = "SKIN";
  static constexpr const char* HistoryWins = "H_WIN";
  static constexpr const char* BigScore = "SCORE_B";
  static constexpr const char* DisplayName = "DISPLAYNAME";
  static constexpr const char* MatchSaveData = "MATCH";
  static constexpr const char* OperationSaveData = "OP";
};

// The skin value that means no skin.
inline constexpr int kNoSkin = 255;

struct EosLobbyAttributeUtilities {
  static RemoteMatchType GetMatchTypeFromLobby(const Lobby* lobby);
  static bool GetMemberIsGameHost(const LobbyMember* member);
  // The "SKIN" of the last member that is not the local user; 255 without one.
  static int ReadOtherMemberSkinId(const Lobby* lobby, const std::string& localUserId);
};

// The lobby and its attributes as every lobby log line shows them.
struct EosUtilities {
  // "ID = ..., BucketId = ..., MeIsOwner = ..., Slots: n/m, ...", or "Null or Invalid".
  static std::string LobbyToString(const Lobby* lobby, const std::string& localUserId);
  // "[key=value, ...]".
  static std::string AttributesToString(const std::vector<Attribute>& attributes);
};

// Writes one member attribute of the local user until the service accepts it, one request at a
// time with a pause between attempts; it removes itself on success, outside a valid lobby, or when
// a newer write of the same key replaces it.
class EosLobbyMemberAttributeSafeSetter : public engine::Behaviour {
 public:
  OnlineClient* lobbyManager = nullptr;
  std::optional<Attribute> memberAttribute;
  // Real seconds between a failure and the next attempt.
  float retryInterval = 0.5f;

  static EosLobbyMemberAttributeSafeSetter* AddComponentTo(engine::GameObject* object, OnlineClient* lobbyManager,
                                                           const Attribute& attribute);
  // Drops the object's setter of the same key, if any, then adds one for the attribute.
  static EosLobbyMemberAttributeSafeSetter* Replace(engine::GameObject* object, OnlineClient* lobbyManager,
                                                    const Attribute& attribute);

  void Start() override;
  void SetMemberAttribute();
  void OnSetMemberAttributeCompleted(OnlineResult result);

 private:
  void Remove();
  bool removed_ = false;
};

}  // namespace online
