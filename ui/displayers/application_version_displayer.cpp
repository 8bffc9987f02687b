/*
 * Formats the platform's version into textFormat and hands it to the object's generic text
 * displayer, if there is one.
 */
#include "ui/displayers/application_version_displayer.h"

#include "engine/format.h"
#include "engine/world.h"
#include "ui/displayers/text_displayer.h"

namespace wx {

void ApplicationVersionDisplayer::UpdateDisplay() {
  if (auto* displayer = GetComponent<GenericTextDisplayer>())
    displayer->SetText(engine::Format(textFormat, world().platform().version));
}

}  // namespace wx
