/*
 * Builds typed attributes and looks up members and attributes by key. The four factories share one
 * helper, so type matches the value field that is filled.
 */
#include "online/protocol/messages.h"

#include <utility>

namespace online {

std::string ResultName(OnlineResult result) { return engine::EnumToString(result); }

namespace {
// The value fields keep their defaults here, so attributes of the same key, type and value compare
// equal under the defaulted operator==.
Attribute Of(std::string key, AttributeType type) {
  Attribute a;
  a.key = std::move(key);
  a.type = type;
  return a;
}
}  // namespace

Attribute Attribute::Bool(std::string key, bool value) {
  Attribute a = Of(std::move(key), AttributeType::Boolean);
  a.asBool = value;
  return a;
}
Attribute Attribute::Int64(std::string key, std::int64_t value) {
  Attribute a = Of(std::move(key), AttributeType::Int64);
  a.asInt64 = value;
  return a;
}
Attribute Attribute::Double(std::string key, double value) {
  Attribute a = Of(std::move(key), AttributeType::Double);
  a.asDouble = value;
  return a;
}
Attribute Attribute::String(std::string key, std::string value) {
  Attribute a = Of(std::move(key), AttributeType::String);
  a.asString = std::move(value);
  return a;
}

// Returns the first match, or null without one; the pointer goes into the vector and lasts only
// until that is changed or destroyed.
const Attribute* LobbyMember::Find(std::string_view key) const {
  for (const auto& attribute : attributes)
    if (attribute.key == key) return &attribute;
  return nullptr;
}

const LobbyMember* Lobby::FindMember(std::string_view userId) const {
  for (const auto& member : members)
    if (member.userId == userId) return &member;
  return nullptr;
}

}  // namespace online
