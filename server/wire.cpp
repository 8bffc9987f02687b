#include "server/wire.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <iterator>
#include <limits>
#include <set>
#include <type_traits>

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

// The request, when its enumerations are within their values.
engine::Result<online::Request> Checked(online::Request request) {
  if (!InRange(request.operation, online::kLastOperation)) return engine::Error{"no such operation"};
  if (!InRange(request.permission, online::LobbyPermission::InviteOnly)) return engine::Error{"no such permission"};
  if (!InRange(request.attribute.type, online::AttributeType::String)) return engine::Error{"no such attribute type"};
  return request;
}

// A reader of the plain requests that games send: one JSON object of the request's members, each
// at most once, their texts printable ASCII without escapes, their numbers of their fields' kinds
// and ranges, the lists of names and an empty list of stats, and nothing after it. What it reads
// is what the general reading gives of the same text; anything else it leaves to that reading
// (which also refuses what is wrong, with its reason).
class PlainRequestReader {
 public:
  explicit PlainRequestReader(std::string_view text) : at_(text.data()), end_(text.data() + text.size()) {}

  bool Read(online::Request& request) {
    static constexpr std::string_view kFields[] = {
        "id",          "operation",   "sessionToken", "deviceId",         "credentialType", "token",
        "accountId",   "deviceModel", "displayName",  "continuanceToken", "bucketId",       "maxMembers",
        "permission",  "maxResults",  "lobbyId",      "attribute",        "stats",          "names",
        "leaderboard", "winnerId",    "rounds"};
    std::uint32_t seen = 0;
    constexpr std::uint32_t kIdAndOperation = 0b11;
    return Object(kFields, seen, [&](int field) { return ReadRequestField(field, request); }) && AtEnd() &&
           (seen & kIdAndOperation) == kIdAndOperation;
  }

 private:
  // An object of the members named, each at most once (`seen` has a bit for each read).
  template <std::size_t N, class ReadField>
  bool Object(const std::string_view (&fields)[N], std::uint32_t& seen, const ReadField& read) {
    if (!Eat('{')) return false;
    if (Eat('}')) return true;
    do {
      std::string_view key;
      if (!String(key) || !Eat(':')) return false;
      const auto* found = std::find(std::begin(fields), std::end(fields), key);
      if (found == std::end(fields)) return false;
      const auto field = static_cast<int>(found - std::begin(fields));
      if ((seen & (1u << field)) != 0) return false;
      seen |= 1u << field;
      if (!read(field)) return false;
    } while (Eat(','));
    return Eat('}');
  }

  bool ReadRequestField(int field, online::Request& r) {
    switch (field) {
      case 0:
        return Whole(r.id);
      case 1:
        return Whole(r.operation);
      case 2:
        return Text(r.sessionToken);
      case 3:
        return Text(r.deviceId);
      case 4:
        return Text(r.credentialType);
      case 5:
        return Text(r.token);
      case 6:
        return Text(r.accountId);
      case 7:
        return Text(r.deviceModel);
      case 8:
        return Text(r.displayName);
      case 9:
        return Text(r.continuanceToken);
      case 10:
        return Text(r.bucketId);
      case 11:
        return Whole(r.maxMembers);
      case 12:
        return Whole(r.permission);
      case 13:
        return Whole(r.maxResults);
      case 14:
        return Text(r.lobbyId);
      case 15:
        return ReadAttribute(r.attribute);
      case 16:
        return Eat('[') && Eat(']');  // stats: only none
      case 17:
        return Names(r.names);
      case 18:
        return Text(r.leaderboard);
      case 19:
        return Text(r.winnerId);
      case 20:
        return Whole(r.rounds);
      default:
        return false;
    }
  }

  bool ReadAttribute(online::Attribute& attribute) {
    static constexpr std::string_view kFields[] = {"key", "type", "asBool", "asInt64", "asDouble", "asString"};
    std::uint32_t seen = 0;
    return Object(kFields, seen, [&](int field) {
      switch (field) {
        case 0:
          return Text(attribute.key);
        case 1:
          return Whole(attribute.type);
        case 2:
          return Boolean(attribute.asBool);
        case 3:
          return Whole(attribute.asInt64);
        case 4:
          return Real(attribute.asDouble);
        default:
          return Text(attribute.asString);
      }
    });
  }

