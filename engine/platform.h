#pragma once
// Facts about the device the game runs on, settable so that tests can play any platform.
#include <string>

#include "engine/enum_names.h"

namespace engine {

enum class RuntimePlatform {
  LinuxPlayer = 13,
  WindowsPlayer = 2,
  OSXPlayer = 1,
  Android = 11,
  IPhonePlayer = 8,
  PS4 = 25,
  PS5 = 44,
  XboxOne = 27,
  GameCoreXboxSeries = 36,
  Switch = 32,
  LinuxEditor = 16,
  WebGLPlayer = 17,
  WindowsEditor = 7,
  OSXEditor = 0,
};
ENGINE_NAMESPACE_ENUM_NAMES(RuntimePlatform, "RuntimePlatform", OSXEditor, OSXPlayer, WindowsPlayer, WindowsEditor,
                            IPhonePlayer, Android, LinuxPlayer, LinuxEditor, WebGLPlayer, PS4, XboxOne, Switch,
                            GameCoreXboxSeries, PS5)

enum class DeviceType { Unknown = 0, Handheld = 1, Console = 2, Desktop = 3 };
ENGINE_NAMESPACE_ENUM_NAMES(DeviceType, "DeviceType", Unknown, Handheld, Console, Desktop)

// The system languages a device reports (numbered as engines commonly number them).
enum class SystemLanguage {
  Afrikaans = 0,
  Arabic = 1,
  Basque = 2,
  Belarusian = 3,
  Bulgarian = 4,
  Catalan = 5,
  Chinese = 6,
  Czech = 7,
  Danish = 8,
  Dutch = 9,
  English = 10,
  Estonian = 11,
  Faroese = 12,
  Finnish = 13,
  French = 14,
  German = 15,
  Greek = 16,
  Hebrew = 17,
  Hungarian = 18,
  Icelandic = 19,
  Indonesian = 20,
  Italian = 21,
  Japanese = 22,
  Korean = 23,
  Latvian = 24,
  Lithuanian = 25,
  Norwegian = 26,
  Polish = 27,
  Portuguese = 28,
  Romanian = 29,
  Russian = 30,
  SerboCroatian = 31,
  Slovak = 32,
  Slovenian = 33,
  Spanish = 34,
  Swedish = 35,
  Thai = 36,
  Turkish = 37,
  Ukrainian = 38,
  Vietnamese = 39,
  ChineseSimplified = 40,
  ChineseTraditional = 41,
  Hindi = 42,
  Unknown = 43,
};
ENGINE_NAMESPACE_ENUM_NAMES(SystemLanguage, "SystemLanguage", Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan,
                            Chinese, Czech, Danish, Dutch, English, Estonian, Faroese, Finnish, French, German, Greek,
                            Hebrew, Hungarian, Icelandic, Indonesian, Italian, Japanese, Korean, Latvian, Lithuanian,
                            Norwegian, Polish, Portuguese, Romanian, Russian, SerboCroatian, Slovak, Slovenian, Spanish,
                            Swedish, Thai, Turkish, Ukrainian, Vietnamese, ChineseSimplified, ChineseTraditional, Hindi,
                            Unknown)

enum class ScreenOrientation {
  Portrait = 1,
  PortraitUpsideDown = 2,
  LandscapeLeft = 3,
  LandscapeRight = 4,
  AutoRotation = 5
};

struct SafeArea {
  float x = 0, y = 0, width = 0, height = 0;
};

// The application and device. Defaults describe the desktop machine the game runs on here.
struct Platform {
  RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
  DeviceType deviceType = DeviceType::Desktop;
  SystemLanguage systemLanguage = SystemLanguage::English;
  std::string deviceModel = "PC";
  std::string operatingSystem = "Linux";
  std::string userName;
  std::string version = "0.1.0";
  bool isEditor = false;
  // The build ships through the HaoYou store: the player signs in to the store's account and
  // the medals reach the store's achievements (engine/platform/haoyou_sdk.h).
  bool storeBuild = false;
  // The store or console another build ships through, which picks the sign-in back end and the
  // platform's services that the first scene places: "taptap", "huawei-game-service",
  // "huawei-id", "xbox", "playstation", "switch", "steam" or "wegame"; empty for none (the HaoYou
  // store's build, or the plain desktop build).
  std::string store;
  // A build made for development (with debugging on) rather than for release.
#ifdef NDEBUG
  bool isDevelopmentBuild = false;
#else
  bool isDevelopmentBuild = true;
#endif
  bool internetReachable = true;
  // Processor, memory and graphics facts.
  int processorCount = 8;
  int systemMemorySize = 16384;  // megabytes
  int graphicsShaderLevel = 50;
  int graphicsMemorySize = 4096;  // megabytes
  bool isMobilePlatform() const {
    return platform == RuntimePlatform::Android || platform == RuntimePlatform::IPhonePlayer;
  }
  bool isConsolePlatform() const {
    return platform == RuntimePlatform::PS4 || platform == RuntimePlatform::PS5 ||
           platform == RuntimePlatform::XboxOne || platform == RuntimePlatform::GameCoreXboxSeries ||
           platform == RuntimePlatform::Switch;
  }
};

struct Screen {
  int width = 1920;
  int height = 1080;
  float dpi = 96;
  // In pixels, from the lower left corner; an empty area means the whole screen.
  SafeArea safeArea{};
  ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
  // Seconds of inactivity before the screen dims, or one of these.
  static constexpr int kNeverSleep = -1;
  static constexpr int kSystemSetting = -2;
  int sleepTimeout = kSystemSetting;
  SafeArea EffectiveSafeArea() const {
    if (safeArea.width > 0 && safeArea.height > 0) return safeArea;
    return {0, 0, static_cast<float>(width), static_cast<float>(height)};
  }
};

}  // namespace engine
