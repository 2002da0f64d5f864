/// @file The system manager, created by the name "gc::SystemManager": the first manager of a
/// run, which creates the other base managers.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "gc/SystemMessage.h"
#include "platform/SystemManager.h"
#include "zul/Action.h"
#include "zul/ActionReceiver.h"
#include "zul/ClassRegistry.h"
#include "zul/OneHandle.h"
#include "zul/Singleton.h"

namespace engine {
class HttpClient;
class HttpResponse;
}  // namespace engine

namespace gc {

/// Construction reads and resets the start-up flag, settles the language and its asset search
/// paths, creates "OsGetAppInfo", "gc::CacheManager", "gc::SceneManager",
/// "TaskManagerImplement" and "TimeManagerImplement" in that order (the task manager empties
/// the task lists, so the time manager, which queues itself as a task, must come after it),
/// schedules its frame step and switches the HTTP client to cookies. It also becomes the form
/// post of the rewarded-video bridge.
///
/// Setting, read when a play-status report is sent: STATION_PLAY_STATUS_HOST, the host (and
/// port) of the play-status server, a default host otherwise. Reports always go over HTTPS.
///
/// Main thread only.
class SystemManagerImplement : public zul::ManagerImp,
                               public engine::Ref,
                               public zul::OneHandlePre,
                               public zul::SingletonImplement<SystemManager>,
                               public call::ActionReceiver,
                               public SystemMessage {
 public:
  static constexpr const char* kTimeCheckPath = "cgi-bin/time.rb";
  static constexpr const char* kVersionCheckPath = "cgi-bin/train_version.rb?os=ios";
  static constexpr const char* kPlayStatusPath = "/cgi-bin/play_test.rb";
  /// How far the device clock may be from the server's, in seconds, for time away to count.
  static constexpr double kTimeCheckTolerance = 1800.0;
  /// Frame time after which a run counts as started.
  static constexpr float kStartCompleteSeconds = 10.0f;

  /// Seconds; see setWallClock and setAwayClock.
  using Clock = std::function<double()>;
  /// The platform's own display language, a code such as "ja" or "en".
  using LanguageSource = std::function<std::string()>;

  /// The start-up action: counts frame time and marks the run as started after 10 seconds.
  struct ACT_Init : call::Action {
    ACT_Init() : Action("ACT_Init") {}
  };
  /// One step that reports time spent away and then restarts ACT_Init.
  struct ACT_TimeGoes : call::Action {
    ACT_TimeGoes() : Action("ACT_TimeGoes") {}
    explicit ACT_TimeGoes(double away) : ACT_TimeGoes() { seconds = away; }
    double seconds = 0;
  };

  /// Where construction takes the platform's language from (the host installs it before the
  /// manager is created). An empty function restores the default: the language the engine's
  /// application reports.
  static void setPlatformLanguageSource(LanguageSource source);

  SystemManagerImplement();
  /// Only tests destroy the manager; nothing of it is called afterwards.
  ~SystemManagerImplement() override;

  void purgeCachedData() override {}
  bool isStartComplete() override { return m_startComplete; }
  void sendPost(const std::string& url, const std::vector<std::string>& params) override;
  void sendPost(const std::string& url, const std::vector<std::string>& params,
                const zul::OneHandle& owner, PostCallBack callBack) override;
  void sendPlayStatus(bool countUp, const std::string& extra) override;
  void sendtTimeCheck() override;
  bool isTimeCheckClear() override { return m_timeCheckClear; }
  void sendtVersionCheck() override;
  bool isNewVersion(float version) override { return m_newestVersion > version; }
  bool isJapanCode() override { return m_languageCode == "ja"; }
  std::string getLanguageCode() override { return m_languageCode; }
  void setLanguageCode(const std::string& code) override;

  /// The play-status report's parameters, values URL-encoded; counts the report in "vadu_num"
  /// when countUp is set.
  std::vector<std::string> makePlayStatus(bool countUp, const std::string& extra);
  /// "https://" + the play-status host + kPlayStatusPath.
  static std::string playStatusUrl();

  /// The clock the server's time is compared with: seconds since the Unix epoch. An empty
  /// function restores the system clock.
  void setWallClock(Clock clock);
  /// The clock that measures time in the background: seconds on a clock that never goes back
  /// and keeps counting while the machine sleeps. An empty function restores that clock.
  void setAwayClock(Clock clock);

  // Handlers, called through the action receiver and the system channel.
  void action(ACT_Init& act, call::ActionStart);
  void action(ACT_Init& act, call::ActionLoop);
  void action(ACT_Init& act, call::ActionEnd);
  void action(ACT_TimeGoes& act, call::ActionStart);
  void action(ACT_TimeGoes& act, call::ActionLoop);
  void action(ACT_TimeGoes& act, call::ActionEnd);
  void message(sysBackground& msg);
  void message(sysForeground& msg);

 private:
  void execute(float dt);
  void setLanguagePaths();
  /// Hands the answer of a form post to the request's own completion. Static: the request
  /// carries everything it needs, so a late answer never reaches a destroyed manager.
  static void onHttpRequestCompleted(engine::HttpClient& client,
                                     const std::shared_ptr<engine::HttpResponse>& response);
  void onSendtTimeCheck(int status, const std::string& body);
  void onVersionCheck(int status, const std::string& body);
  double wallNow() const;
  double awayNow() const;

  bool m_startComplete = true;
  std::string m_languageCode = "ja";
  bool m_timeCheckClear = false;
  float m_newestVersion = 999.0f;
  double m_backgroundTime = 0;  // on the away clock
  Clock m_wallClock;
  Clock m_awayClock;
};

}  // namespace gc
