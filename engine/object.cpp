#include "engine/object.h"

#include <cxxabi.h>

#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/world.h"

namespace engine {

namespace detail {

std::string ShortTypeName(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string full = status == 0 && demangled ? demangled : type.name();
  std::free(demangled);
  // Drop every qualifier: namespaces, enclosing classes and functions of local classes
  // ("wx::Foo<wx::Bar>" -> "Foo<Bar>", "ns::(anonymous namespace)::Test::Body()::Local" -> "Local").
  std::string out;
  std::vector<size_t> segmentStart{0};  // one per open template bracket
  int parens = 0;
  for (size_t i = 0; i < full.size(); ++i) {
    char c = full[i];
    if (c == '(') ++parens;
    if (c == ')') --parens;
    if (parens == 0 && c == ':' && i + 1 < full.size() && full[i + 1] == ':') {
      out.erase(segmentStart.back());
      ++i;
      continue;
    }
    out += c;
    if (parens != 0) continue;
    if (c == '<') segmentStart.push_back(out.size());
    if (c == '>' && segmentStart.size() > 1) segmentStart.pop_back();
    if (c == ',') segmentStart.back() = out.size();
    if (c == ' ' && !out.empty() && out.size() >= 2 && out[out.size() - 2] == ',') segmentStart.back() = out.size();
  }
  return out;
}

namespace {
thread_local CloneScope* tCloneScope = nullptr;
}

CloneScope::CloneScope() : previous_(tCloneScope) { tCloneScope = this; }
CloneScope::~CloneScope() { tCloneScope = previous_; }
CloneScope* CloneScope::Active() { return tCloneScope; }

void CloneScope::Map(const Object& original, Object& copy) { map_.emplace_back(original.record().get(), &copy); }

void CloneScope::Track(void** pointerSlot, std::shared_ptr<ObjectRecord>* recordSlot) {
  fixups_.push_back({pointerSlot, recordSlot});
}

void CloneScope::Apply() {
  // Stop tracking while patching (assigning shared_ptrs copies nothing that tracks, but be safe).
  tCloneScope = previous_;
  for (const auto& f : fixups_) {
    const ObjectRecord* original = f.recordSlot->get();
    if (!original || !original->object) continue;
    for (const auto& [rec, copy] : map_) {
      if (rec != original) continue;
      // The Ref points at some base of the original; the same base of the copy lies at the same
      // offset from the copy's Object base.
      auto offset = reinterpret_cast<char*>(*f.pointerSlot) - reinterpret_cast<char*>(original->object);
      *f.pointerSlot = reinterpret_cast<char*>(copy) + offset;
      *f.recordSlot = copy->record();
      break;
    }
  }
  fixups_.clear();
  tCloneScope = this;
}

}  // namespace detail

namespace {
// A new object's record: it belongs to the current world, which gives its id.
std::shared_ptr<detail::ObjectRecord> NewRecord(Object* object) {
  auto record = std::make_shared<detail::ObjectRecord>();
  World& world = World::Current();
  record->world = &world;
  record->instanceId = world.NextInstanceId();
  record->object = object;
  return record;
}
}  // namespace

Object::Object(std::string name) : name_(std::move(name)), record_(NewRecord(this)) {}

Object::~Object() {
  record_->MarkDead();
  record_->object = nullptr;
}

Object::Object(const Object& other) : name_(other.name_), record_(NewRecord(this)) {
  if (other.messages_) {
    for (const auto& m : *other.messages_)
      if (!m.perInstance) RegisterMessage(m.name, m.handler);
  }
}

void Object::RegisterMessage(std::string name, MessageHandler handler) {
  if (!messages_) messages_ = std::make_unique<std::vector<MessageEntry>>();
  messages_->push_back({std::move(name), std::move(handler), false});
}

void Object::RegisterMessage(std::string name, std::function<void(const std::any&)> handler) {
  if (!messages_) messages_ = std::make_unique<std::vector<MessageEntry>>();
  messages_->push_back({std::move(name), [h = std::move(handler)](Object&, const std::any& arg) { h(arg); }, true});
}

bool Object::HasMessage(std::string_view name) const {
  if (!messages_) return false;
  for (const auto& m : *messages_)
    if (m.name == name) return true;
  return false;
}

bool Object::ReceiveMessage(std::string_view name, const std::any& arg) {
  if (!messages_) return false;
  // Copy first: a handler may register more messages or destroy this object.
  std::vector<MessageHandler> handlers;
  for (const auto& m : *messages_)
    if (m.name == name) handlers.push_back(m.handler);
  auto record = record_;
  for (auto& h : handlers) {
    if (!record->alive) break;
    h(*this, arg);
  }
  return !handlers.empty();
}

}  // namespace engine
