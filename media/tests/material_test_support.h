#pragma once
// What the render tests share: materials made on the spot and objects that draw with them.
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/resources.h"
#include "engine/testing/fixture.h"
#include "engine/world.h"

namespace wx::testing {

class MaterialTest : public engine::testing::EngineTest {
 protected:
  engine::Material* Mat(const std::string& name) { return world().resources().Create<engine::Material>(name); }
  // An object that draws with these materials, under the parent when one is given.
  engine::MeshRenderer* Drawn(const char* name, std::vector<engine::Material*> materials,
                              engine::GameObject* parent = nullptr) {
    auto* renderer = Make(name, parent)->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterials(materials);
    return renderer;
  }
};

}  // namespace wx::testing
