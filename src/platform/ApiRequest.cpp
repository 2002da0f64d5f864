/// @file The game's HTTP request object: the forwarded result callback.
#include "platform/ApiRequest.h"

#include <utility>

namespace gc {

void ApiRequest::setResultCallBack(const zul::OneHandle& owner, ResultCallBack callBack) {
  m_resultHandle = owner;
  m_resultCallBack = std::move(callBack);
}

void ApiRequest::callResultCallBack(int code, void* data) {
  if (m_resultHandle.isAlive() && m_resultCallBack) m_resultCallBack(code, data);
}

}  // namespace gc
