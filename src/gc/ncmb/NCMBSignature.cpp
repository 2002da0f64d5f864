/// @file Signing of mobile-backend requests.
#include "gc/ncmb/NCMBSignature.h"

#include <sha2.h>

#include <cstdio>
#include <cstring>
#include <ctime>

#include "util/TextUtil.h"

namespace gc {
namespace ncmb {
namespace {

// Builds the signature of a request: canonicalText assembles the text, signature runs it through
// hmac_sha256 and encodes the result, and timestamp supplies the time that goes into that text.
// The functions share no state, so equal input gives an equal signature. The caller must send the
// very timestamp and query it had signed.
constexpr std::size_t kBlock = SHA256_BLOCK_LENGTH;
constexpr std::size_t kDigest = SHA256_DIGEST_LENGTH;

// Digests a followed by b as one message without joining them in memory. With a zero bLength, b is
// not touched and may be null.
void sha256(const unsigned char* a, std::size_t aLength, const unsigned char* b,
            std::size_t bLength, unsigned char out[kDigest]) {
  SHA2_CTX context;
  SHA256Init(&context);
  SHA256Update(&context, a, aLength);
  if (bLength > 0) SHA256Update(&context, b, bLength);
  SHA256Final(out, &context);
}

}  // namespace

void hmac_sha256(const unsigned char* message, std::size_t messageLength, const unsigned char* key,
                 std::size_t keyLength, unsigned char out[32]) {
  // Zero-filled because HMAC pads a short key with zeros. A 64-byte key fills the block as it is;
  // a longer one leaves its 32-byte digest in the first half and zeros behind it.
  unsigned char block[kBlock] = {0};
  if (keyLength > kBlock) {
    sha256(key, keyLength, nullptr, 0, block);
  } else if (keyLength > 0) {
    std::memcpy(block, key, keyLength);
  }
  unsigned char innerPad[kBlock];
  unsigned char outerPad[kBlock];
  for (std::size_t i = 0; i < kBlock; ++i) {
    innerPad[i] = block[i] ^ 0x36;
    outerPad[i] = block[i] ^ 0x5C;
  }
  unsigned char inner[kDigest];
  sha256(innerPad, kBlock, message, messageLength, inner);
  sha256(outerPad, kBlock, inner, kDigest, out);
}

std::string canonicalText(const std::string& method, const std::string& host,
                          const std::string& path, const std::string& applicationKey,
                          const std::string& timestamp, const std::string& query) {
  // No separator is put before the query, so it has to bring its own leading "&".
  return method + "\n" + host + "\n" + kApiVersion + path + "\n" +
         "SignatureMethod=HmacSHA256&SignatureVersion=2" +
         "&X-NCMB-Application-Key=" + applicationKey + "&X-NCMB-Timestamp=" + timestamp + query;
}

std::string signature(const std::string& canonical, const std::string& clientKey) {
  unsigned char mac[kDigest];
  hmac_sha256(reinterpret_cast<const unsigned char*>(canonical.data()), canonical.size(),
              reinterpret_cast<const unsigned char*>(clientKey.data()), clientKey.size(), mac);
  return util::base64Encode(reinterpret_cast<const char*>(mac), static_cast<int>(kDigest));
}

std::string timestamp(std::chrono::system_clock::time_point when) {
  using namespace std::chrono;
  const auto sinceEpoch = duration_cast<milliseconds>(when.time_since_epoch()).count();
  // Floor division, so that an instant before the epoch still gets milliseconds 0 to 999.
  std::time_t seconds = static_cast<std::time_t>(sinceEpoch / 1000);
  long millis = static_cast<long>(sinceEpoch % 1000);
  // One millisecond before the epoch gives 0 seconds and -1 milliseconds, corrected here to -1 and
  // 999, which prints as 1969-12-31T23:59:59.999Z.
  if (millis < 0) {
    millis += 1000;
    --seconds;
  }
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03ldZ", utc.tm_year + 1900,
                utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, millis);
  return text;
}

}  // namespace ncmb
}  // namespace gc
