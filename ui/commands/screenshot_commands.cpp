/*
 * Takes pictures of the screen in three ways: one capture after a delay, a series with one capture
 * per language and optionally one without canvases, and a photo cut from the frame into a texture.
 * The first two go through Screenshot(), which reads its name from screenshotName, so the
 * localized command rewrites that field before each shot and puts it back at the end. The
 * language, the time scale and the canvases are likewise changed for the series and then restored.
 */
#include "ui/commands/screenshot_commands.h"

#include <algorithm>
#include <cmath>

#include "engine/calendar.h"
#include "engine/format.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/render/screen_capture.h"
#include "engine/ui/canvas.h"
#include "engine/world.h"
#include "framework/time/time_scaler.h"
#include "localization/localization.h"
#include "localization/localization_settings.h"

namespace wx {

// Separators and double dots are refused, so a name cannot add folders to the path: "menu-1"
// passes, while "a/b" and even "a..b" do not. An empty name fails too, so callers first test for
// it, as it stands for a generated name.
bool ScreenshotCommand::IsPlainName(std::string_view name) {
  return !name.empty() && name.find_first_of("/\\") == std::string_view::npos &&
         name.find("..") == std::string_view::npos;
}

std::string ScreenshotCommand::GenerateScreenshotNameByDateTimeNow() const {
  const engine::DateTime now = engine::Calendar::Current().Now();
  // Fields are padded to fixed widths, month 3 as 03 and millisecond 45 as 045, so the names sort
  // by time.
  return engine::Format("Screenshot_{0}-{1:00}-{2:00}_{3:00}-{4:00}-{5:00}-{6:000}", now.Year(), now.Month(), now.Day(),
                        now.Hour(), now.Minute(), now.Second(), now.Millisecond());
}

// The name is not checked here: both routines do that beforehand, and the localized one relies on
// it when it passes a name with a language folder.
void ScreenshotCommand::Screenshot() {
  const std::string name = screenshotName.empty() ? GenerateScreenshotNameByDateTimeNow() : screenshotName;
  engine::ScreenCapture::Of(world()).CaptureScreenshot(std::string(kScreenshotsFolder) + name + ".png", superSize);
}

engine::Routine ScreenshotCommand::RoutineCommand() {
  co_await engine::WaitForSeconds(delay);
  if (!screenshotName.empty() && !IsPlainName(screenshotName)) {
    engine::Log::Warning("Screenshot name refused: " + screenshotName, this);
    co_return;
  }
  // Raised before the wait for the frame's end, so listeners can still change what the shot shows.
  onBeforeTaken.Invoke();
  co_await engine::WaitForEndOfFrame();
  Screenshot();
}

void ScreenshotsLocalizedCommand::SetLanguagesByLocalizationSettings() {
  if (LocalizationSettings* settings = LocalizationSettings::Instance()) languages = settings->AvailableLanguageTypes();
}

// A run that is cut short does not reach the removal at the end of the routine, so the zero time
// scale is taken off here.
void ScreenshotsLocalizedCommand::OnStopped() { TimeScaler::RemoveScaleFrom(engine::Ref<engine::Object>(this)); }

engine::Routine ScreenshotsLocalizedCommand::RoutineCommand() {
  co_await engine::WaitForSeconds(delay);
  const std::string keptName = screenshotName;
  if (!keptName.empty() && !IsPlainName(keptName)) {
    engine::Log::Warning("Screenshot name refused: " + keptName, this);
    co_return;
  }
  // Worked out once, so all files of a series share the same base even though the clock moves on.
  const std::string base = keptName.empty() ? GenerateScreenshotNameByDateTimeNow() : keptName;
  const LocalizationLanguageTypes noted = Localization::CurrentLanguage();
  // Holds the game still so that the shots of all languages show the same moment. The waits below
  // count frames, not game seconds.
  TimeScaler::AddScale(0, engine::Ref<engine::Object>(this));

  // Loops over a copy, since the list may be changed while the routine is suspended.
  for (const LocalizationLanguageTypes language : std::vector(languages)) {
    Localization::SetCurrentLanguage(language);
    // Gives the texts a frame to take the new language; the wait after the shot gives the capture
    // a frame before the language moves on.
    co_await engine::NextFrame();
    const std::string languageName(engine::EnumName(language));
    // For base "menu" and a language named English this gives "English/menu_English" with separate
    // folders, else "menu_English".
    screenshotName = filesOrganizeMethod == FilesOrganizeMethod::SeperateLanguageFolders
                         ? languageName + "/" + base + "_" + languageName
                         : base + "_" + languageName;
    Screenshot();
    co_await engine::NextFrame();
  }
  Localization::SetCurrentLanguage(noted);

  if (screenshotWithoutUi) {
    // Notes only the canvases switched off here, so those that were off already stay off. They are
    // held as Refs because one may be destroyed during the wait.
    std::vector<engine::Ref<engine::Canvas>> hidden;
    for (engine::Canvas* canvas : world().FindObjectsOfType<engine::Canvas>())
      if (canvas->isActiveAndEnabled()) {
        canvas->SetEnabled(false);
        hidden.emplace_back(canvas);
      }
    screenshotName = base + "_";
    Screenshot();
    co_await engine::NextFrame();
    for (const auto& canvas : hidden)
      if (canvas) canvas->SetEnabled(true);
  }
  TimeScaler::RemoveScaleFrom(engine::Ref<engine::Object>(this));
  screenshotName = keptName;
}

engine::Transform* TakePhotoCommand::PhotoCameraTransform() const {
  return photoCamera ? photoCamera->transform() : nullptr;
}

void TakePhotoCommand::SetPhotoCameraTransform(engine::Transform* transform) {
  // A null transform changes nothing, but an object without a camera clears photoCamera.
  if (transform) photoCamera = transform->gameObject()->GetComponent<engine::Camera>();
}

void TakePhotoCommand::DestroyPhotoTexture() {
  if (photoTexture) engine::Destroy(photoTexture.get());
  photoTexture = nullptr;
}

engine::Routine TakePhotoCommand::RoutineCommand() {
  co_await engine::WaitForEndOfFrame();
  const engine::Screen& screen = world().screen();
  const double screenWidth = screen.width, screenHeight = screen.height;
  // The area in screen pixels from the lower left: its centre and half sizes.
  double cx = screenWidth / 2, cy = screenHeight / 2, hx = screenWidth / 2, hy = screenHeight / 2;
  if (areaRectTransform) {
    const auto* canvas = areaRectTransform->gameObject()->GetComponentInParent<engine::Canvas>();
    // Corners on an overlay canvas are already in screen pixels, so the camera is dropped for it
    // and used only to project the others.
    const engine::Camera* camera = canvas ? canvas->rootCanvas()->worldCamera() : nullptr;
    if (canvas && canvas->rootCanvas()->renderMode() == engine::Canvas::RenderMode::ScreenSpaceOverlay)
      camera = nullptr;
    double left = 0, right = 0, bottom = 0, top = 0;
    bool first = true;
    // Builds the upright box around the four corners, so a rotated area is photographed by its
    // bounds. The first corner seeds every side, and a coordinate that is not finite counts as 0.
    for (engine::Vector3 corner : areaRectTransform->GetWorldCorners()) {
      if (camera) corner = camera->WorldToScreenPoint(corner);
      const double x = std::isfinite(corner.x) ? corner.x : 0, y = std::isfinite(corner.y) ? corner.y : 0;
      left = first ? x : std::min(left, x);
      right = first ? x : std::max(right, x);
      bottom = first ? y : std::min(bottom, y);
      top = first ? y : std::max(top, y);
      first = false;
    }
    cx = (left + right) / 2;
    cy = (bottom + top) / 2;
    hx = (right - left) / 2;
    hy = (top - bottom) / 2;
  }
  // At least one pixel each way, which also keeps the divisions below defined.
  const double width = std::max(2 * hx, 1.0), height = std::max(2 * hy, 1.0);
  hx = width / 2;
  hy = height / 2;
  double scale = 1;
  const engine::Camera* camera = photoCamera.get();
  if (width > maxWidth_ || height > maxHeight_) {
    // The smaller ratio keeps the proportions: limits of 1024 by 1024 turn an area of 2048 by 1000
    // into 1024 by 500, at scale 0.5. The centre is scaled too, as the area is then cut from a
    // picture of the scaled size.
    scale = std::min(maxWidth_ / width, maxHeight_ / height);
    cx *= scale;
    cy *= scale;
    hx *= scale;
    hy *= scale;
    if (scale < 1 && !camera) camera = engine::Camera::main();
  }

  // What is read: the frame, or the camera's picture at the scaled size.
  engine::ScreenCapture& capture = engine::ScreenCapture::Of(world());
  engine::Picture source = capture.ReadPixels({0, 0, screen.width, screen.height});
  // A failed read keeps the screen's size without pixels, so the photo still gets its dimensions
  // and is filled with opaque black.
  if (source.empty()) source = {screen.width, screen.height, {}};
  // The frame just read is resampled by picking single pixels, not rendered anew: at scale 0.5 a
  // width of 1920 becomes 960, and column 100 reads column 200.
  if (camera) {
    const int scaledWidth = std::max(1, static_cast<int>(std::nearbyint(scale * screenWidth)));
    const int scaledHeight = std::max(1, static_cast<int>(std::nearbyint(scale * screenHeight)));
    engine::Picture scaled{scaledWidth, scaledHeight, {}};
    if (!source.pixels.empty()) {
      scaled.pixels.reserve(static_cast<size_t>(scaledWidth) * static_cast<size_t>(scaledHeight));
      for (int y = 0; y < scaledHeight; ++y)
        for (int x = 0; x < scaledWidth; ++x)
          scaled.pixels.push_back(source.At(x * source.width / scaledWidth, y * source.height / scaledHeight));
    }
    source = std::move(scaled);
  }

  // The photo's rectangle, clipped to the source: nothing is read outside it.
  const double left = std::clamp(cx - hx, 0.0, static_cast<double>(source.width));
  // An area that hangs over an edge shrinks and does not move: centre 100 with half size 150 spans
  // -50 to 250, which is clamped to 0 to 250.
  const double bottom = std::clamp(cy - hy, 0.0, static_cast<double>(source.height));
  const double right = std::clamp(cx - hx + std::trunc(2 * hx), 0.0, static_cast<double>(source.width));
  const double top = std::clamp(cy - hy + std::trunc(2 * hy), 0.0, static_cast<double>(source.height));
  const int photoWidth = std::max(1, static_cast<int>(right - left));
  const int photoHeight = std::max(1, static_cast<int>(top - bottom));
  const int x0 = static_cast<int>(left), y0 = static_cast<int>(bottom);
  std::vector<engine::Color32> pixels;
  pixels.reserve(static_cast<size_t>(photoWidth) * static_cast<size_t>(photoHeight));
  // The photo's rows from the top: its top row is the area's highest.
  for (int row = 0; row < photoHeight; ++row)
    for (int x = 0; x < photoWidth; ++x) {
      // Positions count from the bottom but At() takes rows from the top. With source height 100,
      // y0 10 and photoHeight 20, row 0 gives 29 and reads row 70, and row 19 gives 10 and reads
      // row 89.
      const int fromBottom = y0 + photoHeight - 1 - row;
      pixels.push_back(source.pixels.empty() ? engine::Color32(0, 0, 0, 255)
                                             : source.At(x0 + x, source.height - 1 - fromBottom));
    }
  auto* photo = world().resources().Create<engine::Texture>("Photo");
  photo->SetPixels(photoWidth, photoHeight, std::move(pixels));
  // Stored before onSuccess, so a listener that looks at photoTexture finds the new photo.
  photoTexture = photo;
  onSuccess.Invoke(engine::Ref<engine::Texture>(photo));
}

}  // namespace wx
