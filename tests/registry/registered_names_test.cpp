/// @file Every class the game registers by name is still found in a linked executable: the
/// registrations run from static initialisers, which a linker drops with an object file nobody
/// refers to.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Node.h"
#include "game/dlg/dlgBase.h"
#include "game/obj/effBase.h"
#include "game/obj/objArgs.h"
#include "game/obj/objBase.h"
#include "game/plug/plugBase.h"
#include "game/ui/uiBase.h"
#include "gc/CallRegistry.h"
#include "gc/SceneBase.h"
#include "platform/ApiRequest.h"
#include "zul/ClassRegistry.h"

namespace {

// Asks the registries for fixed lists of names and expects each name to be found. How a hit shows
// depends on the lookup: an id of zero or more, a non-null entry, or a true answer. The checks are
// EXPECTs that print the name, so one run reports every missing registration instead of stopping
// at the first. Names beyond these lists do not make it fail.
TEST(RegisteredNames, EveryRegistrationIsLinkedIn) {
  const char* managers[] = {"CharaManagerImplement", "TaskManagerImplement", "TimeManagerImplement",
                            "gc::AudioManager",      "gc::CacheManager",     "gc::LightManager",
                            "gc::ModelManager",      "gc::NCMBManager",      "gc::SceneManager",
                            "gc::SystemManager",     "game::CameraManager",  "game::GameManager"};
  // Zero counts as a valid id, so the check is for not negative rather than for non-zero.
  for (const char* name : managers) EXPECT_GE(zul::GetClassId<zul::ManagerImp>(name), 0) << name;

  for (const char* name : {"GetDensity", "OpenRevue", "OsGetAppInfo"})
    EXPECT_GE(zul::GetClassId<zul::ClassBase>(name), 0) << name;

  // These sit in the registry of classes made with an argument, separate from the one asked just
  // above, so a name must be looked up in the registry it was registered with.
  for (const char* name :
       {"AdVideoOpen", "IsAdVideoOpen", "OpenBrowser", "OsAlbumSave", "OsFacebook",
        "OsLogOneDayEnd", "OsTweet", "Call_OpenRevue", "Call_GetCompany", "Call_GetListing",
        "Call_GetKomachi", "Call_GetNewTrain", "Call_Ending01"})
    EXPECT_NE(zul::ClassArgEntryMap<zul::ClassArgBase>::instance().byName(name), nullptr) << name;

  // Names are plain strings and must be spelled as registered: some carry a namespace prefix and
  // others, such as BalloonView, do not.
  for (const char* name : {"gc::GCStackView", "gc::GCTextView", "BalloonView"})
    EXPECT_NE(gc::CallEntryMap<engine::Node>::instance().byName(name), nullptr) << name;
  EXPECT_NE(gc::CallEntryMap<gc::ApiRequest>::instance().byName("gc::ApiRequest"), nullptr);

  // The same mix of prefixed and bare names occurs here, so a prefix cannot be assumed when adding
  // a scene.
  for (const char* name :
       {"game::StartScene", "game::LanguageSelectScene", "game::StationScene",
        "game::StationSceneStart", "game::StationChangeScene", "game::VehicleBaseChangeScene",
        "game::StationSceneRest", "game::SplashScene", "Ending01", "VehicleBaseScene"})
    EXPECT_NE(gc::CallEntryMap<gc::SceneBase>::instance().byName(name), nullptr) << name;

  for (const char* name : {"effShadowBox", "effShadowStencil", "effTrainLight"})
    EXPECT_TRUE(game::TypedRegistry<game::effBase>::instance().isRegistered(name)) << name;

  for (const char* name :
       {"plugScene", "plugTime", "plugWeather", "plugPeopleSystem", "plugTrainControl"})
    EXPECT_NE(zul::ClassArgEntryMap<game::plugBase>::instance().byName(name), nullptr) << name;
  // The four loops that follow share this registry and differ in the argument type they ask about.
  // An object therefore has to stand in the list for its own argument type; being registered under
  // the right name is not the whole check.
  const auto& objects = game::TypedRegistry<game::objBase>::instance();
  for (const char* name :
       {"bgGeneral", "objBench", "objGeneral", "objGeneralEx", "objHomeDoor", "objKaisatu",
        "objKaisaturRuins", "objKiyosuku", "objKiyosukuImpRuins", "objRoof", "objStreetLight",
        "objStreetLightRuins", "objToile", "objVendingMachine", "objVendingMachine2",
        "objVendingMachineRuins"})
    EXPECT_TRUE(objects.takes<game::objRecordArgs>(name)) << name;
  // Prefixes do not decide the group: bg and obj names appear both here and in the record list
  // above.
  for (const char* name : {"bgArches", "bgCrossover", "bgGroundMountain", "bgGroundPlain",
                           "bgGroundSea", "bgGroundVehiclebase", "bgRailroad", "bgSkydome",
                           "objBuy", "objHome", "objHomeVehiclebase", "objRoad", "objTree"})
    EXPECT_TRUE(objects.takes<game::objItemArgs>(name)) << name;
  for (const char* name : {"objTrain", "objTrainOperation"})
    EXPECT_TRUE(objects.takes<game::objTrainArgs>(name)) << name;
  // The edit variants are asked about with their own argument type, not the one used for objTrain
  // and objTrainOperation.
  for (const char* name : {"objTrainEdit", "objTrainEdit2"})
    EXPECT_TRUE(objects.takes<game::objTrainEditArgs>(name)) << name;
  for (const char* name : {"dlgYesNo", "dlgOk", "dlgHelp", "dlgStringInput", "dlgScrollText",
                           "dlgCompany", "dlgGachaItem", "dlgGetGachaItem", "dlgInformation",
                           "dlgSNSShare", "dlgResult", "dlgGuestStatus", "dlgMoneyStatus",
                           "dlgSaveUpload", "dlgSaveDownload", "dlgSystemMenu", "dlgTrophyList",
                           "dlgTrainColorMake", "dlgTrainColorMazeMaze", "dlgTrainGetColor",
                           "dlgStationUpdate"})
    EXPECT_NE(zul::ClassArgEntryMap<game::dlgBase>::instance().byName(name), nullptr) << name;

  // A second list for the same plugin registry as plugScene and the others above; a plugin may go
  // in either, since both make the same check.
  for (const char* name :
       {"plugPlayMode", "plugEditMode", "plugEventControl", "plugTalkEvent", "plugOpening",
        "plugDebugCamera"})
    EXPECT_NE(zul::ClassArgEntryMap<game::plugBase>::instance().byName(name), nullptr) << name;

  // Panels are looked up by base class uiBase, whose registry is distinct from those of dialogs
  // and plugins although all three use the same template.
  for (const char* name :
       {"uiBlackMask", "uiCharacter", "uiClock", "uiFinger", "uiMainPanel", "uiTalkEvent",
        "uiStationSelect", "uiVehicleBasePanel", "uiPaintPartSelect", "uiPaintColorSelect",
        "uiEditPanel", "uiItemTypeList", "uiItemList", "uiItemDetail"})
    EXPECT_NE(zul::ClassArgEntryMap<game::uiBase>::instance().byName(name), nullptr) << name;
}

}  // namespace
