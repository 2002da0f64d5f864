/// @file Interface of the system manager: display language, the start-up flag of the previous
/// run, the server time check behind the time spent away, and plain form posts to the server.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "zul/OneHandle.h"
#include "zul/Singleton.h"

namespace gc {

class SystemManager : public zul::SingletonInterface<SystemManager> {
 public:
  /// Hears the HTTP status (-1 when no answer arrived) and the body of a form post.
  using PostCallBack = std::function<void(int status, std::string body)>;

  /// A hook for the panels and dialogs that close; it frees nothing at present.
  virtual void purgeCachedData() = 0;
  /// Whether the previous run got through its first 10 seconds of frames (true on a first run).
  virtual bool isStartComplete() = 0;
  /// A form post whose answer nobody hears.
  virtual void sendPost(const std::string& url, const std::vector<std::string>& params) = 0;
  /// Form post: the parameters are ready "key=value" pieces, sent each followed by "&" and
  /// without encoding. callBack hears every answer, failures included, while owner reads alive.
  virtual void sendPost(const std::string& url, const std::vector<std::string>& params,
                        const zul::OneHandle& owner, PostCallBack callBack) = 0;
  /// Reports this installation's details to the play-status server; countUp counts this report.
  virtual void sendPlayStatus(bool countUp, const std::string& extra) = 0;
  /// Forgets the last result and asks the server for its clock.
  virtual void sendtTimeCheck() = 0;
  /// True while the last time check found the device clock within 30 minutes of the server's.
  virtual bool isTimeCheckClear() = 0;
  /// Asks the server for the newest version number.
  virtual void sendtVersionCheck() = 0;
  /// True when the newest version (999 until a version check succeeds) is above version.
  virtual bool isNewVersion(float version) = 0;
  /// True only for the code "ja".
  virtual bool isJapanCode() = 0;
  virtual std::string getLanguageCode() = 0;
  /// Keeps and stores the code, points the asset search paths at its folders and restarts the
  /// station through its rest scene, also when the code did not change.
  virtual void setLanguageCode(const std::string& code) = 0;
};

}  // namespace gc
