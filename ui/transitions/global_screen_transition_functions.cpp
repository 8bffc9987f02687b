/*
 * Lets messages drive the screen cover by name: the constructor registers the handlers, and each
 * handler passes its call on to the cover. The cover is fetched through Instance every time and
 * not stored, so the first message also creates it when there is none, and one destroyed in
 * between is replaced.
 */
#include "ui/transitions/global_screen_transition_functions.h"

#include "engine/math/color.h"
#include "ui/transitions/global_screen_transition.h"

namespace wx {

GlobalScreenTransitionFunctions::GlobalScreenTransitionFunctions() {
  // Senders find a handler by this text and not by the method's name, so the text has to stay the
  // same when a method is renamed.
  RegisterMessage("TintBlack", &GlobalScreenTransitionFunctions::TintBlack);
  RegisterMessage("TintWhite", &GlobalScreenTransitionFunctions::TintWhite);
  // A binding with a constant passes whether the move is instant; one without passes nothing.
  RegisterMessage("TransitionIn", static_cast<void (GlobalScreenTransitionFunctions::*)(bool)>(
                                      &GlobalScreenTransitionFunctions::TransitionIn));
  // The cast picks the overload that takes the flag from the two methods of this name.
  RegisterMessage("TransitionOut", static_cast<void (GlobalScreenTransitionFunctions::*)(bool)>(
                                       &GlobalScreenTransitionFunctions::TransitionOut));
}

void GlobalScreenTransitionFunctions::TintBlack() {
  // Works on a colour fade only; with another kind of child it ends in a warning and the colour
  // stays.
  GlobalScreenTransition::Instance()->SetChildColorScreenTransitionColor(engine::Color(0, 0, 0, 1));
}

void GlobalScreenTransitionFunctions::TintWhite() {
  GlobalScreenTransition::Instance()->SetChildColorScreenTransitionColor(engine::Color(1, 1, 1, 1));
}

void GlobalScreenTransitionFunctions::TransitionIn(bool instant) {
  GlobalScreenTransition::Instance()->TransitionIn(instant);
}

void GlobalScreenTransitionFunctions::TransitionOut(bool instant) {
  GlobalScreenTransition::Instance()->TransitionOut(instant);
}

}  // namespace wx
