/*
 * Queues screenshots and reads pixels back through functions a front end installs.
 * CaptureScreenshot checks and queues a path, and WriteRequested later hands the queue to the
 * writer. ReadPixels clips its area and asks the reader at once.
 */
#include "engine/render/screen_capture.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/world.h"

namespace engine {

namespace {
constexpr char kScreenCaptureKey = 0;

// No absolute path and no part that climbs out of the data folder.
bool StaysInside(const Files::Path& path) {
  // On Windows "C:shot.png" is not absolute, yet joining it to the data folder could replace that
  // folder, so root parts are tested too.
  if (path.empty() || path.is_absolute() || path.has_root_name() || path.has_root_directory()) return false;
  for (const Files::Path& part : path)
    if (part == "..") return false;
  return true;
}
}  // namespace

Color32 Picture::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return Color32(0, 0, 0, 0);
  // In a picture 4 wide, (1, 2) is pixel 9. The list may be shorter than width times height, hence
  // the check below.
  const size_t index = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
  return index < pixels.size() ? pixels[index] : Color32(0, 0, 0, 0);
}

ScreenCapture& ScreenCapture::Of(World& world) { return world.Slot<ScreenCapture>(&kScreenCaptureKey); }

ScreenCapture& ScreenCapture::Current() { return Of(World::Current()); }

bool ScreenCapture::CaptureScreenshot(std::string_view relativePath, int superSize) {
  // Recorded before the checks, so refused and headless requests are listed too.
  requestedPaths_.emplace_back(relativePath);
  const Files::Path relative(relativePath);
  if (!StaysInside(relative)) {
    Log::Warning("Screenshot path refused: " + std::string(relativePath));
    return false;
  }
  if (!writer_) return false;
  waiting_.push_back({Files::PersistentDataPath() / relative, std::max(superSize, 1)});
  return true;
}

void ScreenCapture::WriteRequested() {
  // Taken out first, so a shot requested while the writer runs waits for the next call instead of
  // changing the list being walked.
  auto waiting = std::move(waiting_);
  waiting_.clear();
  for (const Request& request : waiting)
    if (!writer_ || !Files::CreateDirectory(request.file.parent_path()).ok() ||
        !writer_(request.file, request.superSize))
      Log::Warning("Screenshot could not be written: " + request.file.string());
}

Picture ScreenCapture::ReadPixels(PixelArea area) const {
  const Screen& screen = World::Current().screen();
  const int left = std::max(area.x, 0);
  const int bottom = std::max(area.y, 0);
  // In 64 bits: the area comes from scene settings and may reach far outside.
  const long long right = std::min<long long>(static_cast<long long>(area.x) + area.width, screen.width);
  const long long top = std::min<long long>(static_cast<long long>(area.y) + area.height, screen.height);
  // On a screen 1920 wide, x -10 with width 100 gives 0 to 90. A negative width ends up here as
  // empty.
  if (!reader_ || right <= left || top <= bottom) return {};
  return reader_({left, bottom, static_cast<int>(right - left), static_cast<int>(top - bottom)});
}

}  // namespace engine
