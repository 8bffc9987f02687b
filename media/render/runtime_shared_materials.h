#pragma once
// Run-time copies of materials shared between objects, and small helpers on renderers.
//
// A RuntimeSharedMaterial replaces one material slot of its object's renderer, when the object is
// created, by the copy that its storage holds for that material: every renderer that asks the same
// storage for the same material gets the same copy, which code may change at run time without
// touching the asset. A storage holds its copies by the source material's handle, drops entries
// whose source is gone, and releases its copies when it goes itself.
//
// OverrideRenderQueue sets the draw order of its renderer's material at the start; RendererFunctions
// add, insert and remove one material of its renderer; RenderersFlasher makes a set of renderers
// blink (hidden 0.03 s, shown 0.1 s) until it is stopped.
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/transform.h"

namespace wx {

class RuntimeSharedMaterialsStorage : public engine::Behaviour {
 public:
  static constexpr const char* kGlobalObjectName = "Global Runtime Shared Materials Storage";

  // Made on first use, on an object of its own that survives scene loads.
  static RuntimeSharedMaterialsStorage* GlobalInstance();

  // The copy for the material: a copy of this storage is returned as it is; a held copy is
  // returned again; else a new copy named "RUNTIME " and the source's name. None for none.
  engine::Material* GetRuntimeMaterial(engine::Material* material);
  // Source and copy, for the entries whose source is still there.
  std::vector<std::pair<engine::Material*, engine::Material*>> Entries() const;
  int CopyCount() const { return static_cast<int>(runtimeMaterialByOriginMaterials_.size()); }

 protected:
  void OnDestroy() override;

 private:
  // Drops the entries whose source was destroyed, releasing their copies.
  void DropGone();
  std::vector<std::pair<engine::Ref<engine::Material>, engine::Ref<engine::Material>>>
      runtimeMaterialByOriginMaterials_;
};

class RuntimeSharedMaterial : public engine::Behaviour {
 public:
  // The slot of the renderer's material list to replace.
  int materialIndex = 0;
  bool findStorageInParent = false;
  engine::Ref<RuntimeSharedMaterialsStorage> storage;
  bool logInfo = false;

  // What the editing tool does on a reset: an empty storage is looked for on the object and above.
  void Reset();

 protected:
  void Awake() override;
};

class OverrideRenderQueue : public engine::Behaviour {
 public:
  int renderQueue = 3001;
  bool useSharedMaterial = false;

  void SetRenderQueue();
  void LogRenderQueue();

 protected:
  void Start() override { SetRenderQueue(); }
};

class RendererFunctions : public engine::Behaviour {
 public:
  // Each first takes every occurrence of the material out of the renderer's shared materials.
  void AddMaterial(engine::Material* material);
  void InsertMaterial(int index, engine::Material* material);
  void RemoveMaterial(engine::Material* material);

 private:
  // The list without the material; false without a renderer.
  bool Without(engine::Material* material, std::vector<engine::Material*>& list) const;
};

class RenderersFlasher : public engine::Behaviour {
 public:
  static constexpr const char* kFlashLoop = "FlashLoop";

  float visibleTime = 0.1f;
  float invisibleTime = 0.03f;
  // Where the renderers come from when `renderers` is empty.
  engine::Ref<engine::Transform> renderersRoot;
  std::vector<engine::Ref<engine::Renderer>> renderers;
  bool playOnAwake = false;

  void Flash();
  void Stop();
  float VisibleTime() const { return visibleTime; }
  void SetVisibleTime(float seconds) { visibleTime = seconds; }
  float InvisibleTime() const { return invisibleTime; }
  void SetInvisibleTime(float seconds) { invisibleTime = seconds; }
  void SetFlashRenderersEnabled(bool enabled);

 protected:
  void Awake() override;
  void OnEnable() override {
    if (playOnAwake) Flash();
  }
};

}  // namespace wx
