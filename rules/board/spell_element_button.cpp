#include "rules/board/spell_element_button.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/image.h"

namespace wx {

void SpellElementButton::SetElementType(wx::ElementType value) {
  if (value == elementType) return;
  elementType = value;
  onElementTypeChanged.Invoke(value);
}

bool SpellElementButton::Visible() const { return gameObject()->activeSelf(); }

void SpellElementButton::SetVisible(bool value) { gameObject()->SetActive(value); }

void SpellElementButton::SetIconMaterial(engine::Material* material) {
  engine::Image* image = iconRectTransform ? iconRectTransform->gameObject()->GetComponent<engine::Image>() : nullptr;
  if (!image) {
    engine::Log::Warning("SetIconMaterial failed: cannot get icon image.", this);
    return;
  }
  image->SetMaterial(material);
}

}  // namespace wx
