#pragma once
// What the authoring tools know of a component's fields: each field's name and type, and the
// attributes its declaration carries (shown when, clamped, stepped, relabelled, chosen from a
// list). Nothing in the running game reads them; the tools print them. A type is described once,
// at start-up, before any thread reads the table.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// An attribute of a field declaration.
class PropertyAttribute {
 public:
  virtual ~PropertyAttribute() = default;
  // The attribute as a tool prints it: its name and its arguments, "ClampAttribute(0, 1)".
  virtual std::string Describe() const = 0;
};

struct PropertyDescription {
  std::string name;
  std::string typeName;
  std::vector<std::shared_ptr<const PropertyAttribute>> attributes;
};

class PropertyDescriptions {
 public:
  // The fields of a component type; a second description of the same type replaces the first.
  static void Describe(std::string typeName, std::vector<PropertyDescription> fields);
  // None for a type that was never described.
  static const std::vector<PropertyDescription>* Of(std::string_view typeName);
  // Every described type, in the order they were first described.
  static std::vector<std::string> TypeNames();
};

}  // namespace engine
