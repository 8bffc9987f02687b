/*
 * Both calls go through a per-world holder, which is why neither takes a world argument.
 */
#include "engine/clipboard.h"

#include <utility>

#include "engine/world.h"

namespace engine {

namespace {
PerWorld<std::string> gClipboardText;
}  // namespace

std::string Clipboard::GetText() { return *gClipboardText; }

void Clipboard::SetText(std::string text) { *gClipboardText = std::move(text); }

}  // namespace engine
