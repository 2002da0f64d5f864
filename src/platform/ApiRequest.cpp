/// @file The game's HTTP request object: reference count and the forwarded result callback.
#include "platform/ApiRequest.h"

#include <utility>

namespace gc {

void ApiRequest::release() {
  if (--m_references == 0) delete this;
}

void ApiRequest::setResultCallBack(const zul::OneHandle& owner, ResultCallBack callBack) {
  m_resultHandle = owner;
  m_resultCallBack = std::move(callBack);
}

void ApiRequest::callResultCallBack(int code, void* data) {
  if (m_resultHandle.isAlive() && m_resultCallBack) m_resultCallBack(code, data);
}

}  // namespace gc
