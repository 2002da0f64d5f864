/// @file Integrity of the shipped master data: what the code asks for by name is there, in every
/// language, and every record points at things that exist.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/content/ContentFixture.h"
#include "gc/ModelManager.h"

namespace {

using stationtest::ContentTest;
using stationtest::gameLanguages;
using stationtest::RawElement;
using stationtest::readElements;

// Read raw for the `name` and `desc` keys of their `item` elements. The text check finds these
// keys only through this list, so an object file left out of it would go unexamined there.
const char* const kObjectFiles[] = {"data/obj_bg.bin", "data/obj_put.bin", "data/obj_human.bin"};
// Read raw at the end of the event test, because the loaded talk lines are only checked for
// speaker and font size, while the raw `string` elements carry the text of every language side by
// side.
const char* const kTalkFiles[] = {"data/event_sys.bin", "data/event_main.bin",
                                  "data/event_tutorial.bin", "data/event_sub.bin"};

/// Message ids the code looks up itself, with the number of "[p]" each must keep.
const struct {
  const char* id;
  // An exact count, not a minimum: SYS000 fails with one marker or with three, and an id listed
  // with 0 fails as soon as a translation brings in a stray "[p]".
  int markers;
} kCodeMessages[] = {
    {"ERR000", 0},  {"ERR001", 0},  {"ERR002", 0},  {"ERR003", 0},  {"ERR004", 0},  {"ERR005", 0},
    {"ERR007", 0},  {"ERR008", 0},  {"ERR009", 0},  {"ERR010", 0},  {"ERR011", 0},  {"HELP000", 0},
    {"POP000", 0},  {"POP001", 0},  {"POP002", 1},  {"POP003", 1},  {"POP004", 1},  {"PRVT000", 0},
    {"PRVT001", 0}, {"SYS000", 2},  {"SYS001", 1},  {"SYS002", 0},  {"SYS003", 1},  {"SYS004", 1},
    {"SYS005", 1},  {"SYS006", 1},  {"SYS007", 1},  {"SYS008", 0},  {"SYS009", 0},  {"SYS010", 0},
    {"SYS013", 0},  {"SYS014", 0},  {"TITLE", 0},   {"TU00", 0},    {"TU01", 0},    {"TU02", 0},
    {"TU03", 0},    {"TU04", 0},    {"TU05", 0},    {"TU06", 0},    {"TU16", 0},    {"TU22", 0},
    {"TU23", 0},    {"TU30", 0},    {"TU31", 0},    {"TU32", 0},    {"TU33", 0},    {"UICO006", 0},
    {"UIGC001", 0}, {"UIGS005", 1}, {"UIGS006", 0}, {"UISB000", 0}, {"UISB004", 0}, {"UISC000", 0},
    {"UISC011", 0}, {"UISC012", 0}, {"UISS000", 0}, {"UITM002", 0}, {"LANG_JP", 0}, {"LANG_EN", 0},
    {"LANG_KO", 0}, {"LANG_ZH", 0}, {"LANG_ES", 0}, {"LANG_ID", 0}, {"LANG_HI", 0}, {"LANG_DE", 0},
};

/// Talk scenes that the tutorial, the day result, the offers and the developer tools play.
std::vector<std::string> codeScenes() {
  // These are lookup keys and go to getTalkScene() as spelled here. Note that 拡張スポンサOK and
  // 拡張スポンサNG lack the long mark that the numbered 拡張スポンサー series below has.
  std::vector<std::string> names = {"エピローグ",        "チュートリアル1",   "チュートリアル2",
                                    "チュートリアル5-1", "チュートリアル5-2", "テスト1",
                                    "研究スポンサー1",   "研究スポンサー2",   "拡張スポンサOK",
                                    "拡張スポンサNG",    "色開発スポンサー1", "色開発スポンサー2"};
  // Scenes that differ only in a trailing number, with both ends included: {"チュートリアル4-", 1, 3}
  // stands for チュートリアル4-1, 4-2 and 4-3.
  const struct {
    const char* prefix;
    int first, last;
  } series[] = {{"チュートリアル3-", 1, 4}, {"チュートリアル4-", 1, 3},
                {"チュートリアル6-", 1, 5}, {"チュートリアル7-", 1, 6},
                {"チュートリアル8-", 1, 7}, {"チュートリアル9-", 1, 4},
                {"リザルト", 1, 3},         {"就寝", 1, 3},
                {"拡張スポンサー", 1, 3}};
  // The nine series add 38 names to the 12 spelled out above, so the caller looks up 50 scenes.
  for (const auto& s : series)
    for (int i = s.first; i <= s.last; ++i) names.push_back(s.prefix + std::to_string(i));
  return names;
}

/// Every station object class an item may name.
const std::set<std::string>& objectClasses() {
  // Built on the first call and shared by reference afterwards. The set is compared in both
  // directions, so a class added here also needs an item in the data, and a class new to the data
  // must be added here. Names are matched letter for letter with `item.program`, odd spellings
  // included.
  static const std::set<std::string> names = {"bgGeneral",
                                              "bgGroundPlain",
                                              "bgGroundMountain",
                                              "bgGroundSea",
                                              "bgGroundVehiclebase",
                                              "bgRailroad",
                                              "bgCrossover",
                                              "bgArches",
                                              "bgSkydome",
                                              "objBench",
                                              "objBuy",
                                              "objChara",
                                              "objCharaWait",
                                              "objGeneral",
                                              "objGeneralEx",
                                              "objHome",
                                              "objHomeVehiclebase",
                                              "objHomeDoor",
                                              "objKaisatu",
                                              "objKaisaturRuins",
                                              "objKiyosuku",
                                              "objKiyosukuImpRuins",
                                              "objRoad",
                                              "objRoof",
                                              "objStreetLight",
                                              "objStreetLightRuins",
                                              "objToile",
                                              "objTrain",
                                              "objTrainEdit",
                                              "objTrainEdit2",
                                              "objTrainOperation",
                                              "objTree",
                                              "objVendingMachine",
                                              "objVendingMachine2",
                                              "objVendingMachineRuins"};
  return names;
}

// Each search resumes three characters on, the length of the marker, so no marker is counted
// twice. In "a[p][p]" the hits are at 1 and 4, the search from 7 finds nothing, and the result is
// 2. An empty text gives 0.
int countMarkers(const std::string& text) {
  int n = 0;
  for (size_t at = text.find("[p]"); at != std::string::npos; at = text.find("[p]", at + 3)) ++n;
  return n;
}

/// The message ids that the texts of the layouts hold.
std::set<std::string> layoutMessageIds() {
  namespace fs = std::filesystem;
  // Group 1 is the bare id: a capital, then capitals or underscores, then at least one digit up to
  // the closing quote. "UIMP001" matches; "TITLE" and "LANG_JP" do not, having no digits, and
  // neither does ordinary wording in a layout. Ids without digits are therefore checked only if
  // another source names them.
  const std::regex id("\"(?:text|placeholder)\" *: *\"([A-Z][A-Z_]*[0-9]+)\"");
  std::set<std::string> ids;
  for (const auto& entry :
       fs::recursive_directory_iterator(fs::path(stationtest::sourceDir()) / "assets")) {
    if (entry.path().extension() != ".csb") continue;
    // The layout is searched as plain text, not parsed. A file that cannot be opened yields an
    // empty string and adds no ids without any error, which is why the caller checks for one id it
    // knows.
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    // The iterator keeps references into the string and to the pattern, so both must be named
    // objects that outlive the loop; iterating over `text.str()` directly would leave it pointing
    // at a destroyed temporary.
    for (std::sregex_iterator m(all.begin(), all.end(), id), end; m != end; ++m)
      ids.insert((*m)[1]);
  }
  return ids;
}

/// The text elements of txt_data.bin by message id.
std::map<std::string, RawElement> rawTexts() {
  std::map<std::string, RawElement> texts;
  // Elements of other kinds are skipped. If an id occurs twice, the later element replaces the
  // earlier one, and only the later one's translations get checked.
  for (const RawElement& e : readElements("data/txt_data.bin"))
    if (e.name == "string") texts[e.att("name")] = e;
  return texts;
}

// Goes through the game's own loader, one language at a time, so it covers loading and lookup
// together. The next test compares the raw columns instead and needs no reload.
TEST_F(ContentTest, EveryLanguageLoadsWithoutAFaultAndHasEveryCodeText) {
  for (const std::string& language : gameLanguages()) {
    // Anything written to stderr during the load is a failure. The capture has to be closed within
    // the same round, since the test framework allows only one stderr capture at a time.
    testing::internal::CaptureStderr();
    loadIn(language);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << language;
    for (const auto& m : kCodeMessages) {
      const std::string text = data->getMessage(m.id);
      // A message that comes back as its own id counts as having no text.
      EXPECT_NE(text, m.id) << language;
      EXPECT_FALSE(text.empty()) << m.id << " " << language;
      EXPECT_EQ(countMarkers(text), m.markers) << m.id << " " << language;
    }
    EXPECT_FALSE(data->getSysRanking().empty()) << language;
    // The first title must carry the code of the language just loaded, which shows that the
    // ranking follows the language and is not left over from the previous round.
    EXPECT_EQ(data->getSysRanking().front().code, language);
  }
}

// First gathers ids from every source into one set, so an id used by many records is checked once,
// then looks each up in the raw text elements.
TEST_F(ContentTest, EveryMessageIdOfARecordHasATextInEveryLanguage) {
  std::set<std::string> ids;
  for (const char* file : kObjectFiles)
    for (const RawElement& e : readElements(file))
      for (const char* key : {"name", "desc"})
        if (e.name == "item" && e.has(key)) ids.insert(e.att(key));
  for (const game::MENU_ITEM& menu : data->getMenuItem()) ids.insert(menu.name);
  for (const game::SYS_STATIONTYPE& type : data->getSysStation()) ids.insert(type.id);
  for (const game::TROPHY_DATA& trophy : data->getTrophyList()) ids.insert(trophy.desc);
  for (const auto& m : kCodeMessages) ids.insert(m.id);
  for (const std::string& id : layoutMessageIds()) ids.insert(id);
  // Guards against an empty scan: if the layouts moved or changed their format, no ids would be
  // collected from them and the loop below would pass without having looked at any.
  EXPECT_TRUE(ids.count("UIMP001")) << "the layouts' texts were not found";

  const std::map<std::string, RawElement> texts = rawTexts();
  for (const std::string& id : ids) {
    // The iterator is dereferenced just below, so a missing id has to end the test here; an empty
    // translation is only recorded, and the remaining ids are still checked.
    auto it = texts.find(id);
    ASSERT_NE(it, texts.end()) << id;
    for (const std::string& language : gameLanguages())
      EXPECT_FALSE(it->second.att("text_" + language).empty()) << id << " " << language;
  }
  // Each trophy text needs exactly one place for its figure. The limit on that figure is
  // exclusive: 999999 is still written in full, while 1000000 would appear as 1e+06.
  for (const game::TROPHY_DATA& trophy : data->getTrophyList()) {
    EXPECT_EQ(countMarkers(data->getMessage(trophy.desc)), 1) << trophy.id;
    // The trophy list writes the figure in the stream's default form, which turns exponential
    // from a million on.
    EXPECT_LT(trophy.workVal, 1e6f) << trophy.id;
  }
}

// Pins names and positions that are written into the code, which a rename or a reordering in the
// data would break without any loading error.
TEST_F(ContentTest, TheGroupsItemsUsesAndTypesTheCodeNamesExist) {
  // `items` is the least number a group may hold, so groups can grow without touching this table.
  const struct {
    const char* id;
    size_t items;
  } groups[] = {{"空", 1}, {"ホーム", 1}, {"線路", 1}, {"地面", 3}, {"お客さん", 10}, {"電車", 1}};
  for (const auto& g : groups) {
    const game::OBJECT* group = data->getObject(g.id);
    ASSERT_NE(group, nullptr) << g.id;
    EXPECT_GE(group->items.size(), g.items) << g.id;
  }
  // The position in the group is the terrain number, so the order matters as much as the presence:
  // 0 must be the plain, 1 the mountain and 2 the sea.
  const char* const ground[] = {"bgGroundPlain", "bgGroundMountain", "bgGroundSea"};
  for (int terrain = 0; terrain < 3; ++terrain)
    EXPECT_EQ(data->getObject("地面")->items[terrain].program, ground[terrain]);
  const game::OBJECT* passengers = data->getObject("お客さん");
  for (size_t i = 0; i < passengers->items.size(); ++i) {
    // A passenger's model number must equal its place in the group, so the item at index 3 needs
    // modelNo 3. Inserting one in the middle means renumbering all that follow.
    EXPECT_EQ(passengers->items[i].modelNo, static_cast<int>(i));
    EXPECT_EQ(passengers->items[i].program, "objChara");
  }
  EXPECT_EQ(data->getObject("電車")->items.front().id, "電車・緑");

  for (const char* id : {"無人かいさつ1x1", "電車・緑", "電車・特急", "踏切", "鉄骨アーチ",
                         "車両基地", "基地ホーム", "街灯L1_1"})
    EXPECT_NE(data->getObjItem(id), nullptr) << id;
  // A negative index is taken to mean that the use is unknown.
  for (const char* use :
       {"無", "扉", "出", "照", "雨", "休", "飲", "便", "店", "食", "案", "電", "柵"})
    EXPECT_GE(data->getUseIndex(use), 0) << use;

  const game::SYS_STATIONTYPE* start = data->getSysStation("何もない土地");
  ASSERT_NE(start, nullptr);
  EXPECT_GT(start->maxguest, 0);
  EXPECT_GT(start->maxexp, 0);
  EXPECT_GT(start->attribute100, 0);
  const game::SYS_GUESTPOP* curve = data->getSysGuestPop("町");
  ASSERT_NE(curve, nullptr);
  EXPECT_GT(curve->total, 0.0f);
  EXPECT_GE(data->getSysChara().size(), 4u);
}

// Checks both directions: the walk over the items rejects unknown classes and collects those it
// meets, then the last loop rejects listed classes that no item uses.
TEST_F(ContentTest, EveryItemNamesAStationObjectClassAndEveryClassHasAnItem) {
  std::set<std::string> programs;
  for (const auto& [id, group] : data->getObject())
    for (const game::OBJ_ITEM& item : group.items) {
      EXPECT_EQ(objectClasses().count(item.program), 1u) << item.id << " " << item.program;
      programs.insert(item.program);
      // Both gate classes must have the use 出 and positive working values; for other classes these
      // fields are not examined here.
      if (item.program == "objKaisatu" || item.program == "objKaisaturRuins") {
        EXPECT_EQ(item.use, data->getUseID("出")) << item.id;
        EXPECT_GT(item.prgVal1, 0.0f) << item.id;
        EXPECT_GT(item.workVal1, 0) << item.id;
      }
    }
  for (const std::string& name : objectClasses()) EXPECT_EQ(programs.count(name), 1u) << name;
}

TEST_F(ContentTest, TheShopHasAStarOneGroupPerCategoryAndTheDrawHasItsPools) {
  bool gates = false;
  for (const game::MENU_ITEM& menu : data->getMenuItem()) {
    gates = gates || menu.group == "改札";
    // Themes are the exception among the categories: their groups have the star in the name, テーマ1
    // to テーマ5, and share テーマ as `group`. Every other category is looked up by its own name with
    // star 1.
    if (menu.group == "テーマ") {
      for (int star = 1; star <= 5; ++star) {
        const game::OBJECT* theme = data->getObject("テーマ" + std::to_string(star));
        ASSERT_NE(theme, nullptr) << star;
        EXPECT_EQ(theme->group, "テーマ");
      }
    } else {
      EXPECT_NE(data->getObject(menu.group, 1), nullptr) << menu.group;
    }
  }
  EXPECT_TRUE(gates);

  // The draw sorts by the item's own star, which an item only has when it carries one.
  size_t pool[3] = {0, 0, 0};
  for (const auto& [id, group] : data->getObjectItem())
    for (const game::OBJ_ITEM& item : group.items) {
      EXPECT_EQ(item.star, group.star) << item.id;
      // Stars 1 and 2 have a pool each, and any other value falls into the third, so items of 3, 4
      // and 5 stars are counted together.
      ++pool[item.star == 1 ? 0 : item.star == 2 ? 1 : 2];
    }
  for (size_t n : pool) EXPECT_GT(n, 0u);

  // `index` counts from zero, so {"柵", 1, 2} requires at least three items in the one-star 柵
  // group.
  const struct {
    const char* group;
    int star, index;
  } tutorialDraw[] = {{"街灯", 1, 0},   {"ベンチ", 1, 0}, {"自動販売機", 1, 1},
                      {"トイレ", 1, 0}, {"駅名標", 1, 0}, {"自動販売機", 1, 0},
                      {"柵", 1, 2},     {"柵", 1, 1},     {"柵", 1, 0}};
  for (const auto& d : tutorialDraw) {
    const game::OBJECT* group = data->getObject(d.group, d.star);
    ASSERT_NE(group, nullptr) << d.group;
    EXPECT_GT(group->items.size(), static_cast<size_t>(d.index)) << d.group;
  }
  EXPECT_EQ(data->getObject("街灯", 1, 0)->id, "街灯L1_1");
}

TEST_F(ContentTest, StationTypesRankTitlesAndTrophiesMakeAGame) {
  for (const char size : {'S', 'M', 'L'})
    for (const char terrain : {'P', 'M', 'S'}) {
      // Counted for each of the nine pairs of size and terrain. The support fields are strings of
      // letters, so a type supporting "SM" counts for both S and M. 何もない土地 is left out, so two
      // other types must remain.
      int types = 0;
      for (const game::SYS_STATIONTYPE& t : data->getSysStation())
        if (t.supportSize.find(size) != std::string::npos &&
            t.supportTerrain.find(terrain) != std::string::npos && t.id != "何もない土地")
          ++types;
      EXPECT_GE(types, 2) << size << terrain;
    }
  for (const game::SYS_STATIONTYPE& t : data->getSysStation()) {
    EXPECT_GT(t.maxguest, 0) << t.id;
    EXPECT_GT(t.maxexp, 0) << t.id;
    EXPECT_GT(t.attribute100, 0) << t.id;
    EXPECT_GT(t.range, 0.0f) << t.id;
  }

  for (const std::string& language : gameLanguages()) {
    loadIn(language);
    // Fetched again after each load, as the ranking belongs to the language. The comparison is
    // strict because a title with the same threshold as the one before it could never be reached:
    // with 500, 100, 0 a figure of 120 gets the second title, but with 100 ahead of 500 a figure
    // of 600 would stop at 100.
    const std::vector<game::SYS_RANKING>& ranks = data->getSysRanking();
    // The first title whose threshold the figure reaches is the rank, so they must descend.
    for (size_t i = 1; i < ranks.size(); ++i) EXPECT_GT(ranks[i - 1].guest, ranks[i].guest);
  }

  std::set<std::string> types;
  for (const game::TROPHY_DATA& t : data->getTrophyList()) {
    types.insert(t.type);
    // Either reward may be zero, as long as the two together give something.
    EXPECT_GT(t.getMoney + t.getCost, 0) << t.id;
  }
  // Compared as whole sets, so a type that no trophy uses any more fails just as a new, unlisted
  // one does.
  EXPECT_EQ(types, (std::set<std::string>{"1駅", "全駅", "日数"}));
}

TEST_F(ContentTest, EveryEventPlaysAnExistingSceneAndEverySceneCanBeShown) {
  // The complete list of programs an event may name. An event without a program is fine, but a
  // misspelled one fails here.
  const std::set<std::string> calls = {"Call_OpenRevue",  "Call_GetCompany",  "Call_GetListing",
                                       "Call_GetKomachi", "Call_GetNewTrain", "Call_Ending01"};
  std::set<std::string> kinds;
  const game::EventLists events = data->getEventData();
  // Starting from 0 with a strict comparison makes the first milestone at least 1 and forbids two
  // events at the same figure.
  int lastGuests = 0;
  for (const game::EVENT_GUEST& e : *events.guest) {
    EXPECT_NE(data->getTalkScene(e.eventID), nullptr) << e.eventID;
    // Milestones are taken first-unplayed in file order; 0 would play over the tutorial.
    EXPECT_GT(e.ifNum, lastGuests) << e.eventID;
    lastGuests = e.ifNum;
    if (!e.program.empty()) {
      EXPECT_EQ(calls.count(e.program), 1u) << e.program;
    }
  }
  for (const game::EVENT_GUEST& e : *events.station) {
    EXPECT_NE(data->getTalkScene(e.eventID), nullptr) << e.eventID;
    // The range must have some length and run forwards, so one that wraps past midnight is not
    // accepted.
    EXPECT_LT(e.timeRangeStart, e.timeRangeEnd) << e.eventID;
    EXPECT_GT(e.ifNum, 0) << e.eventID;
    if (!e.program.empty()) {
      EXPECT_EQ(calls.count(e.program), 1u) << e.program;
    }
    kinds.insert(e.id);
  }
  for (const char* kind : {"雨", "エピローグ", "日数", "コマチ", "会社コマンド", "車両基地案内",
                           "駅の改築", "車両塗装１", "車両塗装２", "車両塗装３", "初車両基地"})
    EXPECT_EQ(kinds.count(kind), 1u) << kind;
  // Each station type needs a station event whose id is the type's own id, so adding a type to the
  // data means adding such an event as well.
  for (const game::SYS_STATIONTYPE& t : data->getSysStation())
    EXPECT_EQ(kinds.count(t.id), 1u) << t.id;
  for (const std::string& name : codeScenes()) EXPECT_NE(data->getTalkScene(name), nullptr) << name;

  for (const game::TALK_SCE& scene : data->getTalkSceneList())
    for (const game::TALK_MSG& line : scene.lines) {
      EXPECT_NE(data->getSysChara(line.speaker), nullptr) << scene.name << " " << line.speaker;
      EXPECT_GT(line.fontsize, 0) << scene.name;
    }
  for (const char* file : kTalkFiles)
    for (const RawElement& e : readElements(file))
      if (e.name == "string") {
        for (const std::string& language : gameLanguages())
          EXPECT_FALSE(e.att("text_" + language).empty()) << file << " " << language;
      }
}

TEST_F(ContentTest, EveryModelAndPictureARecordNamesIsProvided) {
  zul::NewClass<zul::ManagerImp>("gc::LightManager");
  zul::NewClass<zul::ManagerImp>("gc::ModelManager");
  gc::ModelManager* models = gc::ModelManager::getReference();
  ASSERT_NE(models, nullptr);
  // All eleven lists are registered before the first lookup, because items may name models from
  // any of them. An item whose model is in a list not named here is reported as having no model.
  for (const char* list : {"model/model.xml", "model/model_chara.xml", "model/model_bg.xml",
                           "model/model_king.xml", "model/model_yohu.xml", "model/model_summer.xml",
                           "model/model_meruhen.xml", "model/model_vc.xml", "model/model_ruins.xml",
                           "model/model_2023.xml", "model/model_2023_02.xml"})
    models->setModelXml(list);

  engine::FileUtils& files = engine::FileUtils::instance();
  for (const auto& [id, group] : data->getObject())
    for (const game::OBJ_ITEM& item : group.items) {
      const gc::MODEL* model = models->getModel(item.model);
      if (!model) {
        // Records the failure and moves on, so one run names every item lacking a model and the
        // null pointer is never used.
        ADD_FAILURE() << "no model " << item.model << " for " << item.id;
        continue;
      }
      // The mountain ground lays a second piece from the next variant.
      const int variants = item.modelNo + (item.program == "bgGroundMountain" ? 2 : 1);
      // Model numbers count from zero, so modelNo 3 needs four files. For bgGroundMountain,
      // modelNo 0 already needs two.
      EXPECT_GE(static_cast<int>(model->files.size()), variants) << item.model;
      // An item may go without a picture, but the shop's menu entries below may not.
      if (!item.img.empty()) {
        EXPECT_TRUE(files.isFileExist("img/item/" + item.img)) << item.img;
      }
    }
  for (const game::MENU_ITEM& menu : data->getMenuItem())
    EXPECT_TRUE(files.isFileExist("img/item/" + menu.img)) << menu.img;
  // Paths differ by record: character pictures, icons and music are given in full, while item and
  // menu pictures are relative to img/item/ and the lettering to moji/.
  for (const game::SYS_CHARA& chara : data->getSysChara())
    EXPECT_TRUE(files.isFileExist(chara.img)) << chara.img;
  for (const auto& [code, img] : data->getSysMojiMap())
    EXPECT_TRUE(files.isFileExist("moji/" + img)) << img;
  for (const std::string& img : data->getSysIconList()) EXPECT_TRUE(files.isFileExist(img)) << img;
  const game::EventLists events = data->getEventData();
  for (const auto* list : {events.guest, events.station})
    for (const game::EVENT_GUEST& e : *list) EXPECT_TRUE(files.isFileExist(e.music)) << e.music;
}

}  // namespace
