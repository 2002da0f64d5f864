/*
 * Switches the plugWeather plug-in between dry and rainy by message and checks the streaks it
 * draws and the sound it loops. The fixture puts a recording audio manager in place, makes the
 * plug-in through the registry and adds it to the scene, then keeps pointers to its two rain
 * fields. Visibility and sound are checked right after a message, while geometry and draw counts
 * need a frame first and are read back from the recorded GL calls.
 */
#include "game/plug/plugWeatherImp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/render/GL.h"
#include "game/StationObjectFixture.h"
#include "gc/AudioManager.h"
#include "zul/ClassRegistry.h"
#include "zul/MessageSender.h"

namespace {

namespace gl = engine::gl;
using engine::Vec3;

/// Keeps the sounds asked for and which of them are still playing.
class RainAudio : public zul::SingletonImplement<gc::AudioManager> {
 public:
  struct Played {
    std::string file;
    bool loop;
    float volume;
  };
  // Grows with each request and is never shortened, so its size gives fresh ids starting at 1. An
  // id of 0 therefore never belongs to a sound.
  std::vector<Played> played;
  std::vector<unsigned int> playing;
  std::vector<unsigned int> stopped;

  unsigned int playSound(const std::string& file, bool loop, float volume) override {
    played.push_back({file, loop, volume});
    playing.push_back(static_cast<unsigned int>(played.size()));
    return playing.back();
  }
  // Drops the extra int and forwards, so a sound is logged the same way whichever overload the
  // plug-in calls.
  unsigned int playSound(const std::string& file, int, bool loop, float volume) override {
    return playSound(file, loop, volume);
  }
  void stopSound(unsigned int id) override {
    // Records the id even if nothing is playing under it, which lets a test see stop requests that
    // had no effect.
    stopped.push_back(id);
    playing.erase(std::remove(playing.begin(), playing.end(), id), playing.end());
  }
  void statusUpdate() override {}
  void setMute(bool) override {}
  bool isMute() override { return false; }
  void setMusicVolume(float) override {}
  void preloadMusic(const std::string&) override {}
  void playMusic(const std::string&, bool) override {}
  void stopMusic() override {}
  bool isPlayMusic() override { return false; }
  void setSoundVolume(float) override {}
  void preloadSound(const std::string&) override {}
  void stopAllSound() override {}
  bool isPlaySound(unsigned int) override { return false; }
  void pause() override {}
  void resume() override {}
};

class PlugWeatherTest : public stationtest::StationObjectTest {
 protected:
  void SetUp() override {
    StationObjectTest::SetUp();
    audio = new RainAudio();  // the singletons' teardown deletes it
    weather = static_cast<game::plugWeatherImp*>(
        zul::NewArgClass<game::plugBase>("plugWeather", static_cast<engine::Scene*>(scene)));
    ASSERT_NE(weather, nullptr);
    // The scene holds the plug-in from here on, and the fixture's own pointer is a plain one.
    scene->addChild(weather);
    lower = weather->getLowerRain();
    upper = weather->getUpperRain();
    // A fatal failure in SetUp makes Google Test skip the test body, so the tests can use both
    // fields without checking them again.
    ASSERT_NE(lower, nullptr);
    ASSERT_NE(upper, nullptr);
  }
  static void send(int w) {
    call::MessageSender<game::GameMessage>::instance().sendAllDirect(game::msgChangeWeather(w));
  }
  /// The 16-byte vertices of each field as the frame's draws uploaded them: the lower field's,
  /// then the upper one's.
  std::vector<std::vector<engine::DrawNode3D::Vertex>> uploaded() {
    std::vector<std::vector<engine::DrawNode3D::Vertex>> fields;
    std::vector<uint32_t> seen;
    for (const auto& d : gl().draws()) {
      // Draws without attributes are passed over because the next line reads the first one.
      if (d.mode != gl::LINES || d.attributes.empty()) continue;
      const uint32_t buffer = d.attributes[0].buffer;
      // A field is drawn several times from one buffer, so only the first draw of each buffer
      // counts. The order of first draws puts the lower field at index 0.
      if (std::find(seen.begin(), seen.end(), buffer) != seen.end()) continue;
      seen.push_back(buffer);
      const std::vector<unsigned char>& bytes = *gl().bufferContents(buffer);
      // A vertex is 16 bytes, three floats of position and four bytes of colour, so a field of 80
      // vertices is 1280 bytes. The copy below relies on Vertex having exactly that layout.
      std::vector<engine::DrawNode3D::Vertex> field(bytes.size() / 16);
      std::memcpy(field.data(), bytes.data(), field.size() * 16);
      fields.push_back(field);
    }
    return fields;
  }
  int rainDraws() const {
    int n = 0;
    for (const auto& d : gl().draws())
      if (d.mode == gl::LINES && d.count == 80) ++n;
    return n;
  }

