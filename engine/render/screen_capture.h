#pragma once
// Pictures of the screen. The engine draws nothing itself: a front end that draws frames installs
// a writer, which stores its last finished frame as a PNG file, and a reader, which copies pixels
// out of it. A screenshot asked for in a frame shows that frame: the front end writes the ones
// asked for once it has drawn the frame. Without a front end (headless) a capture writes nothing
// and a read gives an empty picture.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/files.h"
#include "engine/math/color.h"

namespace engine {

class World;

// Pixels in rows from the top, left to right.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<Color32> pixels;

  bool empty() const { return width <= 0 || height <= 0; }
  // A point outside the picture reads as transparent black.
  Color32 At(int x, int y) const;
};

// A rectangle of whole screen pixels, from the lower left corner.
struct PixelArea {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

class ScreenCapture {
 public:
  // Writes the finished frame, each pixel made `superSize` pixels wide and high, as a PNG file at
  // the path (whose folder exists); false when the file could not be written.
  using Writer = std::function<bool(const Files::Path& file, int superSize)>;
  // The pixels of the finished frame in the area, which lies within the screen.
  using Reader = std::function<Picture(PixelArea area)>;

  // The capture of that world, made on first use.
  static ScreenCapture& Of(World& world);
  static ScreenCapture& Current();

  // None: headless again.
  void SetWriter(Writer writer) { writer_ = std::move(writer); }
  void SetReader(Reader reader) { reader_ = std::move(reader); }
  bool hasFrames() const { return static_cast<bool>(writer_); }

  // Asks for the screen at the path relative to the data folder once the frame is drawn. An
  // absolute path, or one with a ".." part, is refused with a warning. True when the shot will be
  // written (a front end draws frames and the path is fine). Every path asked for is recorded.
  bool CaptureScreenshot(std::string_view relativePath, int superSize = 1);
  // The paths asked for, in order.
  const std::vector<std::string>& requestedPaths() const { return requestedPaths_; }
  // For the front end, after drawing a frame: writes the shots asked for, creating their folders;
  // a file that cannot be written is reported with a warning.
  void WriteRequested();

  // The pixels of the area clipped to the screen; an empty picture when nothing of it is on the
  // screen or no frame was drawn.
  Picture ReadPixels(PixelArea area) const;

 private:
  struct Request {
    Files::Path file;
    int superSize = 1;
  };
  Writer writer_;
  Reader reader_;
  std::vector<std::string> requestedPaths_;
  std::vector<Request> waiting_;
};

}  // namespace engine
