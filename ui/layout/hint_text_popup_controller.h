#pragma once
// Stacks short messages as popups made from a template: each new one shows the text, may go away
// by itself after a while, transitions in, and the oldest goes once there are too many.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/transform.h"

namespace wx {

class HintTextPopupController : public engine::Behaviour {
 public:
  // The parent of new popups.
  engine::Ref<engine::Transform> popupPivotTarget;
  // A template asset or a scene object used as one.
  engine::Ref<engine::Object> popupTemplate;
  // Oldest first.
  std::vector<engine::Ref<engine::GameObject>> PopupSpawned;
  int maxPopStayNum = 2;
  bool textAutoDestruct = false;
  float maxStayTime = 3;

  void Popup(const std::string& content);
};

}  // namespace wx
