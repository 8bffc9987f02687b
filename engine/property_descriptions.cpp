/*
 * Keeps a process-wide list of described types, searched from the front by name, so that names
 * come out in the order of first description.
 */
#include "engine/property_descriptions.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {
struct Described {
  std::string typeName;
  std::vector<PropertyDescription> fields;
};
std::vector<Described>& Table() {
  // Built at the first call, so it is ready even for a caller that runs during static
  // initialisation.
  static std::vector<Described> table;
  return table;
}
}  // namespace

void PropertyDescriptions::Describe(std::string typeName, std::vector<PropertyDescription> fields) {
  auto& table = Table();
  auto it = std::find_if(table.begin(), table.end(), [&](const Described& d) { return d.typeName == typeName; });
  if (it != table.end()) {
    // Replaced in place, so the type keeps its position.
    it->fields = std::move(fields);
    return;
  }
  table.push_back({std::move(typeName), std::move(fields)});
}

const std::vector<PropertyDescription>* PropertyDescriptions::Of(std::string_view typeName) {
  for (const Described& d : Table())
    if (d.typeName == typeName) return &d.fields;
  return nullptr;
}

std::vector<std::string> PropertyDescriptions::TypeNames() {
  std::vector<std::string> names;
  for (const Described& d : Table()) names.push_back(d.typeName);
  return names;
}

}  // namespace engine
