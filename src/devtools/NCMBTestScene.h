/// @file The backend test scene: eight buttons that each send one request of the online
/// services (a picture, the four ranking operations, a signed test request) or pack or restore
/// the save backup.
#pragma once

#include <functional>
#include <string>

#include <rapidjson/fwd.h>

#include "gc/SceneBase.h"
#include "zul/OneHandle.h"

namespace engine {
namespace ui {
class ListView;
}
}  // namespace engine

namespace test {

/// Registered as "test::NCMBTestScene"; the developer menu opens it.
///
/// The servers are settings, read from the environment when the scene is made, never part of
/// the program; unset, every request of that kind fails at once and nothing is sent:
///   STATION_TEST_WEB_HOST        the test web server with its scheme ("https://host"),
///   STATION_TEST_HOST_NAME       the first path segment on it,
///   STATION_TEST_PICTURE_URL     the address of the picture,
///   STATION_TEST_BACKUP_NUMBER   the backup the restore fetches.
/// The ranking client gets the keys start-up gives it (STATION_NCMB_APPLICATION_KEY and
/// STATION_NCMB_CLIENT_KEY).
///
/// Every request carries a copy of the scene's handle: an answer that arrives after the scene
/// has gone is dropped. A restore replaces the save files only with a whole, checked backup;
/// after it the game in memory is read again from the restored files and going to the
/// background saves nothing more, so the restored files are not written over.
class NCMBTestScene : public gc::SceneBase {
 public:
  static constexpr const char* kWebHostSetting = "STATION_TEST_WEB_HOST";
  static constexpr const char* kHostNameSetting = "STATION_TEST_HOST_NAME";
  static constexpr const char* kPictureSetting = "STATION_TEST_PICTURE_URL";
  static constexpr const char* kBackupNumberSetting = "STATION_TEST_BACKUP_NUMBER";
  static constexpr const char* kRankingId = "urhFUZqVCxB8Dn19";
  static constexpr const char* kTestPath = "/train/save_test.rb?test=234";
  static constexpr const char* kRestorePath = "/train/save_download.rb?id=";
  static constexpr int kRankingLimit = 2;
  static constexpr float kRankingCacheSeconds = 10.0f;

  NCMBTestScene();

  void addMenu(const std::string& label, std::function<void()> callback);
  /// A white line at the middle of the screen that fades out over 3 seconds.
  void popMessage(const std::string& text);
  /// The ranking client's answers; the test looks at them on the service's side.
  void onNCMBResult(const std::string& type, int code, rapidjson::Document& document);
  void execute(float dt);

  // The buttons.
  void showPicture();
  void rankingCreate();
  void rankingUpdate();
  void rankingDelete();
  void rankingGet();
  void sendTest();
  void saveBackup();
  void loadRestore();

  /// The header line signing an address text: "VADU-SIGNATURE:" and its CRC-32 in decimal.
  static std::string signatureLine(const std::string& addressText);
  /// The Asset figure of an update: one draw of the scene's generator, mod 901, plus 100.
  static int updateFigure(std::uint32_t draw) { return static_cast<int>(draw % 901u) + 100; }

  engine::ui::ListView* getListView() const { return m_listView; }
  /// Whether a restore has replaced the save files during this run of the scene.
  bool isRestored() const { return m_restored; }

 protected:
  ~NCMBTestScene() override = default;

 private:
  void onRestoreAnswer(int code, const char* data, int length);

  zul::OneHandlePre m_handle;
  engine::ui::ListView* m_listView = nullptr;  // child
  std::string m_webHost;
  std::string m_hostName;
  std::string m_picture;
  std::string m_backupNumber;
  bool m_restored = false;
};

}  // namespace test
