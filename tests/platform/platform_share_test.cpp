/*
 * Shares a text and a picture through two named commands and checks the Java calls behind them.
 * Each command first saves the picture to the album and then passes the returned location on, so
 * the share depends on the outcome of the save.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/JavaBridgeRecorder.h"
#include "platform/PlatformShare.h"
#include "support/ZulFixture.h"

namespace {

using engine::JavaValue;
constexpr const char* kSave = "(Ljava/lang/String;)Ljava/lang/String;";
// Takes two strings, the text and then the picture location, and returns nothing.
constexpr const char* kShare = "(Ljava/lang/String;Ljava/lang/String;)V";

class PlatformShareTest : public stationtest::ZulTest {
 protected:
  void share(const char* name) {
    EXPECT_EQ(zul::NewArgClass<zul::ClassArgBase>(name, "駅にいます #station", "/tmp/shot.png"),
              nullptr);
  }
  engine::JavaBridgeRecorder rec;
};

TEST_F(PlatformShareTest, SharesTheTextWithTheSavedPicture) {
  rec.answer("saveImage", kSave, std::string("/album/shot-1.png"));
  rec.answer("openTwitter", kShare, std::monostate{});
  rec.answer("openFacebook", kShare, std::monostate{});
  for (const char* name : {"OsTweet", "OsFacebook"}) {
    SCOPED_TRACE(name);
    rec.clearCalls();
    share(name);
    const auto calls = rec.calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].method, "saveImage");
    EXPECT_EQ(calls[0].args, std::vector<JavaValue>{std::string("/tmp/shot.png")});
    // The save has to come first, because the location it returns becomes the second argument here
    // in place of the original "/tmp/shot.png".
    EXPECT_EQ(calls[1].method, std::string(name) == "OsTweet" ? "openTwitter" : "openFacebook");
    EXPECT_EQ(calls[1].args, (std::vector<JavaValue>{std::string("駅にいます #station"),
                                                     std::string("/album/shot-1.png")}));
  }
}

TEST_F(PlatformShareTest, AFailedSaveStopsTheTweetButNotTheFacebookPost) {
  rec.answer("openTwitter", kShare, std::monostate{});
  rec.answer("openFacebook", kShare, std::monostate{});
  // The missing method is tested first, since an answer stays set in the recorder once it is
  // given.
  for (bool saveMissing : {true, false}) {
    SCOPED_TRACE(saveMissing ? "no saveImage" : "empty location");
    if (!saveMissing) rec.answer("saveImage", kSave, std::string());
    rec.clearCalls();
    share("OsTweet");
    // A count of 0 gives an empty list and a count of 1 gives one "saveImage". In neither case may
    // openTwitter follow.
    EXPECT_EQ(rec.calledMethods(), std::vector<std::string>(saveMissing ? 0 : 1, "saveImage"));
    rec.clearCalls();
    share("OsFacebook");
    const auto calls = rec.calls();
    ASSERT_FALSE(calls.empty());
    // Only the last call is examined, because a save attempt comes before it in one of the two
    // rounds. The post goes out with an empty location.
    EXPECT_EQ(calls.back().method, "openFacebook");
    EXPECT_EQ(calls.back().args,
              (std::vector<JavaValue>{std::string("駅にいます #station"), std::string()}));
  }
}

}  // namespace
