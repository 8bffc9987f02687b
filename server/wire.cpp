#include "server/wire.h"

#include <set>

#include "engine/json.h"

namespace lobby {
namespace {

using engine::Json;

// Whether every member of the object is one the record writes (and so reads).
template <class T>
bool OnlyFieldsOf(const Json& json) {
  static const std::set<std::string, std::less<>> fields = [] {
    std::set<std::string, std::less<>> names;
    const Json written = engine::json_detail::WriteValue(T{});
    for (const auto& [key, value] : written.items()) names.insert(key);
    return names;
  }();
  if (!json.is_object()) return true;  // the wrong kind is the record reader's to report
  for (const auto& [key, value] : json.items())
    if (!fields.contains(key)) return false;
  return true;
}

template <class E>
bool InRange(E value, E last) {
  auto raw = static_cast<std::underlying_type_t<E>>(value);
  return raw >= 0 && raw <= static_cast<std::underlying_type_t<E>>(last);
}

}  // namespace

engine::Result<online::Request> ParseRequest(std::string_view text) {
  if (text.size() > kMaxMessageBytes) return engine::Error{"the message is larger than 64 KiB"};
  auto parsed = engine::ParseJson(text);
  if (!parsed) return engine::Error{"not JSON: " + parsed.error()};
  const Json& json = *parsed;
  if (!json.is_object()) return engine::Error{"not a JSON object"};
  if (!json.contains("id") || !json.contains("operation")) return engine::Error{"no id or operation"};
  if (!OnlyFieldsOf<online::Request>(json)) return engine::Error{"a member no request has"};
  if (json.contains("attribute") && !OnlyFieldsOf<online::Attribute>(json["attribute"]))
    return engine::Error{"a member no attribute has"};
  if (json.contains("stats") && json["stats"].is_array())
    for (const auto& stat : json["stats"])
      if (!OnlyFieldsOf<online::StatValue>(stat)) return engine::Error{"a member no stat has"};
  online::Request request;
  if (auto failure = engine::json_detail::ReadValue(json, request))
    return engine::Error{engine::json_detail::Describe(*failure)};
  if (!InRange(request.operation, online::kLastOperation)) return engine::Error{"no such operation"};
  if (!InRange(request.permission, online::LobbyPermission::InviteOnly)) return engine::Error{"no such permission"};
  if (!InRange(request.attribute.type, online::AttributeType::String)) return engine::Error{"no such attribute type"};
  return request;
}

std::uint64_t RequestIdOf(std::string_view text) {
  if (text.size() > kMaxMessageBytes) return 0;
  auto parsed = engine::ParseJson(text);
  if (!parsed || !parsed->is_object() || !parsed->contains("id")) return 0;
  std::uint64_t id = 0;
  if (engine::json_detail::ReadValue((*parsed)["id"], id)) return 0;
  return id;
}

std::string Refusal(std::uint64_t id, online::OnlineResult result) {
  online::Envelope envelope;
  envelope.response.id = id;
  envelope.response.result = result;
  return engine::ToJson(envelope);
}

std::string NotificationText(std::uint64_t causeId, std::string_view lobbyJson) {
  // Everything before the cause's number is the same in every notification.
  static const std::string head = [] {
    online::Envelope envelope;
    envelope.isNotification = true;
    std::string text = engine::ToJson(envelope);
    return text.substr(0, text.find("\"causeId\":") + 10);
  }();
  std::string text;
  text.reserve(head.size() + lobbyJson.size() + 32);
  text += head;
  text += std::to_string(causeId);
  text += ",\"lobby\":";
  text += lobbyJson;
  text += "}}";
  return text;
}

std::string AnswerText(const online::Envelope& answer, std::string_view lobbyJson) {
  // The answer's fields before its lobby are numbers and texts, and a text's quotes are escaped:
  // the first empty lobby in the envelope's text is the answer's.
  static const std::string empty = "\"lobby\":" + engine::ToJson(online::Lobby{});
  std::string text = engine::ToJson(answer);
  const std::size_t at = text.find(empty);
  if (at == std::string::npos) return text;  // not an answer without its lobby: written as it is
  const std::size_t start = at + 8;  // past "lobby":
  text.replace(start, empty.size() - 8, lobbyJson);
  return text;
}

}  // namespace lobby
