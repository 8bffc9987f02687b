#pragma once
// Publish profiles: one way of publishing the game to a store or console, as settings assets. A
// target's root profile lists the pieces that make it up (identifiers, names, compiler symbols,
// icons, sprite atlases, text edits, serialized-property overrides, console specifics); they are
// applied while a build is prepared. While the game runs the active root is readable from
// ActivePublishProfileInfo, and scenes switch objects by it with
// SwitchConditionActivePublishProfile.
#include <string>
#include <string_view>
#include <vector>

#include "engine/event.h"
#include "engine/object.h"
#include "engine/render/sprite_atlas.h"
#include "engine/resources.h"
#include "flow/conditions/switch_condition_value_in_list.h"

namespace wx {

// The base of every profile kind.
class PublishProfile : public engine::Asset {
 public:
  using Asset::Asset;
};

// A profile made of other profiles.
class PublishProfileList : public PublishProfile {
 public:
  using PublishProfile::PublishProfile;
  std::vector<engine::Ref<PublishProfile>> profiles;
};

// The profile of one publishing target: the unit that becomes active.
class PublishProfileRoot : public PublishProfileList {
 public:
  using PublishProfileList::PublishProfileList;
  // Makes this root the active profile (a tool's call), logging the change.
  void Apply();
};

class PublishProfileAppId : public PublishProfile {
 public:
  using PublishProfile::PublishProfile;
};

class PublishProfileBasicNames : public PublishProfile {
 public:
  using PublishProfile::PublishProfile;
  std::string companyName;
  std::string productName;
};

class PublishProfileCompiler : public PublishProfile {
 public:
  using PublishProfile::PublishProfile;
  std::string comment;
};

class PublishProfileScriptingDefineSymbols : public PublishProfile {
 public:
  using PublishProfile::PublishProfile;
};

class PublishProfileIcons : public PublishProfile {
 public:
  using PublishProfile::PublishProfile;
};

class PublishProfileSerializedProperties : public PublishProfile {
 public:
  template <class T>
  struct BasePropertyModifier {
    // The path of a serialized property of the target.
    std::string propertyPath;
    T value{};
  };
  struct IntPropertyModifier : BasePropertyModifier<int> {};
  struct BoolPropertyModifier : BasePropertyModifier<bool> {};
  struct FloatPropertyModifier : BasePropertyModifier<float> {};
  struct StringPropertyModifier : BasePropertyModifier<std::string> {};
  struct PropertyModifierGroup {
    engine::Ref<engine::Object> target;
    std::vector<IntPropertyModifier> ints;
    std::vector<BoolPropertyModifier> bools;
    std::vector<FloatPropertyModifier> floats;
    std::vector<StringPropertyModifier> strings;
  };

  using PublishProfile::PublishProfile;
  std::vector<PropertyModifierGroup> propertyModifierGroups;
};

class PublishProfileSpriteAtlas : public PublishProfile {
 public:
  enum class BoolSetMethod { NotSet = -1, False = 0, True = 1 };
  struct SpriteAtlasProfile {
    std::vector<engine::Ref<engine::SpriteAtlas>> spriteAtlases;
    BoolSetMethod includeInBuild = BoolSetMethod::True;
    BoolSetMethod masterIncludeInBuild = BoolSetMethod::NotSet;
  };

  using PublishProfile::PublishProfile;
  std::vector<SpriteAtlasProfile> spriteAtlasProfiles;
};

class PublishProfileTextFile : public PublishProfile {
 public:
  enum class ActionType { Replace = 0, FindAndReplace = 1 };
  struct TextFileProfile {
    // The text assets to edit.
    std::vector<engine::Ref<engine::Object>> textObjects;
    ActionType actionType = ActionType::Replace;
    std::string textToFind;
    std::string textToReplace;
  };

  using PublishProfile::PublishProfile;
  std::vector<TextFileProfile> textFileProfiles;
};

class PublishProfilePS4 : public PublishProfile {
 public:
  enum class EnterButtonAssignment { CircleButton = 0, CrossButton = 1, SystemDefined = 2 };
  enum class AppCategory { Application = 0, Patch = 1, Remaster = 2 };
  using PublishProfile::PublishProfile;
};

class PublishProfileNs : public PublishProfile {
 public:
  using PublishProfile::PublishProfile;
};

// Which root profile is active: the asset "active_publish_profile_info", or an empty one (with
// the loader's warning) when the build has none.
class ActivePublishProfileInfo : public engine::Asset {
 public:
  static constexpr std::string_view kResourcePath = "active_publish_profile_info";

  using Asset::Asset;

  // The active root, as set in the asset or by Apply.
  engine::Ref<PublishProfileRoot> activeProfile;
  // After ActiveProfile changed.
  engine::Event<> ActiveProfileChanged;

  static ActivePublishProfileInfo* Instance();
  PublishProfileRoot* ActiveProfile() const { return activeProfile.get(); }
  // Another root is stored and announced; the same one does nothing.
  void SetActiveProfile(PublishProfileRoot* profile);
};

// Holds while the active root profile is one of the listed ones (never while none is active);
// announces every change of the active profile while it is enabled.
class SwitchConditionActivePublishProfile : public SwitchConditionValueInList<engine::Ref<PublishProfileRoot>> {
 public:
  engine::Ref<PublishProfileRoot> CurrentValue() const override;
  bool HasMetConditionForValueList(const std::vector<engine::Ref<PublishProfileRoot>>& valueList) const override;
  std::string ValueTypeName() const override { return "当前Publish Profile"; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  void HandleActiveProfileChanged() { OnConditionChanged(); }
};

// The edits to the generated iOS project after a build: property-list entries and text
// replacements. Found by its resource name, or by its legacy one with a warning.
class XcodeModifierSettings : public engine::Asset {
 public:
  struct PlistString {
    std::string key;
    std::string value;
  };
  struct PlistBool {
    std::string key;
    bool value = false;
  };
  struct PlistInt {
    std::string key;
    int value = 0;
  };
  struct PlistDictionary {
    std::string key;
    std::vector<PlistString> strings;
    std::vector<PlistBool> bools;
    std::vector<PlistInt> ints;
  };
  struct ModifyTextFileConfig {
    // A label.
    std::string name;
    // The generated file to edit.
    std::string filePath;
    // Texts that locate the place of the edit.
    std::vector<std::string> locationSearchTexts;
    std::string findText;
    std::string replaceText;
  };

  static constexpr std::string_view instanceName = "xcode_modifier";
  static const std::vector<std::string> legacyInstanceNames;

  using Asset::Asset;

  PlistDictionary rootDict{"root", {}, {}, {}};
  std::vector<PlistDictionary> newDicts;
  std::vector<ModifyTextFileConfig> modifyTextFileConfigs;
  bool setEmbedSwiftToNo = false;

  // Loaded again at every call: under instanceName, else under a legacy name (warned of once per
  // run), else none.
  static XcodeModifierSettings* Instance();
};

}  // namespace wx
