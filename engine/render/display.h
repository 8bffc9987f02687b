#pragma once
// The display the game is shown on: the resolutions it supports, its own current mode, whether
// the game covers it in full screen, and the frame pacing asked for. Headless, the display reports
// no resolutions and keeps what is set; a front end with a window reports the display's modes and
// follows the settings (the screen's size is the size of the picture it draws).
#include <vector>

namespace engine {

class World;

struct Resolution {
  int width = 0;
  int height = 0;
  float refreshRate = 0;  // per second

  friend bool operator==(const Resolution&, const Resolution&) = default;
};

class Display {
 public:
  // The display of that world, made on first use.
  static Display& Of(World& world);
  static Display& Current();

  // The modes the display supports, in the order the platform gives them.
  std::vector<Resolution> resolutions;
  // The display's own mode now (not the game's picture).
  Resolution currentResolution{1920, 1080, 60};

  bool fullScreen() const { return fullScreen_; }
  void SetFullScreen(bool fullScreen) { fullScreen_ = fullScreen; }
  // The world's screen takes the size (sizes below 1 become 1), and the full-screen flag is set.
  void SetResolution(int width, int height, bool fullScreen);

  // Frames per second asked for; -1: the platform's default.
  int targetFrameRate = -1;
  // Vertical blanks per frame: 0 draws without waiting for them.
  int vSyncCount = 1;

 private:
  bool fullScreen_ = false;
};

}  // namespace engine
