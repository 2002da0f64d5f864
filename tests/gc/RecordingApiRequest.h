/// @file A request object for tests: sends through the real HTTP client, but notes every
/// address it hands over and can point one address prefix (an https host) at the loopback
/// server. Installed under "gc::ApiRequest" for the lifetime of a RecordApiRequests.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/HttpRequest.h"
#include "gc/CallRegistry.h"
#include "platform/ApiRequestImplement.h"

namespace stationtest {

class RecordingApiRequest : public gc::ApiRequestImplement {
 public:
  struct Record {
    std::vector<std::string> urls;  // as the program sent them, in sending order
    std::string from, to;           // prefix rewrite for the transfer only
  };
  static Record& record() {
    static Record r;
    return r;
  }

 protected:
  void dispatch(std::shared_ptr<engine::HttpRequest> request) override {
    Record& r = record();
    r.urls.push_back(request->getUrl());
    const std::string& url = request->getUrl();
    if (!r.from.empty() && url.compare(0, r.from.size(), r.from) == 0) {
      request->setUrl(r.to + url.substr(r.from.size()));
    }
    ApiRequestImplement::dispatch(std::move(request));
  }
};

class RecordApiRequests {
 public:
  RecordApiRequests() {
    RecordingApiRequest::record() = {};
    gc::EntryCall<gc::ApiRequest, RecordingApiRequest>("gc::ApiRequest", "gc::ApiRequest");
  }
  ~RecordApiRequests() {
    gc::EntryCall<gc::ApiRequest, gc::ApiRequestImplement>("gc::ApiRequest", "gc::ApiRequest");
    RecordingApiRequest::record() = {};
  }
  RecordApiRequests(const RecordApiRequests&) = delete;
  RecordApiRequests& operator=(const RecordApiRequests&) = delete;

  const std::vector<std::string>& urls() const { return RecordingApiRequest::record().urls; }
  void rewrite(std::string from, std::string to) {
    RecordingApiRequest::record().from = std::move(from);
    RecordingApiRequest::record().to = std::move(to);
  }
};

}  // namespace stationtest
