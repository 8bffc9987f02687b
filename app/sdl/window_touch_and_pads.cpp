// The window front end's touches, pads, rumble, resolution and density.
#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "app/sdl/window_front_end.h"
#include "app/sdl/window_keys.h"
#include "engine/input/input_devices.h"
#include "engine/log.h"
#include "engine/render/display.h"

namespace wx {

namespace {

// A rumble is sent for this long and sent again before it runs out while it lasts.
constexpr Uint32 kRumbleMs = 1000;
constexpr std::uint64_t kRumbleRefreshMs = 500;
// The share of the usable display a window for a chosen resolution may take at most.
constexpr float kLargestShare = 1.f;
// The density taken when the display reports none.
constexpr float kDefaultDpi = 160;

Uint16 MotorLevel(float level) { return static_cast<Uint16>(std::lround(std::clamp(level, 0.f, 1.f) * 65535.f)); }

}  // namespace

void WindowFrontEnd::HandleTouch(const SDL_Event& event) {
  engine::InputDevices& input = world_.input();
  const SDL_TouchFingerEvent& finger = event.tfinger;
  auto known = fingers_.find(finger.fingerId);
  if (event.type == SDL_FINGERDOWN && known == fingers_.end()) {
    // The smallest id no finger holds.
    int id = 0;
    for (const auto& [sdlId, used] : fingers_) id = std::max(id, used + 1);
    for (int candidate = 0; candidate < id; ++candidate)
      if (std::none_of(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.second == candidate; })) {
        id = candidate;
        break;
      }
    if (id > engine::InputDevices::kMaxFingerId) return;
    known = fingers_.emplace(finger.fingerId, id).first;
  }
  if (known == fingers_.end()) return;
  int width = 0, height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  const engine::Vector2 point =
      ScreenPointOf(finger.x * static_cast<float>(width), finger.y * static_cast<float>(height));
  switch (event.type) {
    case SDL_FINGERDOWN:
      input.BeginTouch(known->second, point);
      break;
    case SDL_FINGERMOTION:
      input.MoveTouch(known->second, point);
      break;
    default:
      input.MoveTouch(known->second, point);
      input.EndTouch(known->second);
      fingers_.erase(known);
      break;
  }
}

void WindowFrontEnd::FeedPadButton(int padId, int sdlButton, bool held) {
  auto it = pads_.find(padId);
  const auto button = PadButtonForWindow(sdlButton);
  if (it == pads_.end() || !button) return;
  world_.input().gamepads().FeedButton(it->second.device, *button, held);
}

void WindowFrontEnd::FeedPadAxis(int padId, int sdlAxis, int value) {
  auto it = pads_.find(padId);
  const auto axis = PadAxisForWindow(sdlAxis);
  if (it == pads_.end() || !axis) return;
  world_.input().gamepads().FeedAxis(it->second.device, *axis, PadAxisValue(sdlAxis, value));
}

void WindowFrontEnd::SendRumble() {
  const std::uint64_t now = SDL_GetTicks64();
  for (auto& [id, pad] : pads_) {
    const float left = pad.device->leftMotorLevel(), right = pad.device->rightMotorLevel();
    const bool vibrating = left > 0 || right > 0;
    const bool changed = left != pad.leftSent || right != pad.rightSent;
    if (!changed && !(vibrating && now - pad.sentTicks >= kRumbleRefreshMs)) continue;
    SDL_GameControllerRumble(pad.controller, MotorLevel(left), MotorLevel(right), vibrating ? kRumbleMs : 0);
    pad.leftSent = left;
    pad.rightSent = right;
    pad.sentTicks = now;
  }
}

void WindowFrontEnd::FollowResolution() {
  const engine::Screen& screen = world_.screen();
  const bool fullScreen = engine::Display::Of(world_).fullScreen();
  // Back from full screen, the window takes the screen's size too.
  if (screen.width == windowedWidth_ && screen.height == windowedHeight_ && fullScreen == wasFullScreen_) return;
  windowedWidth_ = screen.width;
  windowedHeight_ = screen.height;
  wasFullScreen_ = fullScreen;
  if (fullScreen || screen.width <= 0 || screen.height <= 0) return;
  // The chosen size, made smaller (its shape kept) where the display cannot hold it.
  SDL_Rect usable{0, 0, screen.width, screen.height};
  if (SDL_GetDisplayUsableBounds(std::max(SDL_GetWindowDisplayIndex(window_), 0), &usable) != 0)
    usable = {0, 0, screen.width, screen.height};
  const float fit =
      std::min(1.f, kLargestShare * std::min(static_cast<float>(usable.w) / static_cast<float>(screen.width),
                                             static_cast<float>(usable.h) / static_cast<float>(screen.height)));
  SDL_SetWindowSize(window_, std::max(1, static_cast<int>(static_cast<float>(screen.width) * fit)),
                    std::max(1, static_cast<int>(static_cast<float>(screen.height) * fit)));
  FollowDensity();
}

void WindowFrontEnd::FollowDensity() {
  if (displayDpi_ <= 0) {
    float dpi = 0;
    const int display = std::max(SDL_GetWindowDisplayIndex(window_), 0);
    if (SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0 || !(dpi > 0) || !std::isfinite(dpi)) {
      engine::Log::Warning("The display reports no density; it is taken as 160 dots per inch.");
      dpi = kDefaultDpi;
    }
    displayDpi_ = dpi;
  }
  // A pixel of the screen is drawn as this many of the display's.
  engine::Screen& screen = world_.screen();
  int width = 0, height = 0;
  float scale = 1;
  if (SDL_GetRendererOutputSize(renderer_, &width, &height) == 0 && screen.width > 0 && screen.height > 0 &&
      width > 0 && height > 0)
    scale = std::min(static_cast<float>(width) / static_cast<float>(screen.width),
                     static_cast<float>(height) / static_cast<float>(screen.height));
  screen.dpi = displayDpi_ * scale;
}

}  // namespace wx
