/*
 * Checks without a server how form parameters are joined into a body, and how a response is handed
 * to its callback just once and only while the owner handle lives.
 */
#include "platform/NetworkRequest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(NetworkRequest, FormBodyEndsEveryParameterWithAnAmpersand) {
  const struct {
    std::vector<std::string> params;
    std::string body;
  } cases[] = {
      {{}, ""},
      {{"a=1"}, "a=1&"},
      {{"a=1", "b=2"}, "a=1&b=2&"},
      {{"", "v=x y"}, "&v=x y&"},  // nothing is encoded or skipped
  };
  for (const auto& c : cases) EXPECT_EQ(gc::NetworkRequest::formBody(c.params), c.body);
}

TEST(NetworkRequest, DeliversEveryStatusWhileTheOwnerLivesAndThenLetsGo) {
  zul::OneHandlePre owner;
  std::vector<std::string> heard;
  gc::NetworkRequest request;
  request.setNetResponse(
      owner, [&](int code, std::string body) { heard.push_back(std::to_string(code) + body); });
  // One share is the test's own and one is the copy held by the request. Delivery gives that copy
  // back, even for status 500.
  EXPECT_EQ(owner.shareCount(), 2);
  request.deliver(500, "x");
  EXPECT_EQ(heard, (std::vector<std::string>{"500x"}));
  EXPECT_EQ(owner.shareCount(), 1);
  request.deliver(200, "again");  // once only
  EXPECT_EQ(heard.size(), 1u);

  gc::NetworkRequest orphan;
  {
    zul::OneHandlePre gone;
    orphan.setNetResponse(gone, [&](int, std::string) { heard.push_back("orphan"); });
  }
  // The owner died before the delivery, so the callback is skipped and the count stays at 1.
  orphan.deliver(200, "");
  EXPECT_EQ(heard.size(), 1u);
}

}  // namespace
