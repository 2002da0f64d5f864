/// @file The desktop's side of the platform layer.
#include "host/DesktopBridge.h"

#include <SDL.h>

#include <cctype>
#include <utility>

#include "engine/platform/FileUtils.h"
#include "host/DeviceId.h"
#include "host/EventLog.h"
#include "host/MachineInfo.h"
#include "host/PictureAlbum.h"
#include "host/ProcessLauncher.h"
#include "host/SimulatedAdNetwork.h"
#include "platform/PlatformCall.h"
#include "util/TextUtil.h"

namespace host {
namespace {

using engine::JavaValue;
using Args = std::vector<JavaValue>;

constexpr const char* kClass = engine::JavaBridge::kStaticCallClass;

// The bridge has checked every argument against the signature before a method runs.
const std::string& text(const Args& args, size_t i) { return std::get<std::string>(args[i]); }

// Built anew at each call, so a changed writable path takes effect at once. The folder itself is
// made by the code that writes the file.
std::string desktopFile(const char* name) {
  return engine::FileUtils::instance().writablePath() + "desktop/" + name;
}

// Density as the phone reports it: 1.0 at 160 dots per inch. Without a display (headless), 1.0.
float displayDensity() {
  // The order matters: the display is asked only once SDL video is running. The negated comparison
  // refuses zero, negative and not-a-number readings alike. A display of 320 dots per inch gives
  // 2.0.
  float dpi = 0.0f;
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) != 0 ||
      !(dpi > 0.0f))
    return 1.0f;
  return dpi / 160.0f;
}

// Only s is lowered, so prefix must be given in lower case. The cast is needed because
// std::tolower is undefined for negative char values. A string shorter than the prefix does not
// match.
bool startsWithNoCase(const std::string& s, const char* prefix) {
  size_t i = 0;
  for (; prefix[i]; ++i)
    if (i >= s.size() || std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

bool isWebAddress(const std::string& url) {
  size_t start;
  if (startsWithNoCase(url, "https://"))
    start = 8;
  else if (startsWithNoCase(url, "http://"))
    start = 7;
  else
    return false;
  if (url.size() <= start || url[start] == '/') return false;  // no host
  // Refuses spaces, control characters and DEL anywhere in the address. Through unsigned char,
  // bytes from 0x80 up count as large values and pass.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7F) return false;
  return true;
}

}  // namespace

DesktopBridge::DesktopBridge(DesktopBridgeConfig config, engine::JavaBridge& bridge)
    : m_config(std::move(config)), m_bridge(bridge) {
  add("GetUUID", "()Ljava/lang/String;",
      [](const Args&) { return JavaValue(loadOrCreateDeviceUuid(desktopFile("uuid.txt"))); });
  add("GetBuildSDK", "()Ljava/lang/String;",
      [](const Args&) { return JavaValue(std::string(kBuildLevel)); });
  add("GetAppInfo", "()Ljava/lang/String;", [this](const Args&) {
    return JavaValue(appInfoText(collectMachineInfo(m_config.appName, m_config.appVersion,
                                                    m_config.screenWidth, m_config.screenHeight)));
  });
  add("GetDensity", "()F", [this](const Args&) {
    return JavaValue(m_config.density ? m_config.density() : displayDensity());
  });
  add("openBrowser", "(Ljava/lang/String;)V", [this](const Args& args) {
    openWebPage(text(args, 0));
    return JavaValue();
  });
  add("saveImage", "(Ljava/lang/String;)Ljava/lang/String;", [this](const Args& args) {
    const std::string dir = m_config.picturesDir.empty() ? userPicturesDir() : m_config.picturesDir;
    return JavaValue(savePictureCopy(text(args, 0), dir));
  });
  add("logCustomEvent", "(JJJI)V", [](const Args& args) {
    appendEventLine(desktopFile("events.log"), "logCustomEvent",
                    {std::get<std::int64_t>(args[0]), std::get<std::int64_t>(args[1]),
                     std::get<std::int64_t>(args[2]), std::get<std::int32_t>(args[3])});
    return JavaValue();
  });
  // The web share pages take no picture; it is already in the pictures folder for the user to add.
  add("openTwitter", "(Ljava/lang/String;Ljava/lang/String;)V", [this](const Args& args) {
    openWebPage(shareUrl("twitter", text(args, 0)));
    return JavaValue();
  });
  add("openFacebook", "(Ljava/lang/String;Ljava/lang/String;)V", [this](const Args& args) {
    openWebPage(shareUrl("facebook", text(args, 0)));
    return JavaValue();
  });
  for (const std::string& name : m_config.adNetworks)
    m_adNetworks.push_back(
        std::make_unique<SimulatedAdNetwork>(m_bridge, name, m_config.adShowTime));
}

// The networks are cleared by hand because members would otherwise be destroyed only after this
// body, when the methods are already gone.
DesktopBridge::~DesktopBridge() {
  m_adNetworks.clear();
  for (const auto& [method, signature] : m_registered)
    m_bridge.unregisterStaticMethod(kClass, method, signature);
}

// Remembers only registrations the bridge accepted, so the destructor does not remove an entry
// this object failed to claim.
void DesktopBridge::add(const char* method, const char* signature,
                        engine::JavaBridge::StaticMethod fn) {
  if (m_bridge.registerStaticMethod(kClass, method, signature, std::move(fn)))
    m_registered.emplace_back(method, signature);
}

bool DesktopBridge::openWebPage(const std::string& url) const {
  if (!isWebAddress(url)) return false;
  // The address is one argument of the opener, never part of a shell command line.
  return m_config.openUrl ? m_config.openUrl(url) : launchDetached("xdg-open", {url});
}

// Encoding keeps the text inside its own parameter: a raw & would start another one. The Facebook
// page gets the store page as its link and the text as a quote. The empty result for another
// network is refused by openWebPage.
std::string DesktopBridge::shareUrl(const std::string& network, const std::string& text) {
  if (network == "twitter") return "https://twitter.com/intent/tweet?text=" + util::urlEncode(text);
  if (network == "facebook")
    return "https://www.facebook.com/sharer/sharer.php?u=" +
           util::urlEncode(platform::storePageUrl()) + "&quote=" + util::urlEncode(text);
  return std::string();
}

void DesktopBridge::requestExit() const { m_bridge.callNative(engine::JavaBridge::kExitEntry); }

// The first network with this name, or null. The bridge object keeps ownership, so the pointer
// must not be used after it is destroyed.
SimulatedAdNetwork* DesktopBridge::adNetwork(const std::string& name) const {
  for (const auto& network : m_adNetworks)
    if (network->name() == name) return network.get();
  return nullptr;
}

}  // namespace host
