#pragma once
// Scene events that carry a spell or a cast, through which creature event triggers, action hints
// and cast displays reach the scene.
#include <memory>

#include "engine/object.h"
#include "framework/typed_events.h"
#include "rules/spells/spell_cast_info.h"
#include "rules/spells/spell_setting.h"

namespace wx {

WX_TYPED_EVENT(SpellEvent, engine::Ref<SpellSetting>)
WX_TYPED_EVENT(SpellCastInfoEvent, std::shared_ptr<SpellCastInfo>)

}  // namespace wx
