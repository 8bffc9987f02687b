/*
 * Runs the engine's immediate GUI pass inside a Dear ImGui frame and draws the result with the SDL
 * renderer. DrawPass feeds the mouse in, opens one window over the whole screen and runs the pass;
 * BeginPass, Draw and EndPass collect its controls and the rectangles that take presses.
 * MousePress tests against the rectangles of the last finished pass, and presses and releases wait
 * in a queue that DrawPass empties one change at a time. Draw leaves its answers in shared fields,
 * so Clicked and Edited speak of the control drawn last. A character first met in Draw has its
 * glyph only after the next DrawPass rebuilds the font atlas.
 */
#include "app/sdl/window_debug_gui.h"

#include <SDL.h>
#include <imgui.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>

#include "app/window/draw_list.h"
#include "engine/debug_draw.h"
#include "engine/math/mathf.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/text/utf8.h"

namespace wx {

namespace {

// Both font files are loaded at this pixel size, and Draw centres labels by it.
constexpr float kFontSize = 26;
constexpr size_t kTextFieldBytes = 1024;
constexpr int kCircleSegments = 24;
// Bounds the work for one mesh: with three lines a triangle, at most 60000 lines.
constexpr size_t kMaxMeshTriangles = 20000;

// The text without its rich-text tags, and the colour of its first coloured run.
std::string PlainText(const std::string& text, ImVec4& color) {
  // The colour is written only when a run has text, so the caller must set a default first. Later
  // runs add their text but not their colour.
  std::string plain;
  bool coloured = false;
  for (const TextRun& run : ParseRichText(text, engine::Color::white, true)) {
    if (!coloured && !run.text.empty()) {
      color = ImVec4(run.color.r, run.color.g, run.color.b, run.color.a);
      coloured = true;
    }
    plain += run.text;
  }
  // "##" would be read as the start of an id.
  for (size_t at = plain.find("##"); at != std::string::npos; at = plain.find("##", at)) plain.replace(at, 2, "# ");
  // Each search starts again where the last replacement was made, so longer runs are broken up
  // too: "####" becomes "# ##" and then "# # ".
  return plain;
}

// ImGui's draw lists take two opposite corners where Rect keeps a size: a rectangle at (10, 20) of
// 100 by 30 gives (10, 20) and (110, 50).
ImVec2 Corner(const engine::Rect& r) { return ImVec2(r.x, r.y); }
ImVec2 FarCorner(const engine::Rect& r) { return ImVec2(r.x + r.width, r.y + r.height); }

// One byte a channel with red lowest, the order in which Render and DrawShapes take colours apart.
// The clamp keeps a channel from spilling into the next byte: 1.2 gives 306, held at 255.
ImU32 Packed(engine::Color c) {
  const auto channel = [](float v) { return std::clamp(engine::Mathf::RoundToInt(v * 255.f), 0, 255); };
  return IM_COL32(channel(c.r), channel(c.g), channel(c.b), channel(c.a));
}

}  // namespace

WindowDebugGui::WindowDebugGui(engine::World& world, SDL_Renderer* renderer, std::string latinFont,
                               std::string chineseFont)
    : world_(world), renderer_(renderer), latinFont_(std::move(latinFont)), chineseFont_(std::move(chineseFont)) {
  // ImGui's calls act on one global current context. The one found here is put back at the end, so
  // other users of the library in the process are not disturbed; DrawPass does the same.
  ImGuiContext* kept = ImGui::GetCurrentContext();
  context_ = ImGui::CreateContext();
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  // With a null name ImGui neither reads nor writes its settings file in the working directory.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  BuildFonts();
  ImGui::StyleColorsDark();
  ImGuiStyle& style = ImGui::GetStyle();
  style.FrameRounding = 3;
  // Buttons, toggles and fields stand opaque over the picture, so that the titles and texts
  // under them do not show through their words.
  style.Colors[ImGuiCol_Button] = ImVec4(0.14f, 0.27f, 0.45f, 1);
  style.Colors[ImGuiCol_ButtonHovered] = ImVec4(0.22f, 0.42f, 0.7f, 1);
  style.Colors[ImGuiCol_ButtonActive] = ImVec4(0.1f, 0.36f, 0.72f, 1);
  style.Colors[ImGuiCol_FrameBg] = ImVec4(0.12f, 0.18f, 0.28f, 1);
  style.Colors[ImGuiCol_FrameBgHovered] = ImVec4(0.18f, 0.28f, 0.42f, 1);
  style.Colors[ImGuiCol_FrameBgActive] = ImVec4(0.22f, 0.34f, 0.5f, 1);
  ImGui::SetCurrentContext(kept);
}

// Works on the current context's atlas, so context_ must be current. It must also run outside a
// frame, since the atlas may not change between NewFrame and Render.
void WindowDebugGui::BuildFonts() {
  ImFontAtlas& fonts = *ImGui::GetIO().Fonts;
  fonts.Clear();
  // With an error code the file test answers false on failure instead of throwing.
  std::error_code error;
  const auto readable = [&](const std::string& file) {
    return !file.empty() && std::filesystem::is_regular_file(file, error);
  };
  const bool latin = readable(latinFont_);
  if (latin) fonts.AddFontFromFileTTF(latinFont_.c_str(), kFontSize);
  // Some font must be in the atlas before the Chinese one, because merging adds glyphs to the font
  // loaded before it.
  if (!latin) fonts.AddFontDefault();
  ranges_.clear();
  // Each character becomes a range of its own, first and last alike: 0x6C34 and 0x706B give 6C34,
  // 6C34, 706B, 706B. The casts lose nothing, as Draw keeps only characters up to 0xFFFF.
  for (char32_t c : extraCharacters_) {
    ranges_.push_back(static_cast<unsigned short>(c));
    ranges_.push_back(static_cast<unsigned short>(c));
  }
  if (!ranges_.empty() && readable(chineseFont_)) {
    // Zero ends the list. The atlas keeps the pointer until it is built, which is why the ranges
    // live in a member and not in a local.
    ranges_.push_back(0);
    ImFontConfig merged;
    merged.MergeMode = true;
    fonts.AddFontFromFileTTF(chineseFont_.c_str(), kFontSize, &merged, ranges_.data());
  }
  unsigned char* pixels = nullptr;
  int width = 0, height = 0;
  // This call builds the atlas from the fonts added above; the pixels stay owned by the atlas.
  fonts.GetTexDataAsRGBA32(&pixels, &width, &height);
  if (fontTexture_) SDL_DestroyTexture(fontTexture_);
  fontTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, width, height);
  if (fontTexture_) {
    SDL_UpdateTexture(fontTexture_, nullptr, pixels, width * 4);
    // Glyph shapes are held in the texture's alpha, so without blending each letter would be a
    // solid block.
    SDL_SetTextureBlendMode(fontTexture_, SDL_BLENDMODE_BLEND);
  }
  // Draw commands carry this id, and Render casts it back to the texture. It has to be set again
  // after each rebuild, because the old texture is gone.
  fonts.SetTexID(static_cast<ImTextureID>(fontTexture_));
  rebuildFonts_ = false;
}

