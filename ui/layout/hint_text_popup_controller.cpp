/*
 * Spawns a hint from the template at the pivot, fills in its text, sets its lifetime and plays its
 * entrance, keeping a list of live hints to limit how many stay.
 */
#include "ui/layout/hint_text_popup_controller.h"

#include <optional>

#include "engine/ui/text.h"
#include "engine/world.h"
#include "motion/spawn/auto_destruct.h"
#include "motion/spawn/template_spawner.h"
#include "transitions/widget_transition_manager.h"

namespace wx {

void HintTextPopupController::Popup(const std::string& content) {
  if (!popupTemplate || !popupPivotTarget) return;
  engine::GameObject* popup =
      InstantiateTemplate(popupTemplate.get(), popupPivotTarget.get(), popupPivotTarget->position(), std::nullopt);
  if (!popup) return;
  // Hints destroyed since the last call leave empty references, which would otherwise count
  // towards the limit.
  std::erase_if(PopupSpawned, [](const engine::Ref<engine::GameObject>& spawned) { return !spawned; });
  PopupSpawned.emplace_back(popup);
  if (auto* text = popup->GetComponent<engine::Text>()) text->SetText(content);
  if (textAutoDestruct)
    if (auto* destruct = popup->GetComponentInChildren<AutoDestruct>(true)) {
      destruct->delay = maxStayTime;
      destruct->SetEnabled(true);
    }
  if (auto* transition = popup->GetComponent<WidgetTransitionManager>()) transition->TransitionIn();
  // The list is in spawn order, so the front is the oldest. With a limit of 3, a fourth hint
  // removes the first.
  if (static_cast<int>(PopupSpawned.size()) > maxPopStayNum) {
    if (PopupSpawned.front()) engine::Destroy(PopupSpawned.front().get());
    PopupSpawned.erase(PopupSpawned.begin());
  }
}

}  // namespace wx
