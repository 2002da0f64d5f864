/// @file Signing of mobile-backend requests: the canonical text, its HMAC-SHA256 and the
/// request timestamp.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace gc {
namespace ncmb {

/// The API version every request path sits under, in the URL and in the text to sign.
constexpr const char* kApiVersion = "/2013-09-01";

/// HMAC-SHA256 (64-byte block) of the message under the key; a key longer than the block is
/// replaced by its digest first. Fills all 32 bytes of out.
void hmac_sha256(const unsigned char* message, std::size_t messageLength, const unsigned char* key,
                 std::size_t keyLength, unsigned char out[32]);

/// The four lines the service signs, joined by line feeds: method, host, version + path, and
/// the fixed signature parameters with the application key and the timestamp, followed by the
/// query exactly as given (it starts with "&" when there is one).
std::string canonicalText(const std::string& method, const std::string& host,
                          const std::string& path, const std::string& applicationKey,
                          const std::string& timestamp, const std::string& query);

/// Base64 of the HMAC of the canonical text under the client key's characters.
std::string signature(const std::string& canonical, const std::string& clientKey);

/// UTC with milliseconds, "2017-06-07T02:04:52.912Z"; the service rejects stale timestamps.
std::string timestamp(std::chrono::system_clock::time_point when);

}  // namespace ncmb
}  // namespace gc
