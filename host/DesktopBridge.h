/// @file The desktop's side of the platform layer: the static methods the game calls, done the
/// way a desktop user expects (browser pages through the desktop's opener, pictures in the
/// pictures folder, a local event log, simulated rewarded videos).
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/JavaBridge.h"

namespace host {

class SimulatedAdNetwork;

struct DesktopBridgeConfig {
  std::string appName = "station";
  std::string appVersion = "1.0";
  int screenWidth = 1280;
  int screenHeight = 720;
  /// Where saved pictures go; empty: the user's pictures folder.
  std::string picturesDir;
  /// Opens a web address in the user's browser; empty: the desktop's opener (xdg-open).
  std::function<bool(const std::string& url)> openUrl;
  /// The screen density (1.0 at 160 dots per inch); empty: from the display.
  std::function<float()> density;
  /// The rewarded-video networks offered, and how long each "video" runs.
  std::vector<std::string> adNetworks = {"UnityInterstitialOpen"};
  std::chrono::milliseconds adShowTime = std::chrono::seconds(5);
};

class DesktopBridge {
 public:
  /// The build level the desktop reports: a current one, so nothing takes the path meant for
  /// old platforms.
  static constexpr const char* kBuildLevel = "34";

  /// Registers every method in bridge until destroyed. The identifier file and the event log
  /// live in the folder "desktop/" of the writable path current at each call.
  explicit DesktopBridge(DesktopBridgeConfig config = {},
                         engine::JavaBridge& bridge = engine::JavaBridge::instance());
  ~DesktopBridge();
  DesktopBridge(const DesktopBridge&) = delete;
  DesktopBridge& operator=(const DesktopBridge&) = delete;

  /// Opens url when it is an http or https address: other schemes (local files, programs) and
  /// anything the opener could read as an option are refused. False when refused or not opened.
  bool openWebPage(const std::string& url) const;

  /// The web share page of "twitter" or "facebook" with the text; empty for another network.
  static std::string shareUrl(const std::string& network, const std::string& text);

  /// What the platform layer does when the user quits: the program ends at the next frame
  /// boundary, never in the middle of a frame's work (a save included). Safe from any thread.
  void requestExit() const;

  /// Rewarded-video networks, for waiting on their reports.
  SimulatedAdNetwork* adNetwork(const std::string& name) const;

 private:
  void add(const char* method, const char* signature, engine::JavaBridge::StaticMethod fn);

  DesktopBridgeConfig m_config;
  engine::JavaBridge& m_bridge;
  std::vector<std::pair<std::string, std::string>> m_registered;  // method, signature
  std::vector<std::unique_ptr<SimulatedAdNetwork>> m_adNetworks;
};

}  // namespace host
