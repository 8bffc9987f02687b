#include "engine/object.h"

#include <cxxabi.h>

#include <cctype>
#include <cstdlib>
#include <string>

#include "engine/world.h"

namespace engine {

namespace detail {

int NextInstanceId() { return World::Current().NextInstanceId(); }

std::string ShortTypeName(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string full = status == 0 && demangled ? demangled : type.name();
  std::free(demangled);
  // Drop namespaces ("wx::Foo<wx::Bar>" -> "Foo<Bar>").
  std::string out;
  std::string word;
  for (size_t i = 0; i < full.size(); ++i) {
    char c = full[i];
    if (c == ':' && i + 1 < full.size() && full[i + 1] == ':') {
      word.clear();
      ++i;
      continue;
    }
    if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
      word += c;
    } else {
      out += word;
      word.clear();
      out += c;
    }
  }
  out += word;
  return out;
}

}  // namespace detail

Object::Object(std::string name)
    : name_(std::move(name)), record_(std::make_shared<detail::ObjectRecord>()) {
  record_->instanceId = detail::NextInstanceId();
  record_->object = this;
}

Object::~Object() {
  record_->alive = false;
  record_->object = nullptr;
}

void Object::RegisterMessage(std::string name, MessageHandler handler) {
  if (!messages_) messages_ = std::make_unique<std::vector<std::pair<std::string, MessageHandler>>>();
  messages_->emplace_back(std::move(name), std::move(handler));
}

bool Object::HasMessage(std::string_view name) const {
  if (!messages_) return false;
  for (const auto& [n, h] : *messages_)
    if (n == name) return true;
  return false;
}

bool Object::ReceiveMessage(std::string_view name, const std::any& arg) {
  if (!messages_) return false;
  // Copy first: a handler may register more messages.
  std::vector<MessageHandler> handlers;
  for (const auto& [n, h] : *messages_)
    if (n == name) handlers.push_back(h);
  auto record = record_;
  for (auto& h : handlers) {
    if (!record->alive) break;
    h(arg);
  }
  return !handlers.empty();
}

}  // namespace engine
