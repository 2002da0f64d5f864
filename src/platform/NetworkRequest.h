/// @file The engine request type of the plain form posts, with its completion and the
/// owner-alive handle that guards it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/HttpRequest.h"
#include "zul/OneHandle.h"

namespace gc {

class NetworkRequest : public engine::HttpRequest {
 public:
  using Completion = std::function<void(int code, std::string body)>;

  /// The body of a form post: every parameter followed by "&", the last one too, without
  /// encoding (callers pass ready "key=value" pieces); no parameters give an empty body.
  static std::string formBody(const std::vector<std::string>& params);

  /// Replaces the owner handle and the completion.
  void setNetResponse(const zul::OneHandle& owner, Completion completion);

  /// Main thread. Calls the completion with any status while the owner reads alive, then lets
  /// go of both: the engine may drop its last reference to this request on its worker thread,
  /// which must then find no handle to release.
  void deliver(int code, std::string body);

 private:
  zul::OneHandle m_owner;
  Completion m_completion;
};

}  // namespace gc
