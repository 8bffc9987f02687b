/*
 * Switches a root to another document; passing the current one again keeps the children already
 * made.
 */
#include "persistence/values/savables_root.h"

namespace wx {

void SavablesRoot::SetData(std::shared_ptr<wx::SaveData> data) {
  if (data == saveData) return;
  saveData = std::move(data);
  childInts.Clear();
  childFloats.Clear();
  childBools.Clear();
  childStrings.Clear();
  childJsonObjects.Clear();
}

}  // namespace wx
