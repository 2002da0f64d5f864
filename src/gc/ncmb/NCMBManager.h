/// @file Interface of the mobile-backend ranking client: signed create, update, delete and
/// fetch of the records of the class "Ranking2".
#pragma once

#include <rapidjson/document.h>

#include <functional>
#include <map>
#include <string>

#include "zul/OneHandle.h"
#include "zul/Singleton.h"

namespace gc {

class NCMBManager : public zul::SingletonInterface<NCMBManager> {
 public:
  /// Hears every answer: the request's type ("RankingCreate", "RankingUpdate", "RankingDelete",
  /// "RankingGet"), the HTTP status (-1 when no usable answer arrived or nothing could be sent)
  /// and the parsed answer, an empty (null) document on failure. The document lives only for
  /// the call.
  using ResultCallBack =
      std::function<void(std::string type, int code, rapidjson::Document& document)>;
  using Fields = std::map<std::string, std::string>;

  virtual void setApplicationKey(const std::string& key) = 0;
  virtual void setClientKey(const std::string& key) = 0;
  /// One callback at a time: the last one installed wins. It is called while owner reads alive.
  virtual void resultCallBack(const zul::OneHandle& owner, ResultCallBack callBack) = 0;
  virtual void sendRankingCreate(const Fields& fields) = 0;
  /// An update of an id the service does not know (404) is sent again as a create.
  virtual void sendRankingUpdate(const std::string& objectId, const Fields& fields) = 0;
  virtual void sendRankingDelete(const std::string& objectId) = 0;
  /// Up to limit records of the current language, largest "Asset" first. A lifetime (seconds)
  /// other than 0 keeps the answer: zero or less for the whole run, else while the whole
  /// seconds since it was stored do not exceed it. A kept answer is delivered at once.
  virtual void sendRankingGet(int limit, float lifetime) = 0;
};

}  // namespace gc
