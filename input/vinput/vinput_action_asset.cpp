/*
 * Resolves which element shows an action for an input method, and lets scenes change that answer
 * while the game runs. A lookup first follows the copy sources to the last action of the chain and
 * then applies that action's own rules. The pad-family methods and the messages registered by the
 * constructor end in the same two mapper operations, so both routes change the same override map.
 */
#include "input/vinput/vinput_action_asset.h"

#include <algorithm>
#include <any>
#include <utility>
#include <vector>

#include "engine/log.h"
#include "input/method/input_method_detector.h"

namespace wx {

// Walks the chain in a loop and asks only its last mapper. Example: when A copies B and B copies
// C, the answer is C's own element, and overrides set on A or B have no effect. A mapper does not
// know the action that owns it, so the start is not in the list: with A and B copying each other,
// a lookup from A records B, then A, and stops when B comes up again.
engine::Ref<VinputElementAsset> VinputActionElementMapper::GetElementByInputMethod(InputMethod inputMethod) const {
  const VinputActionElementMapper* mapper = this;
  std::vector<const VinputActionAsset*> chain;
  while (const VinputActionAsset* source = mapper->copySourceAction.get()) {
    if (std::find(chain.begin(), chain.end(), source) != chain.end()) {
      engine::Log::WarningFormat("The copySourceAction chain comes back to {0}; it shows no element.", source);
      return {};
    }
    chain.push_back(source);
    mapper = &source->elementMapper;
  }
  return mapper->OwnElement(inputMethod);
}

// Each table is searched for exactly the given method, so an entry for Joystick does not serve
// JoystickXbox; without an entry of its own, that method gets the fallback.
engine::Ref<VinputElementAsset> VinputActionElementMapper::OwnElement(InputMethod inputMethod) const {
  if (overrideElementByInputMethodDict) {
    auto it = overrideElementByInputMethodDict->find(inputMethod);
    if (it != overrideElementByInputMethodDict->end()) return it->second;
  }
  // An entry whose element is none counts as missing, so the lookup goes on to the fallback.
  if (const auto* element = defaultElementByInputMethodDict.Dictionary().Find(inputMethod); element && *element)
    return *element;
  return fallbackElement;
}

engine::Ref<VinputElementAsset> VinputActionElementMapper::CurrentElement() const {
  return GetElementByInputMethod(InputMethodDetector::CurrentInput());
}

void VinputActionElementMapper::OverrideElementForInputMethod(InputMethod inputMethod,
                                                              const engine::Ref<VinputElementAsset>& element) {
  // A refused call leaves an earlier override in place; taking one away needs
  // RemoveOverrideElementForInputMethod.
  if (!element) {
    engine::Log::WarningFormat("Override element for {0} cannot be null.", inputMethod);
    return;
  }
  if (!overrideElementByInputMethodDict) overrideElementByInputMethodDict.emplace();
  (*overrideElementByInputMethodDict)[inputMethod] = element;
}

// Removing an override that was never set does nothing. The map itself stays, possibly empty, and
// lookups then fall through to the asset's own table.
void VinputActionElementMapper::RemoveOverrideElementForInputMethod(InputMethod inputMethod) {
  if (overrideElementByInputMethodDict) overrideElementByInputMethodDict->erase(inputMethod);
}

// Without a copy source nothing is touched. Runtime overrides are left alone here in either case.
void VinputActionElementMapper::OnBeforeSerialize() {
  const VinputActionAsset* source = copySourceAction.get();
  if (!source) return;
  // Content in either the serializable wrapper or its dictionary is enough to clear both, and the
  // log line appears only when there was something to clear.
  if (!defaultElementByInputMethodDict.IsEmpty() || !defaultElementByInputMethodDict.Dictionary().Empty()) {
    defaultElementByInputMethodDict = {};
    engine::Log::Info("copySourceAction is not null. defaultElementByInputMethodDict cleared.", source);
  }
  if (fallbackElement) {
    fallbackElement = nullptr;
    engine::Log::Info("copySourceAction is not null. fallbackElement cleared.", source);
  }
}

namespace {

// The element a scene binding passes, as an element or as any object.
engine::Ref<VinputElementAsset> ElementArgument(const std::any& arg) {
  // The pointer form of any_cast gives null on a mismatch instead of throwing, and it matches the
  // exact stored type only, so a reference held as a plain Object needs its own case. An argument
  // of another type yields none, which the mapper then refuses with a warning.
  if (const auto* element = std::any_cast<engine::Ref<VinputElementAsset>>(&arg)) return *element;
  if (const auto* object = std::any_cast<engine::Ref<engine::Object>>(&arg)) return object->As<VinputElementAsset>();
  return {};
}

}  // namespace

// Registers an override and a remove message for each row of the table, so a new pad family needs
// a row here as well as its pair of methods.
VinputActionAsset::VinputActionAsset(std::string name) : Asset(std::move(name)) {
  struct PadFamily {
    const char* overrideName;
    const char* removeName;
    InputMethod method;
  };
  static constexpr PadFamily kPadFamilies[] = {
      {"OverrideElementForJoystick", "RemoveOverrideElementForJoystick", InputMethod::Joystick},
      {"OverrideElementForJoystickXbox", "RemoveOverrideElementForJoystickXbox", InputMethod::JoystickXbox},
      {"OverrideElementForJoystickPS4", "RemoveOverrideElementForJoystickPS4", InputMethod::JoystickPS4},
      {"OverrideElementForJoystickSwitch", "RemoveOverrideElementForJoystickSwitch", InputMethod::JoystickSwitch},
      {"OverrideElementForJoystickPS5", "RemoveOverrideElementForJoystickPS5", InputMethod::JoystickPS5},
  };
  for (const PadFamily& family : kPadFamilies) {
    // Copied into the handlers by value, because they run long after this loop has ended.
    const InputMethod method = family.method;
    RegisterMessage(family.overrideName, MessageHandler([method](engine::Object& self, const std::any& arg) {
                      // The cast relies on the message being delivered to the kind of object that
                      // registered it. The handler works on the self it receives and captures no
                      // pointer to this asset.
                      static_cast<VinputActionAsset&>(self).elementMapper.OverrideElementForInputMethod(
                          method, ElementArgument(arg));
                    }));
    RegisterMessage(family.removeName, MessageHandler([method](engine::Object& self, const std::any&) {
                      static_cast<VinputActionAsset&>(self).elementMapper.RemoveOverrideElementForInputMethod(method);
                    }));
  }
}

// This and the pad methods below change the asset itself, so the effect reaches every component
// that refers to the same action, not just the caller.
void VinputActionAsset::OverrideElementForJoystick(const engine::Ref<VinputElementAsset>& elementAsset) {
  elementMapper.OverrideElementForInputMethod(InputMethod::Joystick, elementAsset);
}
void VinputActionAsset::RemoveOverrideElementForJoystick() {
  elementMapper.RemoveOverrideElementForInputMethod(InputMethod::Joystick);
}
void VinputActionAsset::OverrideElementForJoystickXbox(const engine::Ref<VinputElementAsset>& elementAsset) {
  elementMapper.OverrideElementForInputMethod(InputMethod::JoystickXbox, elementAsset);
}
void VinputActionAsset::RemoveOverrideElementForJoystickXbox() {
  elementMapper.RemoveOverrideElementForInputMethod(InputMethod::JoystickXbox);
}
void VinputActionAsset::OverrideElementForJoystickPS4(const engine::Ref<VinputElementAsset>& elementAsset) {
  elementMapper.OverrideElementForInputMethod(InputMethod::JoystickPS4, elementAsset);
}
void VinputActionAsset::RemoveOverrideElementForJoystickPS4() {
  elementMapper.RemoveOverrideElementForInputMethod(InputMethod::JoystickPS4);
}
void VinputActionAsset::OverrideElementForJoystickSwitch(const engine::Ref<VinputElementAsset>& elementAsset) {
  elementMapper.OverrideElementForInputMethod(InputMethod::JoystickSwitch, elementAsset);
}
void VinputActionAsset::RemoveOverrideElementForJoystickSwitch() {
  elementMapper.RemoveOverrideElementForInputMethod(InputMethod::JoystickSwitch);
}
void VinputActionAsset::OverrideElementForJoystickPS5(const engine::Ref<VinputElementAsset>& elementAsset) {
  elementMapper.OverrideElementForInputMethod(InputMethod::JoystickPS5, elementAsset);
}
void VinputActionAsset::RemoveOverrideElementForJoystickPS5() {
  elementMapper.RemoveOverrideElementForInputMethod(InputMethod::JoystickPS5);
}

// The liveness check comes before the name is read, so the pointer may be null.
std::string ToString(const VinputActionAsset* action) {
  return engine::IsAlive(action) ? action->vinputName : std::string();
}

}  // namespace wx
