/// @file The platform calls made by creating an object by name: app information, screen
/// density, store and web pages, album save and the day-end event. Each does its whole work in
/// its constructor; creation yields null, and nothing is left to delete.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <functional>
#include <string>

#include "zul/ClassRegistry.h"

/// Fills zul::System::m_AppInfoMap: the installation identifier (asked of the platform only
/// while the settings store holds none), the build level, the platform's application details
/// and the view size.
class OsGetAppInfo : public zul::ClassBase, public zul::SelfDisposing {
 public:
  OsGetAppInfo();
};

/// Stores the platform's screen density in zul::System::DENSITY.
class GetDensity : public zul::ClassBase, public zul::SelfDisposing {
 public:
  GetDensity();
};

/// Opens this application's store page (platform::storePageUrl()) in the browser.
class OpenRevue : public zul::ClassBase, public zul::SelfDisposing {
 public:
  OpenRevue();
};

/// Arguments: the address (const char*).
class OpenBrowser : public zul::ClassArgBase, public zul::SelfDisposing {
 public:
  explicit OpenBrowser(va_list args);
};

/// Arguments: the picture's path (const char*). Saves it to the album and shows the outcome
/// ("SYS008" saved, "SYS009" not) as a fading text.
class OsAlbumSave : public zul::ClassArgBase, public zul::SelfDisposing {
 public:
  explicit OsAlbumSave(va_list args);
};

/// Arguments: three std::int64_t values, then an int, passed on in that order. The values must
/// be passed as std::int64_t: a plain int would be read back as garbage.
class OsLogOneDayEnd : public zul::ClassArgBase, public zul::SelfDisposing {
 public:
  explicit OsLogOneDayEnd(va_list args);
};

namespace platform {

/// The address of this application's page in the platform's app store: the setting
/// STATION_STORE_URL when it is set, else the built-in default.
std::string storePageUrl();

/// The fading line of text the album save leaves on screen.
struct PopText {
  std::string text;
  float fontSize = 40.0f;
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  float anchorX = 0.5f, anchorY = 0.5f;
  float x = 0.0f, y = 0.0f;
  float fadeSeconds = 3.0f;
};

/// What the album save needs of the data and game managers, which come up later than the
/// platform calls: the text of a message id in the current language, and a way to add a fading
/// text to the current scene's UI node (removed once it has faded). The managers install them;
/// until then the message id itself is the text, and nothing is shown.
struct AlbumSaveHooks {
  std::function<std::string(const std::string& messageId)> getMessage;
  std::function<void(const PopText&)> showPopText;
};
void setAlbumSaveHooks(AlbumSaveHooks hooks);

}  // namespace platform