// The texture belongs to the renderer, so the renderer must still exist here.
WindowDebugGui::~WindowDebugGui() {
  ImGui::DestroyContext(context_);
  if (fontTexture_) SDL_DestroyTexture(fontTexture_);
}

// Only buttons, toggles and text fields have rectangles here; a press on a label or a box answers
// false and is not queued.
bool WindowDebugGui::MousePress(engine::Vector2 guiPoint) {
  mouse_ = guiPoint;
  const bool mine = std::any_of(lastClickable_.begin(), lastClickable_.end(),
                                [&](const engine::Rect& r) { return r.Contains(guiPoint); });
  if (mine) changes_.push_back({guiPoint, true});
  return mine;
}

void WindowDebugGui::MouseRelease(engine::Vector2 guiPoint) {
  mouse_ = guiPoint;
  // A release is queued only when it ends a press the GUI took, either already handed to ImGui or
  // still last in the queue. A press and release between two passes thus reach ImGui as down in
  // one pass and up in the next.
  if (mouseDown_ || (!changes_.empty() && changes_.back().down)) changes_.push_back({guiPoint, false});
}

void WindowDebugGui::MouseMove(engine::Vector2 guiPoint) { mouse_ = guiPoint; }

void WindowDebugGui::DrawPass(const FrameView& view) {
  if (engine::DebugDraw::Of(world_).visible) DrawShapes(view);
  ImGuiContext* kept = ImGui::GetCurrentContext();
  ImGui::SetCurrentContext(context_);
  if (rebuildFonts_) BuildFonts();
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(view.screenWidth, view.screenHeight);
  // ImGui requires a time step above zero, so a frame of no length counts as a millisecond.
  io.DeltaTime = std::max(world_.time().unscaledDeltaTime(), 1.f / 1000.f);
  // A queued change brings its own point: a press at (100, 50) lands there even if the mouse has
  // since moved to (300, 50). With an empty queue the latest position is used and the button stays
  // as it was.
  engine::Vector2 pointer = mouse_;
  if (!changes_.empty()) {
    pointer = changes_.front().point;
    mouseDown_ = changes_.front().down;
    changes_.pop_front();
  }
  io.MousePos = ImVec2(pointer.x, pointer.y);
  io.MouseDown[0] = mouseDown_;
  ImGui::NewFrame();
  engine::ImmediateGui& gui = engine::ImmediateGui::Of(world_);
  // The window starts at the origin, fills the screen and has no padding, so the controls' screen
  // rectangles can be used as they are and none is cut by its edge.
  ImGui::SetNextWindowPos(ImVec2(0, 0));
  ImGui::SetNextWindowSize(io.DisplaySize);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
  ImGui::Begin("##wuxing_debug_gui", nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoMove |
                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus |
                   ImGuiWindowFlags_NoScrollWithMouse);
  // Draw adds to the current ImGui window, so the pass has to run between Begin and End.
  gui.RunPass();
  ImGui::End();
  // The count must match the two style variables pushed above.
  ImGui::PopStyleVar(2);
  // Closes the frame even when no control was drawn, as each NewFrame needs its end.
  ImGui::Render();
  if (!last_.empty()) Render(view);
  ImGui::SetCurrentContext(kept);
}

