/// @file What the player sees of the dialogs, drawn for real at 1280 x 720 from the game's
/// design size: a yes/no box with an inline icon and a help box, the day result with its totals
/// counted up and the system menu, each in Japanese and in English, and the text input with a
/// Japanese name typed.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/gles2/Gles2Fixture.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TextField.h"
#include "game/data/TextData.h"
#include "game/dlg/DialogFixture.h"
#include "game/dlg/dlgResultImp.h"
#include "game/dlg/uiDialogBase.h"
#include "util/TextUtil.h"
#include "zul/CoreInit.h"

namespace {

class PreviewTest : public enginetest::Gles2Test {
 protected:
  // The surface is 1280 wide against a design of 1920, so the fixed-width policy scales everything
  // by 2/3. The 1080 design height then comes to exactly 720, and the whole design fits the
  // picture without cropping.
  int surfaceWidth() const override { return 1280; }
  int surfaceHeight() const override { return 720; }

  void SetUp() override {
    Gles2Test::SetUp();
    // Singletons left by an earlier test go first, and the core ones are built again before
    // anything below registers itself or is created by name.
    zul::DestroyAllSingletons();
    zul::CoreInit();
    engine::FileUtils::instance().setAssetRoots(
        {stationtest::sourceDir() + "/assets", std::string(STATION_BINARY_DIR) + "/assets"});
    view->setDesignResolutionSize(1920, 1080, engine::ResolutionPolicy::FixedWidth);
    zul::System::setRenderSize(1920, 1080);
    // Created without an owner here: it registers itself as a singleton, and the pointer is kept
    // so that the tests can fill in the data.
    data = new stationtest::DialogData();
    data->moji["\xF0\x9F\x92\xB0"] = "gold.png";  // 💰, as the system table has it
    new stationtest::ClickCounter();
    zul::NewClass<zul::ManagerImp>("game::GameManager");
    manager = game::GameManager::getReference();
    ASSERT_NE(manager, nullptr);
    engine::Scene* scene = runScene();
    // A frame of zero length lets the scene start running without moving any animation on.
    frame(0.0f);
    manager->initScene(scene);
    backdrop(scene);
  }
  void TearDown() override {
    // Queued tasks may still refer to the managers and dialogs, so they are dropped before the
    // singletons are destroyed.
    engine::MainThreadQueue::instance().clear();
    zul::DestroyAllSingletons();
    zul::CoreInit();
    engine::FileUtils::instance().setAssetRoots({});
    Gles2Test::TearDown();
  }

  /// Something behind the dialogs, so that their mask shows.
  static void backdrop(engine::Scene* scene) {
    auto* sky = engine::ui::Layout::create();
    sky->setBackGroundColorType(engine::ui::Layout::BackGroundColorType::GRADIENT);
    sky->setBackGroundColor(engine::Color3B(110, 180, 240), engine::Color3B(230, 245, 255));
    sky->setContentSize(engine::Size(1920, 1080));
    // The orders -10 and -9 put the sky behind the logo, and both behind nodes added at the
    // default order of 0.
    scene->addChild(sky, -10);
    auto* logo = engine::ui::ImageView::create("img/2d/logo.png");
    ASSERT_NE(logo, nullptr);
    logo->setPosition(engine::Vec2(480, 300));
    scene->addChild(logo, -9);
  }

  void language(const std::string& code) {
    game::TextData texts;
    texts.load("data/txt_data.bin", code);
    ASSERT_FALSE(texts.m_table.empty());
    // The table is copied into the lambda because `texts` ends with this function, while dialogs
    // ask for messages long after it.
    data->message = [table = texts.m_table](const std::string& id) {
      return game::TextData::message(table, id);
    };
  }
  std::string message(const std::string& id) { return data->getMessage(id); }

  /// The first "[p]" replaced, as the callers do.
  static std::string fill(const std::string& text, const std::string& value) {
    std::string out = text;
    auto at = out.find("[p]");
    if (at != std::string::npos) out.replace(at, 3, value);
    return out;
  }

