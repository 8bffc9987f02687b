/*
 * Writes the row that the base class chose for the language into a component or the transform of
 * the same object. An object that lacks the needed text or renderer is left unchanged.
 */
#include "localization/language_specified_content.h"

#include "engine/game_object.h"
#include "engine/render/renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/transform.h"

namespace wx {

void ChangeCharacterSizeByLanguage::ActivateContent(const CharacterSizeByLanguage& row) {
  auto* text = gameObject()->GetComponent<engine::TextMesh>();
  if (!text) return;
  // Both sizes are written, so a row that leaves fontSize at its default sets it to 0.
  text->SetCharacterSize(row.characterSize);
  text->SetFontSize(row.fontSize);
}

void ChangePositionByLanguage::ActivateContent(const PositionByLanguage& row) {
  gameObject()->transform()->SetLocalPosition(row.localPosition);
}

void ChangeTextureByLanguage::ActivateContent(const TextureByLangauge& row) {
  auto* renderer = gameObject()->GetComponent<engine::Renderer>();
  if (!renderer) return;
  if (engine::Material* material = renderer->material()) material->SetMainTexture(row.texture.get());
}

}  // namespace wx
