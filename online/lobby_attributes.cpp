/*
 * Reads what lobby members have published about themselves, turns lobbies into log text, and
 * writes the local member's attributes with retries. The readers accept null and check an
 * attribute's type before using its value. A setter component carries one attribute: Start sends
 * it, the completion either removes the component or starts a pause, and the pause leads back to
 * SetMemberAttribute. Its removed_ flag ends that loop, whichever step notices it first.
 */
#include "online/lobby_attributes.h"

#include "engine/format.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/world.h"
#include "online/online_client.h"

namespace online {

// A null lobby counts as a random match, so callers need no check of their own. The text compared
// is the same as RandomLobbyBucketId of EosJoinLobby; the two must change together.
RemoteMatchType EosLobbyAttributeUtilities::GetMatchTypeFromLobby(const Lobby* lobby) {
  return lobby && lobby->bucketId != "random" ? RemoteMatchType::CustomizedMatch : RemoteMatchType::RandomMatch;
}

// A missing attribute or one of another type means not the host, so a member that has not
// published it yet reads as false.
bool EosLobbyAttributeUtilities::GetMemberIsGameHost(const LobbyMember* member) {
  if (!member) return false;
  const Attribute* host = member->Find(EosLobbyAttributeKeys::IsHost);
  return host && host->type == AttributeType::Boolean && host->asBool;
}

int EosLobbyAttributeUtilities::ReadOtherMemberSkinId(const Lobby* lobby, const std::string& localUserId) {
  int skin = kNoSkin;
  if (!lobby) return skin;
  for (const auto& member : lobby->members) {
    if (member.userId == localUserId) continue;
    // A member without an Int64 skin leaves the value found so far, so kNoSkin comes back when no
    // other member has one. The casts keep the low 32 bits of the stored number: 4294967295 is
    // read as -1.
    if (const Attribute* value = member.Find(EosLobbyAttributeKeys::SkinId);
        value && value->type == AttributeType::Int64)
      skin = static_cast<int>(static_cast<std::int32_t>(static_cast<std::uint32_t>(value->asInt64)));
  }
  return skin;
}

namespace {
// Reads the one field that matches the attribute's type; a type outside the four gives an empty
// text.
std::string ValueText(const Attribute& attribute) {
  switch (attribute.type) {
    case AttributeType::Boolean:
      return engine::Format("{0}", attribute.asBool);
    case AttributeType::Int64:
      return std::to_string(attribute.asInt64);
    case AttributeType::Double:
      return engine::Format("{0}", attribute.asDouble);
    case AttributeType::String:
      return attribute.asString;
  }
  return {};
}
}  // namespace

std::string EosUtilities::AttributesToString(const std::vector<Attribute>& attributes) {
  std::string text = "[";
  for (std::size_t i = 0; i < attributes.size(); ++i) {
    if (i) text += ", ";
    text += attributes[i].key + "=" + ValueText(attributes[i]);
  }
  return text + "]";
}

std::string EosUtilities::LobbyToString(const Lobby* lobby, const std::string& localUserId) {
  if (!lobby || !lobby->IsValid()) return "Null or Invalid";
  std::string members;
  for (std::size_t i = 0; i < lobby->members.size(); ++i) {
    if (i) members += ", ";
    members += engine::Format("Member.{0} attributes: ", i) + AttributesToString(lobby->members[i].attributes);
  }
  // The lobby's own attributes are written as a fixed empty list; the attributes shown are those
  // of the members.
  return engine::Format(
      "ID = {0}, BucketId = {1}, MeIsOwner = {2}, Slots: {3}/{4}, Permission: {5}, "
      "LobbyAttributes = {6}, {7}",
      lobby->id, lobby->bucketId, lobby->ownerId == localUserId, lobby->members.size(), lobby->maxMembers,
      engine::EnumToString(lobby->permission), std::string("[]"), members);
}

EosLobbyMemberAttributeSafeSetter* EosLobbyMemberAttributeSafeSetter::AddComponentTo(engine::GameObject* object,
                                                                                     OnlineClient* lobbyManager,
                                                                                     const Attribute& attribute) {
  if (!object) return nullptr;
  auto* setter = object->AddComponent<EosLobbyMemberAttributeSafeSetter>();
  // Start reads both fields, so they have to be set before it runs.
  setter->lobbyManager = lobbyManager;
  setter->memberAttribute = attribute;
  return setter;
}

EosLobbyMemberAttributeSafeSetter* EosLobbyMemberAttributeSafeSetter::Replace(engine::GameObject* object,
                                                                              OnlineClient* lobbyManager,
                                                                              const Attribute& attribute) {
  if (!object) return nullptr;
  // Two live setters of one key could retry against each other and leave the older value as the
  // last one written. Setters of other keys keep running.
  for (auto* older : object->GetComponents<EosLobbyMemberAttributeSafeSetter>())
    if (!older->removed_ && older->memberAttribute && older->memberAttribute->key == attribute.key) older->Remove();
  return AddComponentTo(object, lobbyManager, attribute);
}

void EosLobbyMemberAttributeSafeSetter::Start() { SetMemberAttribute(); }

// The flag is set first, so a request still on its way finds it in the completion and does not
// start another retry; a pause already running is stopped here.
void EosLobbyMemberAttributeSafeSetter::Remove() {
  removed_ = true;
  StopAllRoutines();
  engine::Destroy(this);
}

void EosLobbyMemberAttributeSafeSetter::SetMemberAttribute() {
  if (removed_) return;
  if (!lobbyManager || !memberAttribute) {
    engine::Log::Warning("lobbyManager or memberAttribute is null! Cannot SetMemberAttribute", this);
    Remove();
    return;
  }
  // The lobby is looked up again at each attempt, so a retry writes to the lobby the user is in by
  // then, and the retries end once there is none.
  const Lobby* lobby = lobbyManager->CurrentLobby();
  if (!lobby || !lobby->IsValid()) {
    engine::Log::Warning("Not in a valid lobby. Stop SetMemberAttribute: key = " + memberAttribute->key, this);
    Remove();
    return;
  }
  engine::Log::Info("SetMemberAttribute: key = " + memberAttribute->key, this);
  lobbyManager->SetMemberAttribute(
      lobby->id, *memberAttribute, [this](const Response& response) { OnSetMemberAttributeCompleted(response.result); },
      this);
}

namespace {
engine::Routine RetryAfter(EosLobbyMemberAttributeSafeSetter* setter, float seconds) {
  co_await engine::WaitForSecondsRealtime(seconds);
  setter->SetMemberAttribute();
}
}  // namespace

void EosLobbyMemberAttributeSafeSetter::OnSetMemberAttributeCompleted(OnlineResult result) {
  if (removed_ || !memberAttribute) return;
  if (result == OnlineResult::Success) {
    engine::Log::Info("SetMemberAttribute success: key = " + memberAttribute->key, this);
    Remove();
    return;
  }
  // The number of attempts has no limit: after each failure the next one follows when
  // retryInterval seconds have passed.
  engine::Log::WarningFormat(this, "{0} failed: result = {1}. Retry {2}", "SetMemberAttribute", ResultName(result),
                             "SetMemberAttribute");
  StartRoutine(RetryAfter(this, retryInterval));
}

}  // namespace online
