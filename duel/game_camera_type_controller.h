#pragma once
// Keeps the saved camera type of the duel; scene components that read the saved value decide
// what the camera does with it.
#include "engine/component.h"
#include "engine/enum_names.h"
#include "engine/object.h"
#include "persistence/values/savable_int_asset.h"

namespace wx {

class GameCameraTypeController : public engine::Behaviour {
 public:
  enum class CameraTypes { Vs = 0, LookAtPlayer = 1 };
  ENGINE_ENUM_NAMES(CameraTypes, "GameCameraTypeController.CameraTypes", Vs, LookAtPlayer)

  engine::Ref<SavableIntAsset> cameraTypeSaver;

  // Vs without a saver; setting without one does nothing.
  CameraTypes CurrentType() const {
    return static_cast<CameraTypes>(SavableIntAsset::Get(cameraTypeSaver, static_cast<int>(CameraTypes::Vs)));
  }
  void SetCurrentType(CameraTypes value) { SavableIntAsset::Set(cameraTypeSaver, static_cast<int>(value)); }
};

}  // namespace wx
