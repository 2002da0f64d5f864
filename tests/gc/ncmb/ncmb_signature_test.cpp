/*
 * Checks the request signing in gc::ncmb from the innermost step outward: the raw HMAC-SHA256, the
 * canonical text that gets signed, the Base64 signature over that text, and the timestamp that
 * goes into it. The expected values are literals, so a change of a single byte in the text layout
 * or key handling shows up as a mismatch. The tests share no state; the two helpers just turn
 * strings into bytes and the 32-byte MAC into lowercase hex.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "gc/ncmb/NCMBSignature.h"

namespace {

using namespace std::chrono;

std::string hex(const unsigned char* bytes, std::size_t n) {
  std::string out;
  // Two hex digits plus the terminating zero that snprintf writes.
  char two[3];
  for (std::size_t i = 0; i < n; ++i) {
    std::snprintf(two, sizeof two, "%02x", bytes[i]);
    out += two;
  }
  return out;
}

std::string macHex(const std::string& message, const std::string& key) {
  unsigned char out[32];
  // Lengths are passed explicitly, so keys and messages may hold zero or high bytes; the result
  // always fills 32 bytes.
  gc::ncmb::hmac_sha256(reinterpret_cast<const unsigned char*>(message.data()), message.size(),
                        reinterpret_cast<const unsigned char*>(key.data()), key.size(), out);
  return hex(out, 32);
}

std::string bytes(std::size_t n, char value) { return std::string(n, value); }

TEST(NCMBSignature, HmacAgreesWithTheRfc4231Vectors) {
  std::string key4;
  // Builds the 25-byte key 0x01, 0x02 up to 0x19.
  for (int i = 1; i <= 25; ++i) key4 += static_cast<char>(i);
  const struct {
    std::string key, message, mac;
  } cases[] = {
      {bytes(20, 0x0b), "Hi There",
       "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
      {"Jefe", "what do ya want for nothing?",
       "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
      {bytes(20, '\xaa'), bytes(50, '\xdd'),
       "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
      {key4, bytes(50, '\xcd'), "82558a389a443c0ea4cc819899f2083a85f0faa3e578f8077a2e3ff46729665b"},
      // The RFC gives only the first 128 bits of this one.
      {bytes(20, 0x0c), "Test With Truncation", "a3b6167473100ee06e0c796c2955552b"},
      {bytes(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
       "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
      {bytes(131, '\xaa'),
       "This is a test using a larger than block-size key and a larger than block-size data. The "
       "key needs "
       "to "
       "be hashed before being used by the HMAC algorithm.",
       "9b09ffa71b942fcb27635fbcd5b0e944bfdc63644f0713938a7f51535c3a35e2"},
      // Either side of the block size: 64 bytes are used as they are, 65 are hashed.
      {bytes(64, 'k'), "x", "f91c4c403625fb06910ef93999265bbd2d62baeaec6ff36455498cc124fe3e66"},
      {bytes(65, 'k'), "x", "75092ca3ee2b307470c227697b42b3e65376aa3bae98fb5a1f7b7536daa9588a"},
      {"", "x", "4cbc96099a6467ce002461f10549b4898265ebe6188b45efacc44293516e62c4"},
  };
  for (const auto& c : cases) {
    // Compares as many digits as the expected text has. A full MAC gives 64 digits, while the
    // truncated vector has 32, so just its first 16 bytes are checked.
    EXPECT_EQ(macHex(c.message, c.key).substr(0, c.mac.size()), c.mac) << c.message;
  }
}

TEST(NCMBSignature, CanonicalTextJoinsTheFourLinesAndAppendsTheQuery) {
  // The query brings its own leading "&" and is appended unchanged. In the second case below an
  // empty query therefore leaves no trailing "&", while an empty application key still keeps its
  // "X-NCMB-Application-Key=" field.
  const std::string query = "&count=1&limit=2";
  EXPECT_EQ(
      gc::ncmb::canonicalText("GET", "mb.example.test", "/classes/Ranking2", "APP", "TS", query),
      "GET\nmb.example.test\n/2013-09-01/classes/Ranking2\n"
      "SignatureMethod=HmacSHA256&SignatureVersion=2&X-NCMB-Application-Key=APP&X-NCMB-Timestamp=TS"
      "&count=1&limit=2");
  EXPECT_EQ(
      gc::ncmb::canonicalText("DELETE", "h", "/classes/Ranking2/abc", "", "TS", ""),
      "DELETE\nh\n/2013-09-01/classes/Ranking2/abc\n"
      "SignatureMethod=HmacSHA256&SignatureVersion=2&X-NCMB-Application-Key=&X-NCMB-Timestamp=TS");
}

TEST(NCMBSignature, SignatureIsTheBase64OfTheMacUnderTheClientKeyText) {
  // The key looks like hex but is used as its 64 characters. That is exactly one hash block, so it
  // goes in unhashed; decoding it to 32 bytes would give another MAC.
  const std::string clientKey = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";
  const std::string appKey = "fedcba9876543210fedcba9876543210fedcba9876543210fedcba9876543210";
  const std::string stamp = "2017-06-07T02:04:52.912Z";
  const std::string query =
      "&count=1&limit=2&order=-Asset&where="
      "%7B%22Language%22%3A%22ja%22%2C%22Cheat%22%3A%7B%22%24exists%22%3Afalse%7D%7D";
  using gc::ncmb::canonicalText;
  using gc::ncmb::signature;
  const std::string get =
      signature(canonicalText("GET", "mb.example.test", "/classes/Ranking2", appKey, stamp, query),
                clientKey);
  EXPECT_EQ(get, "6WTTrA2eIak1LamrHQQeIlwfJpkOBOX/vyhWMfjeA+g=");
  EXPECT_EQ(
      signature(canonicalText("POST", "mb.example.test", "/classes/Ranking2", appKey, stamp, ""),
                clientKey),
      "ECm5PKQcE+8kjbVVpNzTA5jGdbczBNVMUdfd/iPFKk8=");
}

// The cases cover zero padding of the milliseconds, the last instant before a leap day, and a time
// before the epoch. For -1 ms the seconds must round down to -1 with 999 ms left over; rounding
// toward zero would give second 0 and a negative remainder.
TEST(NCMBSignature, TimestampIsUtcWithMilliseconds) {
  const struct {
    system_clock::time_point when;
    const char* text;
  } cases[] = {
      {system_clock::time_point(milliseconds(1496801092912LL)), "2017-06-07T02:04:52.912Z"},
      {system_clock::time_point(milliseconds(0)), "1970-01-01T00:00:00.000Z"},
      {system_clock::time_point(milliseconds(951782399999LL)), "2000-02-28T23:59:59.999Z"},
      {system_clock::time_point(milliseconds(-1)), "1969-12-31T23:59:59.999Z"},
  };
  for (const auto& c : cases) EXPECT_EQ(gc::ncmb::timestamp(c.when), c.text);
}

}  // namespace