void WindowDebugGui::BeginPass(engine::Vector2 /*screenSize*/) {
  drawing_.clear();
  clickable_.clear();
  // Ids are counted from zero in each pass, so a control keeps its id while the number of controls
  // before it stays the same. ImGui ties a held button or an active field to that id from pass to
  // pass.
  controlIndex_ = 0;
}

// The finished lists replace the old ones at once, so the mouse methods and controls() do not see
// a half-built pass. BeginPass clears the moved-from lists before they are filled again.
void WindowDebugGui::EndPass() {
  last_ = std::move(drawing_);
  lastClickable_ = std::move(clickable_);
}

// Clicked and Edited ignore their argument, so the answer for a control must be fetched before the
// next one is drawn.
void WindowDebugGui::Draw(const engine::GuiControl& control) {
  using Kind = engine::GuiControl::Kind;
  drawing_.push_back(control);
  lastClicked_ = false;
  ImDrawList* list = ImGui::GetWindowDrawList();
  ImVec4 color(1, 1, 1, 1);
  const std::string text = PlainText(control.text, color);
  std::u32string characters;
  engine::DecodeUtf8(text, characters);
  // Characters up to 0xFF are in ImGui's default range, and those above 0xFFFF do not fit the
  // 16-bit ranges. Insertion succeeds only the first time, so a character asks for one rebuild:
  // 0xE9 asks for none, 0x6C34 for one.
  for (char32_t c : characters)
    if (c > 0xFF && c <= 0xFFFF && extraCharacters_.insert(c).second) rebuildFonts_ = true;
  color.w *= control.color.a;
  const engine::Rect& r = control.position;
  // The index keeps controls with the same text apart, such as two buttons both named "Add".
  ImGui::PushID(controlIndex_++);
  ImGui::PushStyleVar(ImGuiStyleVar_Alpha, std::clamp(control.color.a, 0.f, 1.f));
  switch (control.kind) {
    case Kind::Label: {
      // Text longer than the label is cut at its rectangle.
      list->PushClipRect(Corner(r), FarCorner(r), true);
      // A shade behind the text keeps it readable over the picture.
      if (!text.empty()) {
        // Fits the shade to the text with 4 pixels on each side, but no wider than the label: text
        // 92 wide in a label of 300 gets a shade of 100, text 400 wide one of 300.
        const float width = std::min(r.width, ImGui::CalcTextSize(text.c_str()).x + 8);
        list->AddRectFilled(Corner(r), ImVec2(r.x + width, r.y + r.height),
                            Packed(engine::Color(0.05f, 0.05f, 0.08f, 0.7f * control.color.a)), 3);
      }
      // Centred in height: a label 40 high starts its text 7 below the top. One lower than the
      // font starts at its top edge, not above it.
      list->AddText(ImVec2(r.x + 4, r.y + std::max(0.f, (r.height - kFontSize) / 2)), ImGui::GetColorU32(color),
                    text.c_str());
      list->PopClipRect();
      break;
    }
    case Kind::Box:
    case Kind::Window: {
      list->AddRectFilled(Corner(r), FarCorner(r), Packed(engine::Color(0.08f, 0.08f, 0.11f, 0.82f * control.color.a)),
                          4);
      list->AddText(ImVec2(r.x + 6, r.y + 4), ImGui::GetColorU32(color), text.c_str());
      break;
    }
    case Kind::Button: {
      ImGui::SetCursorScreenPos(Corner(r));
      ImGui::PushStyleColor(ImGuiCol_Text, color);
      // True in the pass where the button is released over the control it was pressed on.
      lastClicked_ = ImGui::Button(text.c_str(), ImVec2(r.width, r.height));
      ImGui::PopStyleColor();
      clickable_.push_back(r);
      break;
    }
    case Kind::Toggle: {
      ImGui::SetCursorScreenPos(Corner(r));
      // ImGui flips this copy, which is then dropped; only the click is reported.
      bool on = control.on;
      lastClicked_ = ImGui::Checkbox(text.c_str(), &on);
      clickable_.push_back(r);
      break;
    }
    case Kind::TextField: {
      ImGui::SetCursorScreenPos(Corner(r));
      ImGui::SetNextItemWidth(r.width);
      std::array<char, kTextFieldBytes> buffer{};
      // One byte is kept for the closing zero, so at most 1023 bytes are copied.
      const size_t length = std::min(control.text.size(), buffer.size() - 1);
      std::copy_n(control.text.begin(), length, buffer.begin());
      ImGui::InputText("##field", buffer.data(), buffer.size());
      // Taken whether or not the text changed, so an untouched field answers with the text it was
      // given.
      lastEdited_ = buffer.data();
      clickable_.push_back(r);
      break;
    }
    // These draw nothing themselves, but are still recorded and use up an id.
    case Kind::Area:
    case Kind::ScrollView:
      break;
  }
  if (control.focused) list->AddRect(Corner(r), FarCorner(r), IM_COL32(255, 220, 40, 255), 3, 0, 3);
  ImGui::PopStyleVar();
  ImGui::PopID();
}

