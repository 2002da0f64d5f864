/// @file The engine request type of the plain form posts.
#include "platform/NetworkRequest.h"

#include <utility>

namespace gc {

// Builds form bodies and guards a completion with its owner's handle. For example, "a=1" and "b=2"
// become "a=1&b=2&". The deliver method empties both members before calling the completion, so a
// repeated delivery finds nothing to call.
std::string NetworkRequest::formBody(const std::vector<std::string>& params) {
  std::string body;
  for (const std::string& param : params) {
    body += param;
    body += '&';
  }
  return body;
}

void NetworkRequest::setNetResponse(const zul::OneHandle& owner, Completion completion) {
  m_owner = owner;
  m_completion = std::move(completion);
}

void NetworkRequest::deliver(int code, std::string body) {
  Completion completion = std::move(m_completion);
  m_completion = nullptr;
  const bool alive = m_owner.isAlive();
  m_owner.remove();
  if (alive && completion) completion(code, std::move(body));
}

}  // namespace gc
