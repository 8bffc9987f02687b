#pragma once
// Commands that take pictures of the screen: a screenshot as a PNG file under the screenshots
// folder of the data folder, named by the scene or by the date and time; the same shot once per
// language with game time frozen meanwhile, and once without any canvas. A name from the scene
// that holds a path separator or ".." is refused with a warning, so that no file leaves the
// folder. Nothing is written where nothing draws frames (headless).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/enum_names.h"
#include "engine/object.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/routine.h"
#include "engine/scene_event.h"
#include "engine/ui/rect_transform.h"
#include "flow/commands/routine_command_behavior.h"
#include "framework/typed_events.h"
#include "localization/localization_language_types.h"

namespace wx {

class ScreenshotCommand : public RoutineCommandBehavior {
 public:
  // The folder of every screenshot, relative to the data folder.
  static constexpr std::string_view kScreenshotsFolder = "ScreenShots/";

  // Seconds of game time before the shot.
  float delay = 0;
  // The file's name without folder and extension; empty: the date-time name.
  std::string screenshotName;
  // How many times larger than the screen the picture is.
  int superSize = 1;
  // In the frame of the shot, before that frame is drawn.
  engine::SceneEvent<void> onBeforeTaken;

  // Whether the name may name a file of the screenshots folder: not empty, no path separator,
  // no "..".
  static bool IsPlainName(std::string_view name);

 protected:
  engine::Routine RoutineCommand() override;
  // Takes the shot with the current name (the date-time name when it is empty), as
  // "ScreenShots/" + name + ".png".
  virtual void Screenshot();
  // "Screenshot_2024-03-05_14-07-09-042" for the local time now.
  std::string GenerateScreenshotNameByDateTimeNow() const;
};

class ScreenshotsLocalizedCommand : public ScreenshotCommand {
 public:
  enum class FilesOrganizeMethod : std::int32_t { LanguagePostFix = 0, SeperateLanguageFolders = 1 };
  ENGINE_ENUM_NAMES(FilesOrganizeMethod, "ScreenshotsLocalizedCommand.FilesOrganizeMethod", LanguagePostFix,
                    SeperateLanguageFolders)

  // One shot per entry, in order.
  std::vector<LocalizationLanguageTypes> languages{LocalizationLanguageTypes::Chinese,
                                                   LocalizationLanguageTypes::English};
  FilesOrganizeMethod filesOrganizeMethod = FilesOrganizeMethod::LanguagePostFix;
  // A last shot with every canvas of the scene hidden.
  bool screenshotWithoutUi = true;

  // The languages become those the localization settings offer.
  void SetLanguagesByLocalizationSettings();

 protected:
  engine::Routine RoutineCommand() override;
  // A stopped run never leaves game time frozen.
  void OnStopped() override;
};

// Copies an area of the finished frame (or of a camera's picture at a reduced size) into a new
// texture and hands it on. The area is clipped to the screen: nothing outside it is read. With
// a camera (or when the limits make the photo smaller than the area), the camera's picture is the
// frame scaled down, since the window draws one picture for every camera.
class TakePhotoCommand : public RoutineCommandBehavior {
 public:
  // The last photo taken (an earlier one is not destroyed).
  engine::Ref<engine::Texture> photoTexture;
  // None: the screen is read.
  engine::Ref<engine::Camera> photoCamera;
  // None: the whole screen.
  engine::Ref<engine::RectTransform> areaRectTransform;
  TextureEvent onSuccess;

  int MaxWidth() const { return maxWidth_; }
  // Values below 2 become 1.
  void SetMaxWidth(int value) { maxWidth_ = value < 2 ? 1 : value; }
  int MaxHeight() const { return maxHeight_; }
  void SetMaxHeight(int value) { maxHeight_ = value < 2 ? 1 : value; }

  // The camera's transform; none without a camera.
  engine::Transform* PhotoCameraTransform() const;
  // A transform sets the camera to the one on its object (which may be none); none changes nothing.
  void SetPhotoCameraTransform(engine::Transform* transform);
  void SetPhotoCamera(engine::Transform* transform) { SetPhotoCameraTransform(transform); }
  void DestroyPhotoTexture();

 protected:
  engine::Routine RoutineCommand() override;

 private:
  int maxWidth_ = 9999;
  int maxHeight_ = 9999;
};

}  // namespace wx
