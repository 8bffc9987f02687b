#include "ui/commands/screenshot_commands.h"

#include "engine/calendar.h"
#include "engine/format.h"
#include "engine/log.h"
#include "engine/render/screen_capture.h"
#include "engine/ui/canvas.h"
#include "engine/world.h"
#include "framework/time/time_scaler.h"
#include "localization/localization.h"
#include "localization/localization_settings.h"

namespace wx {

bool ScreenshotCommand::IsPlainName(std::string_view name) {
  return !name.empty() && name.find_first_of("/\\") == std::string_view::npos && name.find("..") == std::string_view::npos;
}

std::string ScreenshotCommand::GenerateScreenshotNameByDateTimeNow() const {
  const engine::DateTime now = engine::Calendar::Current().Now();
  return engine::Format("Screenshot_{0}-{1:00}-{2:00}_{3:00}-{4:00}-{5:00}-{6:000}", now.Year(), now.Month(), now.Day(),
                        now.Hour(), now.Minute(), now.Second(), now.Millisecond());
}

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
  onBeforeTaken.Invoke();
  co_await engine::WaitForEndOfFrame();
  Screenshot();
}

void ScreenshotsLocalizedCommand::SetLanguagesByLocalizationSettings() {
  if (LocalizationSettings* settings = LocalizationSettings::Instance()) languages = settings->AvailableLanguageTypes();
}

void ScreenshotsLocalizedCommand::OnStopped() { TimeScaler::RemoveScaleFrom(engine::Ref<engine::Object>(this)); }

engine::Routine ScreenshotsLocalizedCommand::RoutineCommand() {
  co_await engine::WaitForSeconds(delay);
  const std::string keptName = screenshotName;
  if (!keptName.empty() && !IsPlainName(keptName)) {
    engine::Log::Warning("Screenshot name refused: " + keptName, this);
    co_return;
  }
  const std::string base = keptName.empty() ? GenerateScreenshotNameByDateTimeNow() : keptName;
  const LocalizationLanguageTypes noted = Localization::CurrentLanguage();
  TimeScaler::AddScale(0, engine::Ref<engine::Object>(this));

  for (const LocalizationLanguageTypes language : std::vector(languages)) {
    Localization::SetCurrentLanguage(language);
    co_await engine::NextFrame();
    const std::string languageName(engine::EnumName(language));
    screenshotName = filesOrganizeMethod == FilesOrganizeMethod::SeperateLanguageFolders
                         ? languageName + "/" + base + "_" + languageName
                         : base + "_" + languageName;
    Screenshot();
    co_await engine::NextFrame();
  }
  Localization::SetCurrentLanguage(noted);

  if (screenshotWithoutUi) {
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

}  // namespace wx
