#pragma once
// The lobby server's reading of what a connection sends: every message is outside input, checked
// for size, shape and the ranges of its fields before the service sees it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/result.h"
#include "online/protocol/messages.h"

namespace lobby {

inline constexpr std::size_t kMaxMessageBytes = 64 * 1024;

// A request as sent: a JSON object with "id" and "operation", only the fields of a request, each
// of its kind, enumerations within their values. The error says what is wrong.
engine::Result<online::Request> ParseRequest(std::string_view text);
// The number of the request, when the text has one, so that a refusal can answer its call.
std::uint64_t RequestIdOf(std::string_view text);

// The JSON of an answer that refuses the call.
std::string Refusal(std::uint64_t id, online::OnlineResult result);

// The JSON of the envelope notifying of the lobby whose JSON is given, with the cause's request id:
// the text engine::ToJson writes of that envelope, made without writing the lobby again.
std::string NotificationText(std::uint64_t causeId, std::string_view lobbyJson);

// The JSON of the envelope answering with the lobby whose JSON is given (the answer's own lobby
// left empty): the text engine::ToJson writes of that envelope with the lobby in the answer.
std::string AnswerText(const online::Envelope& answer, std::string_view lobbyJson);

}  // namespace lobby
