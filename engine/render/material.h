#pragma once
// A material: named shader properties holding colours, floats and textures (each texture with its
// offset and scale). The main texture and main colour are the properties "_MainTex" and "_Color";
// a model's own colour is "_BaseColor", and "_Blend" says how a material laid over others mixes
// with what is drawn below it (see BlendMode).
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/object.h"
#include "engine/render/texture.h"
#include "engine/resources.h"

namespace engine {

class Material : public Asset {
 public:
  static constexpr std::string_view kMainTexture = "_MainTex";
  static constexpr std::string_view kMainColor = "_Color";
  static constexpr std::string_view kBaseColor = "_BaseColor";
  static constexpr std::string_view kBlend = "_Blend";
  // The values of "_Blend": drawn over what is below (the default, 0), added to it, or multiplying it.
  enum class BlendMode { Alpha = 0, Additive = 2, Multiply = 3 };

  // A new material's main colour is opaque white, as the default shader starts.
  explicit Material(std::string name = {});

  // A colour that was never set reads (0, 0, 0, 0).
  Color GetColor(std::string_view name) const;
  void SetColor(std::string_view name, Color color);
  // Whether the colour property was ever set (a new material has its main colour).
  bool HasColor(std::string_view name) const { return colors_.find(name) != colors_.end(); }
  // A float that was never set reads 0.
  float GetFloat(std::string_view name) const {
    auto it = floats_.find(name);
    return it != floats_.end() ? it->second : 0.0f;
  }
  void SetFloat(std::string_view name, float value) { floats_.insert_or_assign(std::string(name), value); }
  bool HasFloat(std::string_view name) const { return floats_.find(name) != floats_.end(); }
  // "_Blend" as a mode: a value that is none of the modes reads as Alpha.
  BlendMode blendMode() const;
  void SetBlendMode(BlendMode mode) { SetFloat(kBlend, static_cast<float>(mode)); }
  // A texture that was never set (or was destroyed) reads none, with offset (0, 0) and scale (1, 1).
  Texture* GetTexture(std::string_view name) const;
  void SetTexture(std::string_view name, Texture* texture);
  Vector2 GetTextureOffset(std::string_view name) const;
  void SetTextureOffset(std::string_view name, Vector2 offset);
  Vector2 GetTextureScale(std::string_view name) const;
  void SetTextureScale(std::string_view name, Vector2 scale);

  // The order in which the material draws among others, lower first (a new material draws with the
  // opaque geometry, 2000; transparent materials draw from 3000 on).
  int renderQueue = 2000;

  Color color() const { return GetColor(kMainColor); }
  void SetColor(Color color) { SetColor(kMainColor, color); }
  Texture* mainTexture() const { return GetTexture(kMainTexture); }
  void SetMainTexture(Texture* texture) { SetTexture(kMainTexture, texture); }
  Vector2 mainTextureOffset() const { return GetTextureOffset(kMainTexture); }
  void SetMainTextureOffset(Vector2 offset) { SetTextureOffset(kMainTexture, offset); }
  Vector2 mainTextureScale() const { return GetTextureScale(kMainTexture); }
  void SetMainTextureScale(Vector2 scale) { SetTextureScale(kMainTexture, scale); }

 private:
  struct TextureSlot {
    Ref<Texture> texture;
    Vector2 offset{0.0f, 0.0f};
    Vector2 scale{1.0f, 1.0f};
  };
  TextureSlot& Slot(std::string_view name);
  const TextureSlot* FindSlot(std::string_view name) const;

  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, TextureSlot, std::less<>> textures_;
};

}  // namespace engine
