/// @file The station update: the meter follows the route-table worker, and only once it is done
/// are the path files, the game and the item file saved, as one set that reaches the disk whole;
/// the dialog then waits for its opening flight, answers once and closes.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>

#include "core/SaveSet.h"
#include "engine/ui/LoadingBar.h"
#include "game/dlg/DialogFixture.h"
#include "game/dlg/dlgStationUpdateImp.h"

namespace {

using stationtest::writableDir;

bool exists(const std::string& file) { return std::ifstream(writableDir() + file).good(); }

/// Saves the game as the data manager does, noting whether any file of the set had reached the
/// disk before the set was whole.
class UpdateData : public stationtest::DialogData {
 public:
  bool anyOnDiskAtGameSave = true;
  void gameSave() override {
    DialogData::gameSave();
    (void)status.saveParam();
    (void)status.saveNowStation();
    anyOnDiskAtGameSave = false;
    for (const char* file : kSetFiles) anyOnDiskAtGameSave = anyOnDiskAtGameSave || exists(file);
  }
  static constexpr const char* kSetFiles[] = {"st000.pap", "st000.pat", "hrut.sys", "st000.hru",
                                              "hrut.ito"};
};

// The last commit's record: its generation line and one line per file.
std::string recordText() {
  std::ifstream in(writableDir() + core::kSaveRecord);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class StationUpdateTest : public stationtest::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    // The fixture's data manager, replaced by one that watches the save order.
    delete data;
    updates = new UpdateData();
    data = updates;
    game::STATION station;
    station.homeNum = 1;
    updates->status.stationList.push_back(station);
    updates->status.nowstation = 0;
  }
  void TearDown() override {
    release();
    manager->finishPassUpdate();
    DialogTest::TearDown();
  }

  /// Holds the renewal on the worker until release().
  void hold() {
    manager->setPassWorkerHold([this](const std::atomic<bool>& cancel) {
      std::unique_lock<std::mutex> lock(m_mutex);
      m_wake.wait(lock, [&] { return m_released || cancel.load(); });
    });
  }
  void release() {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_released = true;
    }
    m_wake.notify_all();
  }

  game::uiDialogBase* openUpdate() {
    auto* dialog = open<game::uiDialogBase>("dlgStationUpdate", 100, 100);
    EXPECT_NE(dialog, nullptr);
    if (dialog) dialog->setReturn([this] { onYes(); }, [this] { ++noCalls; });
    return dialog;
  }
  void onYes() {
    ++yesCalls;
    meterAtYes = meter() ? meter()->getPercent() : -1.0f;
  }
  engine::ui::LoadingBar* meter() {
    return dynamic_cast<engine::ui::LoadingBar*>(
        util::findChildByName(manager->getUINode(), "LB_METER", true));
  }
  bool isOpen() { return util::findChildByName(manager->getUINode(), "dlgStationUpdate", false); }

  UpdateData* updates = nullptr;
  int yesCalls = 0;
  int noCalls = 0;
  float meterAtYes = -1.0f;

 private:
  std::mutex m_mutex;
  std::condition_variable m_wake;
  bool m_released = false;
};

TEST_F(StationUpdateTest, WaitsForTheWorkerThenSavesPathsGameAndItemsAsOneWholeSet) {
  hold();
  openUpdate();
  EXPECT_FALSE(updates->autoSave);
  EXPECT_EQ(manager->getUpdatePercent(), 0.0f);
  run(2.0f);
  // Still renewing: nothing is saved and the meter stands at 0.
  ASSERT_TRUE(isOpen());
  EXPECT_EQ(meter()->getPercent(), 0.0f);
  EXPECT_TRUE(updates->saveCalls.empty());
  EXPECT_FALSE(exists("st000.pap"));
  EXPECT_EQ(yesCalls, 0);

  release();
  for (int i = 0; i < 600 && yesCalls == 0; ++i) frame();
  EXPECT_EQ(yesCalls, 1);
  EXPECT_EQ(meterAtYes, 100.0f);
  ASSERT_EQ(updates->saveCalls.size(), 1u);
  // Nothing of the set stood on disk before all of it was written, and then it went as one
  // commit: every file in the record of one generation, each as recorded.
  EXPECT_FALSE(updates->anyOnDiskAtGameSave);
  const std::string record = recordText();
  EXPECT_EQ(record.rfind("generation ", 0), 0u);
  for (const char* file : UpdateData::kSetFiles) {
    EXPECT_TRUE(exists(file)) << file;
    EXPECT_NE(record.find(std::string("file ") + file + " "), std::string::npos) << file;
  }
  const core::SaveRecovery recovery = core::recoverSaveSets(writableDir());
  EXPECT_TRUE(recovery.restored.empty());
  EXPECT_TRUE(recovery.unchecked.empty());
  EXPECT_TRUE(updates->autoSave);

  run(1.5f);
  EXPECT_FALSE(isOpen());
  EXPECT_EQ(yesCalls, 1);
  EXPECT_EQ(noCalls, 0);
}

TEST_F(StationUpdateTest, AQuickRenewalSavesAtOnceButClosesOnlyAfterTheOpeningFlight) {
  openUpdate();
  manager->finishPassUpdate();  // the worker is done before the first frame
  frame();
  frame();
  EXPECT_EQ(updates->saveCalls.size(), 1u);
  EXPECT_TRUE(exists("st000.pap"));
  EXPECT_TRUE(exists("hrut.ito"));
  // The flight into the middle lasts half a second; the answer waits for it.
  EXPECT_EQ(yesCalls, 0);
  run(0.3f);
  EXPECT_EQ(yesCalls, 0);
  EXPECT_FALSE(updates->autoSave);
  run(0.4f);
  EXPECT_EQ(yesCalls, 1);
  EXPECT_EQ(meterAtYes, 100.0f);
  EXPECT_TRUE(updates->autoSave);
  EXPECT_EQ(noCalls, 0);
}

TEST_F(StationUpdateTest, ADialogTakenDownEarlyLeavesTheBackgroundSaveOn) {
  hold();
  openUpdate();
  frame();
  EXPECT_FALSE(updates->autoSave);
  manager->getUINode()->removeAllChildren();
  frame();
  EXPECT_TRUE(updates->autoSave);
  EXPECT_EQ(yesCalls, 0);
}

}  // namespace
