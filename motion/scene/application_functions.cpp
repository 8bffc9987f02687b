#include "motion/scene/application_functions.h"

#include "engine/world.h"

namespace wx {

ApplicationFunctions::ApplicationFunctions() { RegisterMessage("Quit", &ApplicationFunctions::Quit); }

void ApplicationFunctions::Quit() { world().Quit(); }

}  // namespace wx
