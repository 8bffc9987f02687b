#pragma once
// Touch and mouse play of the local mage: press on a tile to start a chain, slide over tiles to
// extend or shorten it, release to consume it. It listens to the tiles' buttons of the
// behaviour's board (new tiles included) while it is enabled.
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/event_data.h"

namespace wx {

class ElementsBoard;
class PlayerMageBehaviour;
class SpellElementButton;

class PlayerMageInputByPointer : public engine::Behaviour {
 public:
  engine::Ref<PlayerMageBehaviour> playerMageBehaviour;
  bool logInfo = false;

  // On a mobile platform at least one touch is on the screen; elsewhere the left mouse button is
  // held.
  static bool IsConfirmPointerDown();

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Listen(SpellElementButton* button);
  void StopListening(SpellElementButton* button);
  void HandleNewElementButtonGenerated(SpellElementButton* button);
  void HandleButtonDestructed(SpellElementButton* button);
  void HandlePointerDown(const engine::PointerEventData& eventData);
  void HandlePointerEntered(const engine::PointerEventData& eventData);
  // The behaviour, when it may act now.
  PlayerMageBehaviour* ActingBehaviour() const;

  // The board listened to since the last enable, and the tiles whose buttons are listened to.
  engine::Ref<ElementsBoard> listenedBoard_;
  std::vector<engine::Ref<SpellElementButton>> listenedButtons_;
  // The board's chain was started by a press of the pointer (not by the keys).
  bool pointerChain_ = false;
};

}  // namespace wx
