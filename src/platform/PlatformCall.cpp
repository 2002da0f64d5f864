/// @file The platform calls made by creating an object by name.
#include "platform/PlatformCall.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <utility>

#include "engine/platform/SettingsStore.h"
#include "platform/StaticCall.h"
#include "zul/Rand2.h"
#include "zul/StaticInit.h"
#include "zul/StringSplit.h"
#include "zul/System.h"

namespace {

// Turns objects created by name into calls to the platform layer. Each constructor does the whole
// job: it reads its arguments if it takes some, makes the static calls, puts results into
// zul::System or shows them through the album hooks, and ends with disposeAfterConstruction. The
// registrations at the end bind the names to the classes.
constexpr const char* kDefaultStorePageUrl = "https://station-game.invalid/store/";

// A function-local static is built on first use, so hooks can be installed or read even during
// static initialization.
platform::AlbumSaveHooks& albumSaveHooks() {
  static platform::AlbumSaveHooks hooks;
  return hooks;
}

// "%d" of a size truncated toward zero; a size that no int holds (only a broken launch gives
// one) reads as 0 rather than overflowing the conversion.
std::string truncatedSize(float size) {
  // INT_MAX as a float rounds up to 2147483648, which no int holds, hence ">=" and not ">". So
  // 1136.7 gives "1136", while infinity and NaN give "0".
  if (!std::isfinite(size) || size >= static_cast<float>(INT_MAX) ||
      size <= static_cast<float>(INT_MIN))
    return "0";
  char text[16];
  std::snprintf(text, sizeof text, "%d", static_cast<int>(size));
  return text;
}

// A missing key reads as empty text.
std::string valueOf(const std::map<std::string, std::string>& fields, const char* key) {
  auto found = fields.find(key);
  return found == fields.end() ? std::string() : found->second;
}

}  // namespace

OsGetAppInfo::OsGetAppInfo() {
  engine::SettingsStore& settings = engine::SettingsStore::instance();
  // The stored identifier is preferred, so the platform is asked for one only while the setting is
  // empty.
  std::string uuid = settings.getString("vadu_uuid", "");
  if (uuid.empty()) {
    // Stored even when empty: the next run then asks again.
    uuid = platform::callStaticString("GetUUID", platform::sig::kString);
    settings.setString("vadu_uuid", uuid);
  }
  const std::string buildLevel = platform::callStaticString("GetBuildSDK", platform::sig::kString);
  const auto info =
      zul::util::splitMap(platform::callStaticString("GetAppInfo", platform::sig::kString));

  auto& map = zul::System::m_AppInfoMap;
  map["vadu_uuid"] = uuid;
  // All five keys are written on each run, and one the platform did not report becomes empty
  // rather than keeping an old value.
  for (const char* key : {"vadu_name", "vadu_lang", "vadu_os", "vadu_hard", "vadu_ver"})
    map[key] = valueOf(info, key);
  map["vadu_scw"] = truncatedSize(zul::System::VIEW_WIDTH);
  map["vadu_sch"] = truncatedSize(zul::System::VIEW_HEIGHT);
  map["vadu_buildSDK"] = buildLevel;
  disposeAfterConstruction();
}

GetDensity::GetDensity() {
  // Without an answer from the platform, DENSITY keeps the value it had.
  if (auto density = platform::callStaticFloat("GetDensity", platform::sig::kFloat))
    zul::System::DENSITY = *density;
  disposeAfterConstruction();
}

OpenRevue::OpenRevue() {
  platform::callStaticVoid("openBrowser", platform::sig::kStringToVoid, {platform::storePageUrl()});
  disposeAfterConstruction();
}

OpenBrowser::OpenBrowser(va_list args) {
  const std::string url = platform::textArg(va_arg(args, const char*));
  platform::callStaticVoid("openBrowser", platform::sig::kStringToVoid, {url});
  disposeAfterConstruction();
}

OsAlbumSave::OsAlbumSave(va_list args) {
  const std::string path = platform::textArg(va_arg(args, const char*));
  // An empty answer selects SYS009, any other text SYS008; the returned text itself is not shown.
  const std::string saved =
      platform::callStaticString("saveImage", platform::sig::kStringToString, {path});
  const std::string messageId = saved.empty() ? "SYS009" : "SYS008";

  // A copy: a hook may install other hooks while it runs.
  const platform::AlbumSaveHooks hooks = albumSaveHooks();
  platform::PopText pop;
  // With no getMessage hook the bare message id serves as the text.
  pop.text = hooks.getMessage ? hooks.getMessage(messageId) : messageId;
  pop.x = zul::System::RENDER_WIDTH2;
  pop.y = zul::System::RENDER_HEIGHT2 - 65.0f;
  if (hooks.showPopText) hooks.showPopText(pop);
  disposeAfterConstruction();
}

OsLogOneDayEnd::OsLogOneDayEnd(va_list args) {
  // The caller must pass exactly three 64-bit integers and then an int, in this order. A plain int
  // in place of one of the first three would be read with the wrong size, which is undefined
  // behaviour.
  const std::int64_t a = va_arg(args, std::int64_t);
  const std::int64_t b = va_arg(args, std::int64_t);
  const std::int64_t c = va_arg(args, std::int64_t);
  const std::int32_t n = va_arg(args, int);
  platform::callStaticVoid("logCustomEvent", platform::sig::kLogEvent, {a, b, c, n});
  disposeAfterConstruction();
}

namespace platform {

std::string storePageUrl() {
  const char* configured = std::getenv("STATION_STORE_URL");
  return (configured && *configured) ? configured : kDefaultStorePageUrl;
}

// Replaces the whole set, so a hook left empty in the new one is switched off.
void setAlbumSaveHooks(AlbumSaveHooks hooks) { albumSaveHooks() = std::move(hooks); }

}  // namespace platform

namespace {
zul::Rand2 s_rand;
const zul::StaticInit s_init([] {
  // Classes without arguments are registered through EntryClass, those whose constructor takes a
  // va_list through EntryArgClass; a new class must use the form that matches its constructor.
  zul::EntryClass<zul::ClassBase, OsGetAppInfo>("zul::ClassBase", "OsGetAppInfo");
  zul::EntryClass<zul::ClassBase, GetDensity>("zul::ClassBase", "GetDensity");
  zul::EntryClass<zul::ClassBase, OpenRevue>("zul::ClassBase", "OpenRevue");
  zul::EntryArgClass<zul::ClassArgBase, OpenBrowser>("zul::ClassArgBase", "OpenBrowser");
  zul::EntryArgClass<zul::ClassArgBase, OsAlbumSave>("zul::ClassArgBase", "OsAlbumSave");
  zul::EntryArgClass<zul::ClassArgBase, OsLogOneDayEnd>("zul::ClassArgBase", "OsLogOneDayEnd");
});
}  // namespace