  // None of these is owned here. weather lives as long as the scene holds it, and must not be used
  // once it has been removed and a frame has run.
  RainAudio* audio = nullptr;
  game::plugWeatherImp* weather = nullptr;
  game::plugWeatherImp::DrawRain* lower = nullptr;
  game::plugWeatherImp::DrawRain* upper = nullptr;
};

TEST_F(PlugWeatherTest, TwoFieldsOfFortyStreaksHangHiddenUnderThe3DNode) {
  EXPECT_EQ(lower->getParent(), manager->get3DNode());
  // As a child of the lower field, the upper one moves and hides with it, which is why later tests
  // look only at the lower field's position and visibility.
  EXPECT_EQ(upper->getParent(), lower);
  EXPECT_EQ(lower->getPosition3D(), Vec3(0, 0, 0));
  EXPECT_EQ(upper->getPosition3D(), Vec3(0, 20, 0));
  EXPECT_EQ(lower->getCameraMask(), 2);
  EXPECT_EQ(upper->getCameraMask(), 2);
  EXPECT_FALSE(lower->isVisible());
  EXPECT_EQ(weather->getRainSoundId(), 0u);

  // Hidden fields are not drawn, so it has to rain before there are vertices to read. The
  // zero-length frame draws them without letting time pass.
  send(1);
  frame(0.0f);
  const auto fields = uploaded();
  ASSERT_EQ(fields.size(), 2u);
  const auto& streaks = fields[0];
  ASSERT_EQ(streaks.size(), 80u);
  ASSERT_EQ(fields[1].size(), 80u);
  // Vertices come in pairs, the foot at the even index and the top, five units higher, at the odd
  // one. The foot is half-transparent grey and the top fully transparent, so a streak fades out
  // upwards.
  for (size_t i = 0; i < streaks.size(); i += 2) {
    SCOPED_TRACE(i);
    const Vec3 foot = streaks[i].position;
    EXPECT_EQ(streaks[i + 1].position, foot + Vec3(0, 5, 0));
    // Both fields hold the same streaks. After a fall of 20 units the upper field is exactly where
    // the lower one began, so starting over causes no visible jump.
    EXPECT_EQ(fields[1][i].position, foot);
    EXPECT_GE(foot.x, -10.0f);
    EXPECT_LE(foot.x, 10.0f);
    EXPECT_GE(foot.y, 0.0f);
    EXPECT_LE(foot.y, 15.0f);
    EXPECT_GE(foot.z, -10.0f);
    EXPECT_LE(foot.z, 10.0f);
    EXPECT_EQ(streaks[i].color, engine::Color4B(102, 102, 102, 128));
    EXPECT_EQ(streaks[i + 1].color, engine::Color4B(0, 0, 0, 0));
  }
  // Not all in one spot.
  EXPECT_NE(streaks[0].position, streaks[2].position);
}

TEST_F(PlugWeatherTest, RainShowsTheStreaksAndLoopsItsSoundAndEveryChangeStopsTheLoop) {
  send(0);
  EXPECT_FALSE(lower->isVisible());
  EXPECT_TRUE(audio->played.empty());
  EXPECT_EQ(audio->stopped, std::vector<unsigned int>{0u});  // nothing played yet: harmless

  send(1);
  EXPECT_TRUE(lower->isVisible());
  ASSERT_EQ(audio->played.size(), 1u);
  EXPECT_EQ(audio->played[0].file, "sound/se/rain1.m4a");
  EXPECT_TRUE(audio->played[0].loop);
  EXPECT_EQ(audio->played[0].volume, 1.0f);
  // Rain on top of rain stops the running loop and starts another: two sounds have been asked for
  // by now, but one is playing.
  send(1);
  EXPECT_EQ(audio->playing.size(), 1u);  // one loop, never two

  // An unknown weather stops the loop and leaves the streaks as they are.
  send(2);
  EXPECT_TRUE(audio->playing.empty());
  EXPECT_TRUE(lower->isVisible());

  send(1);
  send(0);
  EXPECT_FALSE(lower->isVisible());
  EXPECT_TRUE(audio->playing.empty());

  send(1);
  ASSERT_EQ(audio->playing.size(), 1u);
  // The id is taken before the plug-in is removed, since weather may no longer exist after the
  // frame below.
  const unsigned int loop = audio->playing[0];
  weather->removeFromParent();
  frame(0.0f);
  EXPECT_EQ(audio->stopped.back(), loop);  // the plug-in's end stops it too
}

TEST_F(PlugWeatherTest, TheLowerFieldFallsTwentyUnitsInHalfASecondAndStartsOver) {
  send(1);
  frame(0.0f);
  float lowest = 0.0f;
  int resets = 0;
  float last = 0.0f;
  for (int i = 0; i < 100; ++i) {
    // 20 units in half a second are 0.8 units a frame, so one fall takes 25 frames and 100 frames
    // make four falls.
    frame(0.02f);
    const Vec3 at = lower->getPosition3D();
    EXPECT_EQ(at.x, 0.0f);
    EXPECT_EQ(at.z, 0.0f);
    EXPECT_LE(at.y, 0.0f);
    EXPECT_GT(at.y, -20.0f - 1e-3f);
    // Falling only lowers y, so a rise between two frames means the field has started over.
    if (at.y > last) ++resets;
    lowest = std::min(lowest, at.y);
    last = at.y;
  }
  EXPECT_LT(lowest, -18.0f);
  EXPECT_GE(resets, 3);  // two seconds of rain
  // The fourth restart falls right at the last frame, and rounding decides whether it is still
  // seen.
  EXPECT_LE(resets, 4);
}

TEST_F(PlugWeatherTest, EachFieldDrawsSevenTimesAlongTheStationOnlyWhileItRains) {
  const engine::Mat4 start = engine::Mat4::translation(Vec3(5, 7, 9));
  const auto passes = game::plugWeatherImp::DrawRain::passTransforms(start);
  // Degrees about the y axis for each pass. For k = 2 the turn is 270, so m[0] is about 0 and m[8]
  // about -1, at x = 40. The start's x of 5 is replaced, while its y and z are kept.
  const int turns[] = {0, 90, 270, 180, 180, 270, 90};
  for (int k = 0; k < 7; ++k) {
    SCOPED_TRACE(k);
    const engine::Mat4& m = passes[static_cast<size_t>(k)];
    EXPECT_FLOAT_EQ(m.m[12], 20.0f * k);  // set, not added
    EXPECT_FLOAT_EQ(m.m[13], 7.0f);
    EXPECT_FLOAT_EQ(m.m[14], 9.0f);
    const float a = static_cast<float>(turns[k]) * 3.14159265f / 180.0f;
    EXPECT_NEAR(m.m[0], std::cos(a), 1e-5f);
    EXPECT_NEAR(m.m[8], std::sin(a), 1e-5f);
    // The y axis is left alone by the turns, so the streaks stay upright in each pass.
    EXPECT_NEAR(m.m[5], 1.0f, 1e-5f);
  }

  frame(0.0f);
  // Clears the recorded draws, so that the count covers exactly one frame.
  gl().reset();
  frame(0.0f);
  EXPECT_EQ(rainDraws(), 0);

  send(1);
  frame(0.0f);
  gl().reset();
  frame(0.0f);
  // Seven passes for each of the two fields.
  EXPECT_EQ(rainDraws(), 14);
  for (const auto& d : gl().draws()) {
    if (d.mode == gl::LINES) {
      EXPECT_TRUE(d.state.isEnabled(gl::DEPTH_TEST));
    }
  }
}

}  // namespace
