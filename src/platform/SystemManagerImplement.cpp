/// @file The system manager and its registration.
#include "platform/SystemManagerImplement.h"

#include <time.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "engine/app/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/HttpRequest.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Director.h"
#include "gc/SceneManager.h"
#include "platform/AdVideo.h"
#include "platform/BaseUrl.h"
#include "platform/NetworkRequest.h"
#include "util/TextUtil.h"
#include "zul/MessageSender.h"
#include "zul/Rand2.h"
#include "zul/StaticInit.h"
#include "zul/System.h"

namespace gc {
namespace {

// Runs the base services of a session. Construction settles the start-up flag and the language,
// creates the other base managers and schedules execute, which drives the ACT_Init and
// ACT_TimeGoes actions. Going to the background notes the time; coming back reports the time away
// only if the last server time check had passed, then starts a new check. All form posts go
// through the four-argument sendPost, and their answers return through onHttpRequestCompleted to
// the callback stored in the request.
zul::Rand2 s_rand;
const zul::StaticInit s_init([] {
  zul::EntryClass<zul::ManagerImp, SystemManagerImplement>("zul::ManagerImp", "gc::SystemManager");
});

constexpr const char* kExecuteKey = "gc::SystemManager::execute";
constexpr const char* kRestScene = "game::StationSceneRest";
constexpr const char* kRestTransition = "JumpZoom";
constexpr const char* kDefaultPlayStatusHost = "";

// A function-local static is built on first use, so a source can be installed before any manager
// exists.
SystemManagerImplement::LanguageSource& platformLanguageSource() {
  static SystemManagerImplement::LanguageSource source;
  return source;
}

std::string platformLanguage() {
  const SystemManagerImplement::LanguageSource& source = platformLanguageSource();
  return source ? source() : engine::Application::getCurrentLanguageCode();
}

// Counts whole microseconds before dividing, which keeps the fraction of a second: 1500000
// microseconds give 1.5.
double systemSeconds() {
  const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  return static_cast<double>(
             std::chrono::duration_cast<std::chrono::microseconds>(sinceEpoch).count()) /
         1000000.0;
}

// A clock that is never set back, unlike the wall clock, and that keeps running while the
// machine is suspended: a game left in the background over night has been away all night.
double bootSeconds() {
#ifdef CLOCK_BOOTTIME
  timespec now{};
  if (clock_gettime(CLOCK_BOOTTIME, &now) == 0)
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1000000000.0;
#endif
  // Reached when the boot clock is not defined or its call fails. This clock never goes back
  // either, but the C++ standard does not promise that it counts while the machine is suspended.
  const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
  return std::chrono::duration<double>(sinceStart).count();
}

std::string setting(const char* name, const char* fallback) {
  const char* value = std::getenv(name);
  // A variable that is set but empty counts as not set.
  return (value && *value) ? value : fallback;
}

std::string appInfo(const char* key) {
  const auto& map = zul::System::m_AppInfoMap;
  auto found = map.find(key);
  // An unknown key reads as empty text, so a report keeps the field and sends it without a value.
  return found == map.end() ? std::string() : found->second;
}

}  // namespace

void SystemManagerImplement::setPlatformLanguageSource(LanguageSource source) {
  platformLanguageSource() = std::move(source);
}

SystemManagerImplement::SystemManagerImplement() {
  // The handlers are registered before changeAction below, so that ACT_Init has them from its
  // first step.
  registMessage<SystemManagerImplement, sysBackground>();
  registMessage<SystemManagerImplement, sysForeground>();
  registActionStart<SystemManagerImplement, ACT_Init>();
  registActionLoop<SystemManagerImplement, ACT_Init>();
  registActionEnd<SystemManagerImplement, ACT_Init>();
  registActionStart<SystemManagerImplement, ACT_TimeGoes>();
  registActionLoop<SystemManagerImplement, ACT_TimeGoes>();
  registActionEnd<SystemManagerImplement, ACT_TimeGoes>();
  changeAction<ACT_Init>();

  // False until this run has had its 10 seconds, so that a run which dies during start-up is
  // known to the next one.
  engine::SettingsStore& settings = engine::SettingsStore::instance();
  // The old value must be read before the next line overwrites it; in the other order
  // isStartComplete would be false on every run.
  m_startComplete = settings.getBool("bStartComplete", true);
  settings.setBool("bStartComplete", false);

  m_languageCode = platformLanguage();
  const std::string chosen = settings.getString("languageCode", "");
  // A language stored by setLanguageCode wins over the platform's: with "en" on the device and
  // "ja" stored, the result is "ja". The paths are built from the final code, so they are set
  // afterwards.
  if (!chosen.empty()) m_languageCode = chosen;
  setLanguagePaths();

  zul::NewClass<zul::ClassBase>("OsGetAppInfo");
  zul::NewClass<zul::ManagerImp>("gc::CacheManager");
  zul::NewClass<zul::ManagerImp>("gc::SceneManager");
  zul::NewClass<zul::ManagerImp>("TaskManagerImplement");
  zul::NewClass<zul::ManagerImp>("TimeManagerImplement");

  // The callback holds a bare this, so the destructor has to unschedule it with the same target
  // and key.
  engine::Director::instance().getScheduler().schedule(
      [this](float dt) { execute(dt); }, this, kExecuteKey, 0.0f, engine::Scheduler::REPEAT_FOREVER,
      0.0f, false);
  engine::HttpClient::instance().enableCookies();

  // The video bridge's owner is passed on unchanged, so the answer depends on that handle being
  // alive and not on the manager's. The lambda itself uses this and is removed in the destructor.
  platform::IsAdVideoOpen::setFormPost([this](const std::string& url, const zul::OneHandle& owner,
                                              platform::IsAdVideoOpen::Completion done) {
    sendPost(url, {}, owner,
             [done = std::move(done)](int status, std::string body) { done(status, body); });
  });
}

SystemManagerImplement::~SystemManagerImplement() {
  // The form post and the scheduled step both hold this; neither may stay installed once the
  // members are gone.
  platform::IsAdVideoOpen::setFormPost(nullptr);
  engine::Director::instance().getScheduler().unschedule(this, kExecuteKey);
}

void SystemManagerImplement::setWallClock(Clock clock) { m_wallClock = std::move(clock); }

void SystemManagerImplement::setAwayClock(Clock clock) { m_awayClock = std::move(clock); }

double SystemManagerImplement::wallNow() const {
  return m_wallClock ? m_wallClock() : systemSeconds();
}

double SystemManagerImplement::awayNow() const {
  return m_awayClock ? m_awayClock() : bootSeconds();
}

void SystemManagerImplement::execute(float dt) { call::ActionReceiver::execute(dt); }

// ----------------------------------------------------------------------------------------------
// Language

void SystemManagerImplement::setLanguagePaths() {
  // A language without folders of its own finds everything in the shared "res".
  engine::FileUtils::instance().setSearchPaths(
      {"country/" + m_languageCode, "country/" + m_languageCode + "/res", "res"});
}

// The member is set first because setLanguagePaths builds from it: "en" gives "country/en",
// "country/en/res" and "res". The paths change before the scene does, so the new scene is made
// with the new folders. Without a scene manager the code and paths still change and only the
// restart is skipped.
void SystemManagerImplement::setLanguageCode(const std::string& code) {
  m_languageCode = code;
  engine::SettingsStore::instance().setString("languageCode", code);
  setLanguagePaths();
  // Everything on screen was made in the old language, so the station starts over.
  if (SceneManager* scenes = SceneManager::getReference())
    scenes->changeScene(kRestScene, kRestTransition, 1.0f);
}

// ----------------------------------------------------------------------------------------------
// Start-up and time away

void SystemManagerImplement::action(ACT_Init&, call::ActionStart) {}

void SystemManagerImplement::action(ACT_Init& act, call::ActionLoop) {
  // Frame time only: no frames run in the background, so time away does not count.
  if (act.elapsed > kStartCompleteSeconds) {
    // Only the stored setting changes; m_startComplete keeps telling about the previous run.
    // Stopping the action keeps the setting from being written again in each later frame.
    engine::SettingsStore::instance().setBool("bStartComplete", true);
    stopAction();
  }
}

void SystemManagerImplement::action(ACT_Init&, call::ActionEnd) {}

void SystemManagerImplement::action(ACT_TimeGoes& act, call::ActionStart) {
  // Sent from the start step, so each entry into this action reports its seconds once.
  call::MessageSender<SystemMessage>::instance().sendAllDirect(sysTimeGoes(act.seconds));
}

// Goes back to ACT_Init because the time away may have interrupted a run that had not yet been
// marked as started.
void SystemManagerImplement::action(ACT_TimeGoes&, call::ActionLoop) { changeAction<ACT_Init>(); }

void SystemManagerImplement::action(ACT_TimeGoes&, call::ActionEnd) {}

// Taken from the away clock, so changing the device's date in the background does not alter the
// measured time.
void SystemManagerImplement::message(sysBackground&) { m_backgroundTime = awayNow(); }

void SystemManagerImplement::message(sysForeground&) {
  // The check answered before this return decides; the new one serves the next return.
  if (isTimeCheckClear()) {
    // Left at 500 and back at 4100 gives 3600 seconds. Zero or a negative difference is not
    // reported.
    const double away = awayNow() - m_backgroundTime;
    if (away > 0) changeAction(ACT_TimeGoes(away));
  }
  // Has to follow the test above, since it clears the flag at once. A return that comes before the
  // answer therefore reports no time away.
  sendtTimeCheck();
}

// ----------------------------------------------------------------------------------------------
// Form posts

void SystemManagerImplement::sendPost(const std::string& url,
                                      const std::vector<std::string>& params) {
  sendPost(url, params, *this, nullptr);
}

void SystemManagerImplement::sendPost(const std::string& url,
                                      const std::vector<std::string>& params,
                                      const zul::OneHandle& owner, PostCallBack callBack) {
  auto request = std::make_shared<NetworkRequest>();
  request->setRequestType(engine::HttpRequest::Type::Post);
  request->setUrl(url);
  request->setResponseCallback(&SystemManagerImplement::onHttpRequestCompleted);
  request->setNetResponse(owner, std::move(callBack));
  const std::string body = NetworkRequest::formBody(params);
  request->setRequestData(body.data(), body.size());
  request->setTag(url);
  // The request is moved away here and must not be used after this line.
  engine::HttpClient::instance().send(std::move(request));
}

void SystemManagerImplement::onHttpRequestCompleted(
    engine::HttpClient&, const std::shared_ptr<engine::HttpResponse>& response) {
  if (!response) return;
  // Only a NetworkRequest carries an owner and a callback; the answer to another kind of request
  // is dropped.
  auto* request = dynamic_cast<NetworkRequest*>(response->getHttpRequest().get());
  if (!request) return;
  const std::vector<char>& data = response->getResponseData();
  request->deliver(static_cast<int>(response->getResponseCode()),
                   std::string(data.begin(), data.end()));
}

void SystemManagerImplement::sendPlayStatus(bool countUp, const std::string& extra) {
  sendPost(playStatusUrl(), makePlayStatus(countUp, extra));
}

std::vector<std::string> SystemManagerImplement::makePlayStatus(bool countUp,
                                                                const std::string& extra) {
  engine::SettingsStore& settings = engine::SettingsStore::instance();
  int count = settings.getInt("vadu_num", 0);
  // Stored before the report is sent, so a failed report is counted too. With 4 stored, countUp
  // stores and sends 5; without it 4 is sent and nothing is written.
  if (countUp) settings.setInt("vadu_num", ++count);
  // Encoded, so that a value holding "&" or "=" cannot add or split fields.
  auto field = [](const char* name, const std::string& value) {
    return name + util::urlEncode(value);
  };
  return {
      field("vaduid=", appInfo("vadu_uuid")), field("plnum=", std::to_string(count)),
      field("ap=", appInfo("vadu_name")),     field("lang=", appInfo("vadu_lang")),
      field("scw=", appInfo("vadu_scw")),     field("sch=", appInfo("vadu_sch")),
      field("os=", appInfo("vadu_os")),       field("hard=", appInfo("vadu_hard")),
      field("ver=", appInfo("vadu_ver")),     field("ext=", extra),
  };
}

std::string SystemManagerImplement::playStatusUrl() {
  // The report carries the installation identifier, so it never goes out in the clear. No host
  // set: no address, and the report fails at once.
  const std::string host = setting("STATION_PLAY_STATUS_HOST", kDefaultPlayStatusHost);
  // The path begins with a slash, so the host setting must not end with one.
  return host.empty() ? std::string() : "https://" + host + kPlayStatusPath;
}

// ----------------------------------------------------------------------------------------------
// Server checks

void SystemManagerImplement::sendtTimeCheck() {
  // Cleared before sending, so a check that fails or gets no answer leaves time away uncounted.
  m_timeCheckClear = false;
  sendPost(BASE_URL + kTimeCheckPath, {}, *this,
           [this](int status, std::string body) { onSendtTimeCheck(status, body); });
}

void SystemManagerImplement::onSendtTimeCheck(int status, const std::string& body) {
  if (status != 200) return;
  // A body that does not start with a number reads as 0, far from any present time, so the check
  // does not pass.
  const double serverTime = std::strtod(body.c_str(), nullptr);
  // The difference counts in both directions and the limit itself is excluded: 1799 seconds apart
  // passes, 1800 does not.
  m_timeCheckClear = std::fabs(serverTime - wallNow()) < kTimeCheckTolerance;
}

void SystemManagerImplement::sendtVersionCheck() {
  sendPost(BASE_URL + kVersionCheckPath, {}, *this,
           [this](int status, std::string body) { onVersionCheck(status, body); });
}

void SystemManagerImplement::onVersionCheck(int status, const std::string& body) {
  // A failed check keeps the version known so far.
  if (status != 200) return;
  // After a body of "1.5", isNewVersion is true for 1.25 and false for 1.5.
  m_newestVersion = static_cast<float>(std::strtod(body.c_str(), nullptr));
}

}  // namespace gc
