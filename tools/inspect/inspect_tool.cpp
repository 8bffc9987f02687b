#include "tools/inspect/inspect_tool.h"

#include "debug/tools/debug_descriptions.h"
#include "engine/property_descriptions.h"

namespace wx {

std::string InspectComponents(const std::vector<std::string>& arguments, std::string& error) {
  static const bool described = [] {
    DescribeDebugComponents();
    return true;
  }();
  (void)described;
  std::string out;
  if (arguments.empty()) {
    for (const std::string& name : engine::PropertyDescriptions::TypeNames()) out += name + "\n";
    return out;
  }
  for (const std::string& name : arguments) {
    const auto* fields = engine::PropertyDescriptions::Of(name);
    if (!fields) {
      error = "no component is described as '" + name + "'";
      return {};
    }
    out += name + "\n";
    for (const engine::PropertyDescription& field : *fields) {
      out += "  " + field.name + ": " + field.typeName;
      for (size_t i = 0; i < field.attributes.size(); ++i)
        out += (i == 0 ? " | " : ", ") + field.attributes[i]->Describe();
      out += "\n";
    }
  }
  return out;
}

}  // namespace wx
