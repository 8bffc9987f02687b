/*
 * Registers, under each debug component's name, a list of its fields with their type names and the
 * attributes that label them, bound them or decide when they show. Mark builds the attributes,
 * PanelFields supplies the fields that two of the panels share, and DescribeDebugComponents hands
 * the finished lists to PropertyDescriptions. Components, fields and conditions are tied together
 * by plain strings, which the compiler does not check. Renaming a field therefore means changing
 * its entry here and every condition that mentions it.
 */
#include "debug/tools/debug_descriptions.h"

#include <memory>

#include "debug/tools/inspector_attributes.h"
#include "engine/property_descriptions.h"

namespace wx {

namespace {

using Field = engine::PropertyDescription;
// Builds an attribute of type A in place and returns it as a shared pointer to the constant base,
// so A has to derive from PropertyAttribute. A bare braced list cannot be deduced as one of the
// arguments, so callers pass a named or fully typed vector.
template <class A, class... Args>
std::shared_ptr<const engine::PropertyAttribute> Mark(Args&&... args) {
  return std::make_shared<const A>(std::forward<Args>(args)...);
}

// Returns a new list on each call, so a caller may add to its copy without changing another
// component's fields. An empty pair of braces means a field with no attribute. The fields after
// gainFocusButton depend on it and show only while it holds a name. StepRange takes both bounds
// first and the step last, so lineHeight runs from 10 to 120 by 2.
std::vector<Field> PanelFields() {
  return {
      {"drawInEditorMode", "bool", {}},
      {"skin", "GuiSkin", {}},
      {"topLeft", "Vector2", {}},
      {"verticleOffset", "float", {}},
      {"horizontalOffset", "float", {}},
      {"labelWidth", "float", {Mark<ClampAttribute>(0.f, 4096.f)}},
      {"buttonWidth", "float", {Mark<ClampAttribute>(0.f, 4096.f)}},
      {"lineHeight", "float", {Mark<StepRange>(10.f, 120.f, 2.f)}},
      {"overrideTextSize", "unsigned int", {Mark<OverrideLabel>("Text size (0: the skin's)")}},
      {"drawCloseButton", "bool", {}},
      {"gainFocusButton", "string", {}},
      {"loseFocusButton", "string", {Mark<VisibleByStringPropertyNotEmpty>("gainFocusButton")}},
      {"submitButton", "string", {Mark<VisibleByStringPropertyNotEmpty>("gainFocusButton")}},
      {"horizontalAxis", "string", {Mark<VisibleByStringPropertyNotEmpty>("gainFocusButton")}},
      {"verticalAxis", "string", {Mark<VisibleByStringPropertyNotEmpty>("gainFocusButton")}},
  };
}

}  // namespace

void DescribeDebugComponents() {
  using engine::PropertyDescriptions;
  PropertyDescriptions::Describe("EasyDebugGui", PanelFields());
  // The log console has all the panel's fields, followed by four of its own.
  std::vector<Field> console = PanelFields();
  // One list serves the three popups below, so a colour added here is offered in each of them.
  const std::vector<std::string> colors = {"white", "yellow", "red", "lime", "cyan", "orange"};
  // StepperInt takes the step first and then the bounds: steps of 1, from 1 to 1000. The order
  // differs from that of StepRange above.
  console.push_back({"historyCount", "int", {Mark<StepperInt>(1, 1, 1000)}});
  console.push_back({"defaultColorCode", "string", {Mark<PopupString>(colors)}});
  console.push_back({"warningColorCode", "string", {Mark<PopupString>(colors)}});
  console.push_back({"errorColorCode", "string", {Mark<PopupString>(colors)}});
  // The list may be moved because nothing reads it afterwards.
  PropertyDescriptions::Describe("GuiLogConsole", std::move(console));
  // With no method given, the condition on historyCount tests for equality: 1 hides reversed,
  // while 2 or more shows it. The two colours appear only while tintText is on.
  PropertyDescriptions::Describe("UiLogConsole",
                                 {
                                     {"historyCount", "int", {Mark<StepperInt>(1, 1, 1000)}},
                                     // Order and removal matter only with more than one line kept.
                                     {"reversed", "bool", {Mark<InvisibleByIntProperty>("historyCount", 1)}},
                                     {"tintText", "bool", {}},
                                     {"warningColor", "Color", {Mark<VisibleByBoolProperty>("tintText")}},
                                     {"errorColor", "Color", {Mark<VisibleByBoolProperty>("tintText")}},
                                     {"paused", "bool", {}},
                                     {"onConsoleTextUpdated", "StringEvent", {}},
                                 });
  // The 2 for hideDelay is an index into the Visibility enumeration, so reordering that
  // enumeration changes when the delay shows. The field carries two attributes that work side by
  // side: one decides whether it is shown, the other keeps it between 0 and 600.
  PropertyDescriptions::Describe(
      "EasyDebugGuiButton",
      {
          {"drawInEditorMode", "bool", {}},
          {"skin", "GuiSkin", {}},
          {"visibility", "EasyDebugGuiButton.Visibility", {}},
          {"hideDelay", "float", {Mark<VisibleByEnumProperty>("visibility", 2), Mark<ClampAttribute>(0.f, 600.f)}},
          {"pivotPosition", "EasyDebugGuiButton.PivotPositionTypes", {}},
          {"position", "Rect", {}},
          {"label", "string", {Mark<SingleLineLabel>()}},
          {"clicked", "SceneEvent", {}},
      });
  // Index 0 hides the colour and includeChildren; every other method shows them. The drawMethod
  // field itself has no condition, so it can be changed back.
  PropertyDescriptions::Describe("DrawChildCollidersGizmos",
                                 {
                                     // DrawMethod None is the enumeration's first value (index 0).
                                     {"color", "Color", {Mark<InvisibleByEnumProperty>("drawMethod", 0)}},
                                     {"includeChildren", "bool", {Mark<InvisibleByEnumProperty>("drawMethod", 0)}},
                                     {"drawMethod", "DrawChildCollidersGizmos.DrawMethod", {}},
                                 });
  // While anyKey is on, both the key and onKeyUp are hidden, which leaves onKeyDown as the one
  // event to fill in.
  PropertyDescriptions::Describe("KeyboardEventTrigger",
                                 {
                                     {"anyKey", "bool", {}},
                                     {"key", "KeyCode", {Mark<InvisibleByBoolProperty>("anyKey")}},
                                     {"onKeyDown", "SceneEvent", {}},
                                     {"onKeyUp", "SceneEvent", {Mark<InvisibleByBoolProperty>("anyKey")}},
                                 });
  PropertyDescriptions::Describe("InputButtonEventTrigger", {
                                                                {"buttonName", "string", {Mark<FlexibleLabel>()}},
                                                                {"activeByInputModule", "bool", {}},
                                                                {"useVinput", "bool", {}},
                                                                {"onButtonDown", "SceneEvent", {}},
                                                                {"onButtonUp", "SceneEvent", {}},
                                                            });
  // The offset and the axes show only once a source is set. The texts for editorUpdateMethod are
  // split at their operator: "axisX!=0" gives the name axisX and the value 0. They are written
  // without blanks because a blank before the operator would become part of the name, and no field
  // is called that.
  PropertyDescriptions::Describe(
      "LocalPositionCopier",
      {
          {"source", "Transform", {}},
          {"offset", "Vector3", {Mark<VisibleByRefPropertyNotNull>("source")}},
          {"axisX", "AxisCopyMethod", {Mark<VisibleByRefPropertyNotNull>("source")}},
          {"axisY", "AxisCopyMethod", {Mark<VisibleByRefPropertyNotNull>("source")}},
          {"axisZ", "AxisCopyMethod", {Mark<VisibleByRefPropertyNotNull>("source")}},
          {"editorOnly", "bool", {}},
          {"editorUpdateMethod",
           "UpdateMethod",
           {Mark<VisibleByMultiProperties>(std::vector<std::string>{"axisX!=0", "axisY!=0", "axisZ!=0"})}},
      });
  // The method has to be given, since a comparison for equality would show the colour only at 0.
  // With Greater, a record time of 0 hides it and 0.5 shows it; the clamp keeps the time from
  // going below 0.
  PropertyDescriptions::Describe(
      "HistoryMotionDebugLine",
      {
          {"target", "Transform", {}},
          {"historyRecordTime", "float", {Mark<ClampAttribute>(0.f, 60.f)}},
          // The trail's colour matters only while it lasts.
          {"color",
           "Color",
           {Mark<VisibleByFloatProperty>("historyRecordTime", 0.f, SwitchConditionFloatBase::CompareMethod::Greater)}},
      });
  PropertyDescriptions::Describe("TextDisplayChecker",
                                 {
                                     {"uiTextCheckSettings", "TextDisplayChecker.UiTextCheckSettings", {}},
                                     {"uiTextDefaultStates", "List<TextDisplayChecker.UiTextDefaultState>", {}},
                                 });
  // The hotspot shows only while a cursor texture is set.
  PropertyDescriptions::Describe("FixRecorderNoCursor",
                                 {
                                     {"cursorTexture", "Texture", {}},
                                     {"cursorHotspot", "Vector2", {Mark<VisibleByRefPropertyNotNull>("cursorTexture")}},
                                     {"isRecording", "bool", {}},
                                 });
  // Only smoothFov depends on another field. The position and rotation entries have no condition
  // and stay visible whatever syncFov says, and smoothTime is bounded to 0 to 10.
  PropertyDescriptions::Describe("SyncCameraWithSceneView",
                                 {
                                     {"executeInEditMode", "bool", {}},
                                     {"syncFov", "bool", {}},
                                     {"smoothTime", "float", {Mark<ClampAttribute>(0.f, 10.f)}},
                                     {"smoothPosition", "SmoothVector3", {}},
                                     {"smoothRotation", "SmoothRotation", {}},
                                     // The field of view is followed only when it is synced.
                                     {"smoothFov", "SmoothFloat", {Mark<VisibleByBoolProperty>("syncFov")}},
                                 });
}

}  // namespace wx
