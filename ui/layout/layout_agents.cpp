/*
 * Turns simple calls from scene events into changes on interface components, and runs a few small
 * per-frame jobs beside them. The setters follow one pattern: find the target, do nothing if it is
 * missing, read the current value where only part of it changes, and write the whole value back.
 * Mask, layout group and scroll view setters use an assigned reference, slider setters look the
 * slider up on each call, and the layout element setters share a list gathered once. The camera
 * finder and the depth test component do their work and can then remove themselves, while the
 * scale watcher and the scroller keep running in Update.
 */
#include "ui/layout/layout_agents.h"

#include <utility>

#include "engine/format.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/world.h"

namespace wx {

// Scales are remembered by position in the child list, not by child. After a reorder a child is
// compared with the scale last stored at its new index, so swapping two children of equal scale
// marks nothing.
void RebuildLayoutOnChildScale::Update() {
  const auto& children = transform()->children();
  for (size_t i = 0; i < children.size(); ++i) {
    const engine::Vector3 scale = children[i]->localScale();
    // The limit is on the squared distance, so a change shorter than 0.00001 is ignored. The
    // stored scale is left alone in that case, so a slow drift adds up against the old value until
    // it passes the limit.
    if (i < childScales.size() && (childScales[i] - scale).sqrMagnitude() < 1e-10f) continue;
    // A child without a RectTransform is not marked, but its scale is still stored below, so it is
    // not taken for changed again next frame.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(children[i]))
      engine::LayoutRebuilder::MarkLayoutForRebuild(rect);
    if (i < childScales.size())
      childScales[i] = scale;
    else
      childScales.push_back(scale);
  }
  // Dropping the tail makes a child added later at such an index count as new, so it is marked
  // even if its scale equals that of the removed one.
  if (childScales.size() > children.size()) childScales.resize(children.size());
}

void FindCanvasUiCamera::Start() { StartRoutine(Find()); }

// The first search runs at once, but the camera is handed over a frame later at the earliest.
// After that the search repeats once a frame, with no limit, for as long as no object has the tag.
engine::Routine FindCanvasUiCamera::Find() {
  engine::GameObject* found = world().FindWithTag(uiCameraTag);
  co_await engine::NextFrame();
  while (!found) {
    found = world().FindWithTag(uiCameraTag);
    if (!found) co_await engine::NextFrame();
  }
  // The event fires once a camera is found, even if this object has no canvas. A tagged object
  // without a camera only gives the warning: the search does not resume, because the component is
  // destroyed in both cases.
  if (engine::Camera* camera = found->GetComponent<engine::Camera>()) {
    if (auto* canvas = GetComponent<engine::Canvas>()) canvas->SetWorldCamera(camera);
    onFound.Invoke();
  } else {
    engine::Log::WarningFormat(this, "Cannot find camera on: {0}", found);
  }
  engine::Destroy(this);
}

void SetUiDepthTestMode::OnEnable() {
  const auto graphics = includeChildren ? gameObject()->GetComponentsInChildren<engine::Graphic>(true)
                                        : gameObject()->GetComponents<engine::Graphic>();
  for (engine::Graphic* graphic : graphics) {
    // The depth test is written to a new material per graphic, so other users of the source
    // material keep theirs. A graphic without a material gets one made from the default interface
    // shader.
    const engine::Material* from = graphic->material();
    engine::Material* copy = from ? world().resources().Create<engine::Material>(*from)
                                  : world().resources().Create<engine::Material>("Default UI Material");
    copy->SetName(copy->name() + " (Depth Test)");
    // The property is a float, and an enum class does not convert by itself, hence the step
    // through int: Always becomes 8.0.
    copy->SetFloat(kDepthTestProperty, static_cast<float>(static_cast<int>(zTestMode)));
    graphic->SetMaterial(copy);
  }
  // Only this component goes; the graphics keep the materials they were given.
  if (autoDestroy) engine::Destroy(this);
}

// Writes one side and keeps the other three. The conditional picks the field to assign to, and a
// side other than 0, 1 or 2 falls through to w, the top.
void RectMask2DAgent::SetSide(int side, float value) {
  if (!rectMask2d) return;
  engine::Vector4 padding = rectMask2d->padding();
  (side == 0 ? padding.x : side == 1 ? padding.y : side == 2 ? padding.z : padding.w) = value;
  rectMask2d->SetPadding(padding);
}

// The share becomes a fixed distance at the time of the call: 0.25 of a mask 400 wide gives a
// padding of 100. If the mask is resized later, the padding stays at 100 until this is called
// again.
void RectMask2DAgent::SetSideByShare(int side, float share) {
  if (!rectMask2d || !rectMask2d->rectTransform()) return;
  const engine::Rect rect = rectMask2d->rectTransform()->rect();
  SetSide(side, share * (side == 0 || side == 2 ? rect.width : rect.height));
}

namespace {
void SetDirection(const engine::Component& owner, engine::Slider::Direction direction) {
  if (auto* slider = owner.GetComponent<engine::Slider>()) slider->SetDirection(direction);
}
}  // namespace

void SetSliderDirection::SetDirectionLeftToRight() { SetDirection(*this, engine::Slider::Direction::LeftToRight); }
void SetSliderDirection::SetDirectionRightToLeft() { SetDirection(*this, engine::Slider::Direction::RightToLeft); }
void SetSliderDirection::SetDirectionTopToBottom() { SetDirection(*this, engine::Slider::Direction::TopToBottom); }
void SetSliderDirection::SetDirectionBottomToTop() { SetDirection(*this, engine::Slider::Direction::BottomToTop); }

// The first call clears whatever the public list held and fills it from the root. Later calls
// return that list, so changing root or getMethod afterwards has no effect.
const std::vector<engine::Ref<engine::LayoutElement>>& LayoutElementsAgent::LayoutElements() {
  if (built_) return layoutElements;
  built_ = true;
  layoutElements.clear();
  engine::Transform* from = Root();
  if (getMethod == GetMethod::GetComponentsInChildren) {
    for (engine::LayoutElement* element : from->gameObject()->GetComponentsInChildren<engine::LayoutElement>())
      layoutElements.emplace_back(element);
  } else {
    // Looks at direct children only and takes at most one element from each; deeper descendants
    // need the other method.
    for (engine::Transform* child : from->children())
      if (auto* element = child->gameObject()->GetComponent<engine::LayoutElement>())
        layoutElements.emplace_back(element);
  }
  return layoutElements;
}

// The list is kept between calls, so an element may have been destroyed since it was gathered;
// such entries are skipped.
template <class Set>
void LayoutElementsAgent::ForEach(Set set) {
  for (const auto& element : LayoutElements())
    if (element) set(*element);
}

void LayoutElementsAgent::SetMinWidth(float value) {
  ForEach([value](engine::LayoutElement& e) { e.SetMinWidth(value); });
}
void LayoutElementsAgent::SetMinHeight(float value) {
  ForEach([value](engine::LayoutElement& e) { e.SetMinHeight(value); });
}
void LayoutElementsAgent::SetPreferredWidth(float value) {
  ForEach([value](engine::LayoutElement& e) { e.SetPreferredWidth(value); });
}
void LayoutElementsAgent::SetPreferredHeight(float value) {
  ForEach([value](engine::LayoutElement& e) { e.SetPreferredHeight(value); });
}

// The range is checked before the cast so that no value outside the enum reaches the group: -1 or
// 9 leaves the alignment as it was.
void LayoutGroupAgent::SetChildAlignment(int textAnchorValue) {
  if (actor && textAnchorValue >= 0 && textAnchorValue <= 8)
    actor->SetChildAlignment(static_cast<engine::TextAnchor>(textAnchorValue));
}

// Edits a copy and hands it back through SetPadding, so the sides the change does not touch keep
// their values and the group is told of the new padding in a single call.
template <class Change>
void LayoutGroupAgent::ChangePadding(Change change) {
  if (!actor) return;
  engine::RectOffset padding = actor->padding();
  change(padding);
  actor->SetPadding(padding);
}

void LayoutGroupAgent::SetPaddingLeft(int value) {
  ChangePadding([value](engine::RectOffset& p) { p.left = value; });
}
void LayoutGroupAgent::SetPaddingRight(int value) {
  ChangePadding([value](engine::RectOffset& p) { p.right = value; });
}
void LayoutGroupAgent::SetPaddingTop(int value) {
  ChangePadding([value](engine::RectOffset& p) { p.top = value; });
}
void LayoutGroupAgent::SetPaddingBottom(int value) {
  ChangePadding([value](engine::RectOffset& p) { p.bottom = value; });
}
void LayoutGroupAgent::SetPaddingLeftRight(int value) {
  ChangePadding([value](engine::RectOffset& p) { p.left = p.right = value; });
}
void LayoutGroupAgent::SetPaddingTopBottom(int value) {
  ChangePadding([value](engine::RectOffset& p) { p.top = p.bottom = value; });
}

// The cast gives null both for a missing actor and for a group that is not a grid, so either case
// does nothing. The other axis is read back to keep it.
void LayoutGroupAgent::SetGridSpacingX(float value) {
  if (auto* grid = dynamic_cast<engine::GridLayoutGroup*>(actor.get())) grid->SetSpacing({value, grid->spacing().y});
}
void LayoutGroupAgent::SetGridSpacingY(float value) {
  if (auto* grid = dynamic_cast<engine::GridLayoutGroup*>(actor.get())) grid->SetSpacing({grid->spacing().x, value});
}

void LayoutGroupAgent::Reset() {
  if (!actor) SetActor(GetComponent<engine::LayoutGroup>());
}

// Searches this object only, unlike Reset, which also looks below and above.
void ScrollRectAgent::OnEnable() {
  if (!actor) SetActor(GetComponent<engine::ScrollRect>());
}

void ScrollRectAgent::Reset() {
  if (actor) return;
  engine::ScrollRect* found = GetComponent<engine::ScrollRect>();
  if (!found) found = GetComponentInChildren<engine::ScrollRect>(true);
  if (!found) found = GetComponentInParent<engine::ScrollRect>(true);
  SetActor(found);
}

void ScrollRectAgent::SetScrollSensitivity(float scrollSensitivity) {
  if (actor) actor->SetScrollSensitivity(scrollSensitivity);
}

void ScrollRectAgent::Update() {
  engine::ScrollRect* scroll = Actor().get();
  engine::RectTransform* content = scroll ? scroll->content() : nullptr;
  if (!content) return;
  // Added every frame on top of the current position, so other movement of the content is kept. A
  // speed of 100 over a frame of 0.02 s moves it 2 units, and it goes on while the game's time
  // scale is 0.
  content->SetAnchoredPosition(content->anchoredPosition() + speed_ * world().time().unscaledDeltaTime());
  if (!logInfo) return;
  // Puts the number format into both placeholders: "f1" makes the pattern "({0:f1}, {1:f1})".
  auto text = [](engine::Vector2 v, const char* format) {
    return engine::Format(std::string("({0:") + format + "}, {1:" + format + "})", v.x, v.y);
  };
  engine::Log::Info(
      engine::Format("contentSize = {0}, normalizedPos = {1}, velocity ={2}", text(content->rect().size(), "f1"),
                     text(scroll->normalizedPosition(), "f2"), text(scroll->velocity(), "f2")),
      this);
}

}  // namespace wx
