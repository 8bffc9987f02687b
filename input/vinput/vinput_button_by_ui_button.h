#pragma once
// An on-screen control that acts as a virtual button of player 0: held from a pointer press on
// it until the pointer is released or leaves it. In demonstration mode it writes nothing and
// shows instead, on its UI button's animator, whether another source holds the button.
#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/event_data.h"
#include "engine/ui/event_handlers.h"
#include "input/vinput/vinput_action_asset.h"

namespace wx {

class VinputButtonByUiButton : public engine::Behaviour,
                               public IVinputActionAssetSource,
                               public engine::IPointerDownHandler,
                               public engine::IPointerUpHandler,
                               public engine::IPointerExitHandler {
 public:
  engine::Ref<VinputActionAsset> buttonAction;
  std::string buttonName = "Jump";
  bool overrideValue = false;
  bool inputDemoMode = false;
  // Run-time.
  bool isButtonDown = false;

  std::string_view ButtonName() const { return VinputActionAsset::NameOr(buttonAction, buttonName); }
  engine::Ref<VinputActionAsset> ActionAsset() const override { return buttonAction; }

  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
  void OnPointerExit(engine::PointerEventData& eventData) override;

  void Update() override;
  // Lets go: the button is written false.
  void OnDisable() override;
};

}  // namespace wx
