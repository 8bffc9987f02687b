#pragma once
// JSON for plain records: a record declares its serialized fields once (ENGINE_JSON_FIELDS) and is
// written compactly with its keys in declaration order, or read back filling only the members
// present in the text. Nothing here throws: bad text and members of the wrong kind are error
// results.
//
//   struct Score { int points = 0; std::string owner; };
//   ENGINE_JSON_FIELDS(Score, points, owner);   // in the struct's namespace, after the struct
//
// Supported field types: bool, integers, enums (as their integer value), float, double,
// std::string, std::vector of a supported type, and other records. A record may have the hooks
// `void OnBeforeSerialize()` (called on a copy before writing) and `void OnAfterDeserialize()`
// (called after its members are read).
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/result.h"

namespace engine {

using Json = nlohmann::ordered_json;

// Parses a whole JSON text. Bad text, nesting deeper than kMaxJsonDepth or a text longer than
// kMaxJsonTextBytes is an error.
Result<Json> ParseJson(std::string_view text);
// Compact text without spaces; invalid UTF-8 in strings is replaced rather than thrown.
std::string Dump(const Json& json);

// Deep enough for any record of the game, shallow enough that hostile text cannot exhaust the
// stack of the recursive parts of the library.
inline constexpr int kMaxJsonDepth = 256;
// The parsed tree takes about 30 times the size of its text, so a longer text is refused rather
// than parsed; no save, preferences file or record of the game comes near it.
inline constexpr std::size_t kMaxJsonTextBytes = std::size_t{64} << 20;

namespace json_detail {

// Why a read failed and where: path is like ".creatures[1].hp" (empty at the top).
struct ReadError {
  std::string path;
  std::string reason;
};
using ReadOutcome = std::optional<ReadError>;  // empty on success

// A float as the double whose shortest text is the float's shortest text (0.1f -> 0.1), so the
// written number reads back to the same float.
double ShortestDouble(float value);
ReadOutcome ReadFloat(const Json& json, float& out);
ReadOutcome ReadDouble(const Json& json, double& out);
// Integers from any JSON number that holds a whole value in range.
ReadOutcome ReadSigned(const Json& json, std::int64_t min, std::int64_t max, std::int64_t& out);
ReadOutcome ReadUnsigned(const Json& json, std::uint64_t max, std::uint64_t& out);
ReadOutcome WrongKind(const char* expected, const Json& json);
// For stores that must keep every float: JSON has no NaN or infinities, so those are written as
// the texts "NaN", "Infinity" and "-Infinity" and read back from them.
Json WriteFloatOrSpecial(float value);
ReadOutcome ReadFloatOrSpecial(const Json& json, float& out);
std::string Describe(const ReadError& error);

struct AnyFieldVisitor {
  template <class F>
  void operator()(std::string_view, F&) const {}
};

template <class T>
concept Record = std::is_class_v<T> && requires(T& t) { EngineJsonFields(t, AnyFieldVisitor{}); };

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
inline constexpr bool kAlwaysFalse = false;

template <class T>
Json WriteValue(const T& value);
template <class T>
ReadOutcome ReadValue(const Json& json, T& out);

template <Record T>
Json WriteFields(const T& record) {
  Json object = Json::object();
  EngineJsonFields(
      record, [&object](std::string_view name, const auto& field) { object[std::string(name)] = WriteValue(field); });
  return object;
}

template <class T>
Json WriteValue(const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    return Json(value);
  } else if constexpr (std::is_enum_v<T>) {
    return Json(static_cast<std::underlying_type_t<T>>(value));
  } else if constexpr (std::is_integral_v<T>) {
    return Json(value);
  } else if constexpr (std::is_same_v<T, float>) {
    return Json(ShortestDouble(value));
  } else if constexpr (std::is_same_v<T, double>) {
    return Json(value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    return Json(value);
  } else if constexpr (IsOptional<T>::value) {
    return value ? WriteValue(*value) : Json(nullptr);  // none is null
  } else if constexpr (IsVector<T>::value) {
    Json array = Json::array();
    for (const auto& element : value) array.push_back(WriteValue(element));
    return array;
  } else if constexpr (Record<T>) {
    if constexpr (requires(T& t) { t.OnBeforeSerialize(); }) {
      T copy = value;
      copy.OnBeforeSerialize();
      return WriteFields(copy);
    } else {
      return WriteFields(value);
    }
  } else {
    static_assert(kAlwaysFalse<T>, "type is not supported by engine JSON (declare ENGINE_JSON_FIELDS)");
  }
}

// Reads the members present in an object into the record; absent members keep their values.
template <Record T>
ReadOutcome ReadFields(const Json& json, T& record) {
  if (!json.is_object()) return WrongKind("an object", json);
  ReadOutcome failure;
  EngineJsonFields(record, [&](std::string_view name, auto& field) {
    if (failure) return;
    auto it = json.find(name);
    if (it == json.end()) return;
    failure = ReadValue(*it, field);
    if (failure) failure->path.insert(0, std::string(".").append(name));
  });
  if (failure) return failure;
  if constexpr (requires(T& t) { t.OnAfterDeserialize(); }) record.OnAfterDeserialize();
  return std::nullopt;
}

template <class T>
ReadOutcome ReadValue(const Json& json, T& out) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!json.is_boolean()) return WrongKind("a boolean", json);
    out = json.get<bool>();
    return std::nullopt;
  } else if constexpr (std::is_enum_v<T>) {
    std::underlying_type_t<T> raw{};
    if (auto failure = ReadValue(json, raw)) return failure;
    out = static_cast<T>(raw);
    return std::nullopt;
  } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
    std::int64_t raw = 0;
    auto failure = ReadSigned(json, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), raw);
    if (!failure) out = static_cast<T>(raw);  // in range: checked above
    return failure;
  } else if constexpr (std::is_integral_v<T>) {
    std::uint64_t raw = 0;
    auto failure = ReadUnsigned(json, std::numeric_limits<T>::max(), raw);
    if (!failure) out = static_cast<T>(raw);
    return failure;
  } else if constexpr (std::is_same_v<T, float>) {
    return ReadFloat(json, out);
  } else if constexpr (std::is_same_v<T, double>) {
    return ReadDouble(json, out);
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!json.is_string()) return WrongKind("a string", json);
    out = json.get_ref<const std::string&>();
    return std::nullopt;
  } else if constexpr (IsOptional<T>::value) {
    if (json.is_null()) {
      out.reset();
      return std::nullopt;
    }
    typename T::value_type value{};
    if (auto failure = ReadValue(json, value)) return failure;
    out = std::move(value);
    return std::nullopt;
  } else if constexpr (IsVector<T>::value) {
    // A list is replaced whole: each element is a new default value filled from the text.
    if (!json.is_array()) return WrongKind("an array", json);
    T result;
    result.reserve(json.size());
    for (std::size_t i = 0; i < json.size(); ++i) {
      typename T::value_type element{};
      if (auto failure = ReadValue(json[i], element)) {
        failure->path = "[" + std::to_string(i) + "]" + failure->path;
        return failure;
      }
      result.push_back(std::move(element));
    }
    out = std::move(result);
    return std::nullopt;
  } else if constexpr (Record<T>) {
    return ReadFields(json, out);
  } else {
    static_assert(kAlwaysFalse<T>, "type is not supported by engine JSON (declare ENGINE_JSON_FIELDS)");
  }
}

