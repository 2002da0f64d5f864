/// @file The API message channel: every finished text request of the API client is announced
/// here, success or failure, before its requester hears of it.
#pragma once

#include "zul/Message.h"
#include "zul/MessageReceiver.h"

namespace gc {

class ApiRequest;

/// Receiver base of the channel; a class derives from it and registers a handler per message.
class ApiMessage : public call::MessageChannel<ApiMessage> {};

/// A text request answered with a status from 200 to 299.
struct msgApiSuccess : call::Message {
  msgApiSuccess() : Message(zul::type<msgApiSuccess>(), "msgApiSuccess") {}
  explicit msgApiSuccess(ApiRequest* completed) : msgApiSuccess() { request = completed; }
  /// Valid only while the broadcast runs.
  ApiRequest* request = nullptr;
};

/// A text request answered with any other status, or not answered at all (code -1).
struct msgApiError : call::Message {
  msgApiError() : Message(zul::type<msgApiError>(), "msgApiError") {}
  explicit msgApiError(ApiRequest* completed) : msgApiError() { request = completed; }
  /// Valid only while the broadcast runs.
  ApiRequest* request = nullptr;
};

}  // namespace gc
