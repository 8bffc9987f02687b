/*
 * Compares the platform's editor flag with the wanted one, so either setting can hold.
 */
#include "flow/conditions/switch_condition_is_editor.h"

#include "engine/world.h"

namespace wx {

bool SwitchConditionIsEditor::HasMetCondition() const { return world().platform().isEditor == isEditor; }

}  // namespace wx