  bool Names(std::vector<std::string>& names) {
    if (!Eat('[')) return false;
    names.clear();
    if (Eat(']')) return true;
    do {
      std::string name;
      if (!Text(name)) return false;
      names.push_back(std::move(name));
    } while (Eat(','));
    return Eat(']');
  }

  void Space() {
    while (at_ < end_ && (*at_ == ' ' || *at_ == '\t' || *at_ == '\n' || *at_ == '\r')) ++at_;
  }
  bool Eat(char c) {
    Space();
    if (at_ == end_ || *at_ != c) return false;
    ++at_;
    return true;
  }
  bool AtEnd() {
    Space();
    return at_ == end_;
  }
  static bool Digit(char c) { return c >= '0' && c <= '9'; }

  // A text of printable ASCII without escapes.
  bool String(std::string_view& out) {
    if (!Eat('"')) return false;
    const char* start = at_;
    for (; at_ < end_; ++at_) {
      const auto c = static_cast<unsigned char>(*at_);
      if (c == '"') {
        out = std::string_view(start, static_cast<std::size_t>(at_ - start));
        ++at_;
        return true;
      }
      if (c < 0x20 || c >= 0x7F || c == '\\') return false;
    }
    return false;
  }
  bool Text(std::string& out) {
    std::string_view text;
    if (!String(text)) return false;
    out.assign(text);
    return true;
  }
  bool Boolean(bool& out) {
    Space();
    for (const bool value : {true, false}) {
      const std::string_view word = value ? "true" : "false";
      if (static_cast<std::size_t>(end_ - at_) >= word.size() && std::string_view(at_, word.size()) == word) {
        at_ += word.size();
        out = value;
        return true;
      }
    }
    return false;
  }
  // A JSON number's text; whether it has a fraction or an exponent.
  bool Number(std::string_view& out, bool& whole) {
    Space();
    const char* start = at_;
    if (at_ < end_ && *at_ == '-') ++at_;
    if (at_ == end_) return false;
    if (*at_ == '0') {
      ++at_;
    } else if (Digit(*at_)) {
      while (at_ < end_ && Digit(*at_)) ++at_;
    } else {
      return false;
    }
    whole = true;
    if (at_ < end_ && *at_ == '.') {
      ++at_;
      if (at_ == end_ || !Digit(*at_)) return false;
      while (at_ < end_ && Digit(*at_)) ++at_;
      whole = false;
    }
    if (at_ < end_ && (*at_ == 'e' || *at_ == 'E')) {
      ++at_;
      if (at_ < end_ && (*at_ == '+' || *at_ == '-')) ++at_;
      if (at_ == end_ || !Digit(*at_)) return false;
      while (at_ < end_ && Digit(*at_)) ++at_;
      whole = false;
    }
    out = std::string_view(start, static_cast<std::size_t>(at_ - start));
    return true;
  }
  // An integer written as one, within the field's range (enumerations: of their integer type).
  template <class T>
  bool Whole(T& out) {
    std::string_view text;
    bool whole = false;
    if (!Number(text, whole) || !whole) return false;
    if constexpr (std::is_enum_v<T>) {
      std::underlying_type_t<T> raw{};
      if (!Whole(text, raw)) return false;
      out = static_cast<T>(raw);
      return true;
    } else {
      return Whole(text, out);
    }
  }
  template <class T>
  static bool Whole(std::string_view text, T& out) {
    if (std::is_unsigned_v<T> && text.front() == '-') return false;
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
  }
  bool Real(double& out) {
    std::string_view text;
    bool whole = false;
    if (!Number(text, whole)) return false;
    // A whole number is read as an integer and then made a double, as the general reading does
    // (so "-0" is 0).
    if (whole) {
      std::int64_t signedValue = 0;
      std::uint64_t unsignedValue = 0;
      if (text.front() == '-' ? !Whole(text, signedValue) : !Whole(text, unsignedValue)) return false;
      out = text.front() == '-' ? static_cast<double>(signedValue) : static_cast<double>(unsignedValue);
      return true;
    }
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
  }

  const char* at_;
  const char* end_;
};

}  // namespace

engine::Result<online::Request> ParseRequest(std::string_view text) {
  if (text.size() > kMaxMessageBytes) return engine::Error{"the message is larger than 64 KiB"};
  online::Request plain;
  if (PlainRequestReader(text).Read(plain)) return Checked(std::move(plain));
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
  return Checked(std::move(request));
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