bool WindowDebugGui::Clicked(const engine::GuiControl& /*control*/) { return lastClicked_; }

std::string WindowDebugGui::Edited(const engine::GuiControl& /*control*/) { return lastEdited_; }

// Turns ImGui's triangles into SDL geometry, with points and clip rectangles both passed through
// the view so that they stay in step.
void WindowDebugGui::Render(const FrameView& view) {
  const ImDrawData* data = ImGui::GetDrawData();
  if (!data) return;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  for (int n = 0; n < data->CmdListsCount; ++n) {
    const ImDrawList* list = data->CmdLists[n];
    vertices.resize(static_cast<size_t>(list->VtxBuffer.Size));
    for (int i = 0; i < list->VtxBuffer.Size; ++i) {
      const ImDrawVert& v = list->VtxBuffer[i];
      const engine::Vector2 at = view.Out(engine::Vector2(v.pos.x, v.pos.y));
      vertices[static_cast<size_t>(i)] =
          SDL_Vertex{{at.x, at.y},
                     {static_cast<Uint8>(v.col & 0xFF), static_cast<Uint8>((v.col >> 8) & 0xFF),
                      static_cast<Uint8>((v.col >> 16) & 0xFF), static_cast<Uint8>((v.col >> 24) & 0xFF)},
                     {v.uv.x, v.uv.y}};
    }
    for (const ImDrawCmd& command : list->CmdBuffer) {
      // Callback commands carry no triangles to draw.
      if (command.UserCallback || command.ElemCount == 0) continue;
      const engine::Vector2 low = view.Out(engine::Vector2(command.ClipRect.x, command.ClipRect.y));
      const engine::Vector2 high = view.Out(engine::Vector2(command.ClipRect.z, command.ClipRect.w));
      // The start is rounded down and the size up: edges at 10.4 and 50.6 give a start of 10 and a
      // width of 41.
      const SDL_Rect clip{engine::Mathf::ToIntSaturating(std::floor(low.x)),
                          engine::Mathf::ToIntSaturating(std::floor(low.y)),
                          engine::Mathf::ToIntSaturating(std::ceil(high.x - low.x)),
                          engine::Mathf::ToIntSaturating(std::ceil(high.y - low.y))};
      if (clip.w <= 0 || clip.h <= 0) continue;
      SDL_RenderSetClipRect(renderer_, &clip);
      indices.resize(command.ElemCount);
      // Indices are relative to the command's first vertex, while the whole list's vertices are
      // passed: a stored 3 with a vertex offset of 100 means vertex 103.
      for (unsigned i = 0; i < command.ElemCount; ++i)
        indices[i] = static_cast<int>(list->IdxBuffer[static_cast<int>(command.IdxOffset + i)] + command.VtxOffset);
      SDL_RenderGeometry(renderer_, static_cast<SDL_Texture*>(command.GetTexID()), vertices.data(),
                         static_cast<int>(vertices.size()), indices.data(), static_cast<int>(indices.size()));
    }
  }
  // The clip is renderer state and would otherwise cut whatever is drawn next.
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void WindowDebugGui::DrawShapes(const FrameView& view) {
  const engine::Camera* camera = engine::Camera::main();
  const engine::Screen& screen = world_.screen();
  const auto height = static_cast<float>(screen.height);
  // A point of the shape's space where the window draws it; none behind the camera.
  const auto project = [&](const engine::Matrix4x4& matrix, engine::Vector3 point, engine::Vector2& out) {
    const engine::Vector3 onScreen = engine::WorldToScreenPointOf(camera, matrix.MultiplyPoint3x4(point), screen);
    if (camera && onScreen.z < 0) return false;
    // Screen points count from the lower left and the view from the top left: on a screen 1080
    // high, 1000 becomes 80.
    out = view.Out(engine::Vector2(onScreen.x, height - onScreen.y));
    return true;
  };
  // A line with either end behind the camera is left out whole, not cut where it passes the
  // camera.
  const auto line = [&](const engine::Matrix4x4& matrix, engine::Vector3 a, engine::Vector3 b) {
    engine::Vector2 from, to;
    if (project(matrix, a, from) && project(matrix, b, to)) SDL_RenderDrawLineF(renderer_, from.x, from.y, to.x, to.y);
  };
  // The two axes must be perpendicular and of unit length for a true circle. Each of the 24
  // segments spans 15 degrees, and the last ends where the first began.
  const auto circle = [&](const engine::Matrix4x4& matrix, engine::Vector3 center, engine::Vector3 u, engine::Vector3 v,
                          float radius) {
    for (int i = 0; i < kCircleSegments; ++i) {
      const float a = 2 * 3.14159265f * static_cast<float>(i) / kCircleSegments;
      const float b = 2 * 3.14159265f * static_cast<float>(i + 1) / kCircleSegments;
      line(matrix, center + (u * std::cos(a) + v * std::sin(a)) * radius,
           center + (u * std::cos(b) + v * std::sin(b)) * radius);
    }
  };
  // Without blending, SDL's lines would ignore the alpha of the shape's colour.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  for (const engine::DebugShape& shape : engine::DebugDraw::Of(world_).shapes()) {
    const ImU32 c = Packed(shape.color);
    SDL_SetRenderDrawColor(renderer_, c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF, (c >> 24) & 0xFF);
    using Kind = engine::DebugShape::Kind;
    using engine::Vector3;
    switch (shape.kind) {
      case Kind::Line:
        line(shape.matrix, shape.a, shape.b);
        break;
      case Kind::WireSphere:
      case Kind::Sphere:
        // Three circles through the centre, one in each plane of the axes, stand for the sphere;
        // the solid kind looks the same as the wire one.
        circle(shape.matrix, shape.a, Vector3::right, Vector3::up, shape.radius);
        circle(shape.matrix, shape.a, Vector3::up, Vector3::forward, shape.radius);
        circle(shape.matrix, shape.a, Vector3::forward, Vector3::right, shape.radius);
        break;
      case Kind::WireBox:
      case Kind::Box: {
        const Vector3 h = shape.size * 0.5f;
        // The bits of the number choose the side on x, y and z: corner 5 is 4 + 1, so far on x and
        // z and near on y.
        const auto corner = [&](int i) {
          return shape.a + Vector3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
        };
        // Each edge joins two corners that differ in one bit and is drawn from the one without it,
        // so the 12 edges come once each: corner 0 draws three, corner 7 none.
        for (int i = 0; i < 8; ++i)
          for (int bit : {1, 2, 4})
            if (!(i & bit)) line(shape.matrix, corner(i), corner(i | bit));
        break;
      }
      case Kind::WireMesh:
      case Kind::Mesh: {
        if (!shape.mesh) break;
        const auto& v = shape.mesh->vertices;
        const auto& t = shape.mesh->triangles;
        // The division drops an incomplete triangle at the end: 8 indices make 2 triangles.
        const size_t triangles = std::min(t.size() / 3, kMaxMeshTriangles);
        const auto at = [&](int index) { return index >= 0 && static_cast<size_t>(index) < v.size(); };
        for (size_t i = 0; i < triangles; ++i) {
          const int a = t[3 * i], b = t[3 * i + 1], d = t[3 * i + 2];
          // A triangle naming a vertex the mesh does not have is skipped, so nothing is read
          // outside the array.
          if (!at(a) || !at(b) || !at(d)) continue;
          line(shape.matrix, v[static_cast<size_t>(a)], v[static_cast<size_t>(b)]);
          line(shape.matrix, v[static_cast<size_t>(b)], v[static_cast<size_t>(d)]);
          line(shape.matrix, v[static_cast<size_t>(d)], v[static_cast<size_t>(a)]);
        }
        break;
      }
    }
  }
}

}  // namespace wx