// The text Dump(WriteValue(value)) gives, written straight to `out` without building the tree.
void AppendString(std::string& out, std::string_view text);
void AppendDouble(std::string& out, double value);

template <class T>
void AppendValue(std::string& out, const T& value);

template <Record T>
void AppendFields(std::string& out, const T& record) {
  out += '{';
  bool first = true;
  EngineJsonFields(record, [&out, &first](std::string_view name, const auto& field) {
    if (!first) out += ',';
    first = false;
    out += '"';
    out += name;
    out += "\":";
    AppendValue(out, field);
  });
  out += '}';
}

template <class T>
void AppendValue(std::string& out, const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    out += value ? "true" : "false";
  } else if constexpr (std::is_enum_v<T>) {
    AppendValue(out, static_cast<std::underlying_type_t<T>>(value));
  } else if constexpr (std::is_integral_v<T>) {
    char buffer[24];
    auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, written.ptr);
  } else if constexpr (std::is_same_v<T, float>) {
    AppendDouble(out, ShortestDouble(value));
  } else if constexpr (std::is_same_v<T, double>) {
    AppendDouble(out, value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    AppendString(out, value);
  } else if constexpr (IsOptional<T>::value) {
    if (value)
      AppendValue(out, *value);
    else
      out += "null";
  } else if constexpr (IsVector<T>::value) {
    out += '[';
    bool first = true;
    for (const auto& element : value) {
      if (!first) out += ',';
      first = false;
      AppendValue(out, static_cast<const typename T::value_type&>(element));
    }
    out += ']';
  } else if constexpr (Record<T>) {
    if constexpr (requires(T& t) { t.OnBeforeSerialize(); }) {
      T copy = value;
      copy.OnBeforeSerialize();
      AppendFields(out, copy);
    } else {
      AppendFields(out, value);
    }
  } else {
    static_assert(kAlwaysFalse<T>, "type is not supported by engine JSON (declare ENGINE_JSON_FIELDS)");
  }
}

}  // namespace json_detail