  void box(const char* name, const std::string& text) {
    auto* dialog = dynamic_cast<game::uiDialogBase*>(
        zul::NewArgClass<game::dlgBase>(name, static_cast<void*>(nullptr), 1500.0f, 150.0f));
    ASSERT_NE(dialog, nullptr);
    dialog->setMessage(text);
  }
  static void settle() {
    // 45 frames of 1/60 s, or 0.75 s, for the opening movement to finish before the picture is
    // taken.
    for (int i = 0; i < 45; ++i) frame(1.0f / 60.0f);
  }

  stationtest::DialogData* data = nullptr;  // the singletons' teardown deletes it
  game::GameManager* manager = nullptr;
};


// Draws five dialogs in two languages and writes ten pictures for viewing by eye; the pixels are
// not compared with anything. The data is filled once before the loops, so both languages show the
// same numbers.
TEST_F(PreviewTest, Others) {
  auto* system = new stationtest::DialogSystem();
  game::STATION st; st.name = "Midori"; st.logPeople0 = 5200; st.logPeople1 = 830;
  data->status.stationList.push_back(st);
  data->status.itemPriceMultM = 6.5f; data->status.itemPriceMultL = 9.0f;
  data->status.UserID = "station master";
  const char* titles[] = {"Zero","One","Two","Three","Four","Five","Six","Seven","Eight","Nine","Ten","Eleven"};
  // Twelve ranks in falling order, from 20000 guests for the first down to 20000 - 11 * 1500 =
  // 3500 for the last.
  for (int i = 0; i < 12; ++i) { game::SYS_RANKING r; r.name = std::string("Rank ") + titles[i]; r.guest = 20000 - i * 1500; data->ranks.push_back(r); }
  // The remainders mix the cases over six rows: texts and types alternate, states run 0, 1, 2, and
  // rows 0 and 3 cost nothing. Row 4, for example, has state 1, a cost of 200, a reward of 2500
  // and a work value of 50.
  for (int i = 0; i < 6; ++i) { game::TROPHY_DATA t; t.id = "t" + std::to_string(i); t.desc = i % 2 ? "TRD001" : "TRD000"; t.getMoney = 500 * (i + 1); t.getCost = i % 3 ? 200 : 0; t.type = i % 2 ? "1駅" : "日数"; t.workVal = 10.0f * (i + 1); t.state = i % 3; data->trophies.push_back(t); }
  data->moji["\xF0\x9F\x92\xB0"] = "gold.png";
  data->moji["\xE2\x9B\x8F"] = "pickaxe.png";
  for (const char* code : {"ja", "en"}) {
    // Set before a dialog is created, so that the texts it asks for while it is built are already
    // in this language.
    language(code);
    system->language = code;
    for (const char* name : {"dlgGuestStatus", "dlgMoneyStatus", "dlgSaveUpload", "dlgSaveDownload", "dlgTrophyList"}) {
      // These two are given a position, the middle of the 1920 x 1080 design; the other three are
      // created without arguments.
      if (std::string(name) == "dlgGuestStatus" || std::string(name) == "dlgTrophyList")
        zul::NewArgClass<game::dlgBase>(name, 960.0, 540.0);
      else
        zul::NewArgClass<game::dlgBase>(name);
      settle();
      enginetest::Pixels p = drawFrame();
      // The name carries dialog and language, as in preview_dlgGuestStatus_ja.png, so no picture
      // overwrites another in the same run.
      engine::writeImageFile(std::string("/tmp/preview_") + name + "_" + code + ".png", p.rgba.data(), p.width, p.height);
      // Leaves the UI node empty so that the next picture shows one dialog alone. The queue is
      // drained afterwards, so work posted up to then runs before the next dialog exists.
      manager->getUINode()->removeAllChildren();
      engine::MainThreadQueue::instance().drain();
    }
  }
}

}  // namespace