// The record's compact text, written straight from the record (the same text as dumping the JSON
// tree WriteValue builds).
template <json_detail::Record T>
std::string ToJson(const T& record) {
  std::string out;
  json_detail::AppendValue(out, record);
  return out;
}

// Fills the members present in the text and leaves the others as they are. On error the record
// is left exactly as it was.
template <json_detail::Record T>
Status FromJsonOverwrite(std::string_view text, T& record) {
  auto parsed = ParseJson(text);
  if (!parsed) return Error{parsed.error()};
  T updated = record;
  if (auto failure = json_detail::ReadValue(*parsed, updated)) {
    return Error{json_detail::Describe(*failure)};
  }
  record = std::move(updated);
  return {};
}

// A default record filled from the text.
template <json_detail::Record T>
Result<T> FromJson(std::string_view text) {
  T record{};
  if (auto status = FromJsonOverwrite(text, record); !status) return Error{status.error()};
  return record;
}

}  // namespace engine

// Applies macro to each argument (up to 256 of them) by re-scanning a deferred call.
#define ENGINE_JSON_PARENS ()
#define ENGINE_JSON_EXPAND(...) \
  ENGINE_JSON_EXPAND3(ENGINE_JSON_EXPAND3(ENGINE_JSON_EXPAND3(ENGINE_JSON_EXPAND3(__VA_ARGS__))))
#define ENGINE_JSON_EXPAND3(...) \
  ENGINE_JSON_EXPAND2(ENGINE_JSON_EXPAND2(ENGINE_JSON_EXPAND2(ENGINE_JSON_EXPAND2(__VA_ARGS__))))
#define ENGINE_JSON_EXPAND2(...) \
  ENGINE_JSON_EXPAND1(ENGINE_JSON_EXPAND1(ENGINE_JSON_EXPAND1(ENGINE_JSON_EXPAND1(__VA_ARGS__))))
#define ENGINE_JSON_EXPAND1(...) __VA_ARGS__
#define ENGINE_JSON_FOR_EACH(macro, ...) __VA_OPT__(ENGINE_JSON_EXPAND(ENGINE_JSON_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define ENGINE_JSON_FOR_EACH_STEP(macro, first, ...) \
  macro(first) __VA_OPT__(ENGINE_JSON_FOR_EACH_AGAIN ENGINE_JSON_PARENS(macro, __VA_ARGS__))
#define ENGINE_JSON_FOR_EACH_AGAIN() ENGINE_JSON_FOR_EACH_STEP
#define ENGINE_JSON_VISIT_FIELD(field) visit(#field, self.field);

// Declares the serialized fields of Type, in order. Use it in Type's namespace, after Type; the
// generated function is found by argument-dependent lookup.
#define ENGINE_JSON_FIELDS(Type, ...)                          \
  template <class Self, class Visitor>                         \
    requires std::is_same_v<std::remove_const_t<Self>, Type>   \
  void EngineJsonFields(Self& self, Visitor&& visit) {         \
    ENGINE_JSON_FOR_EACH(ENGINE_JSON_VISIT_FIELD, __VA_ARGS__) \
  }                                                            \
  static_assert(true, "")
