/// @file The names the game registers, walked registry by registry, against the list in
/// game_names.txt of the names the game must have: a registration that disappears, or a new one
/// nobody listed, fails here.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "game/dlg/dlgBase.h"
#include "game/obj/effBase.h"
#include "game/obj/objBase.h"
#include "game/plug/plugBase.h"
#include "game/ui/uiBase.h"
#include "gc/CallRegistry.h"
#include "gc/SceneBase.h"
#include "platform/ApiRequest.h"
#include "support/StationTest.h"
#include "zul/ClassRegistry.h"

namespace {

using Names = std::map<std::string, std::set<std::string>>;

// Gathers the names held by eleven registries into one map, from a registry's label to its set of
// names, reads a second map of the same shape from a text file, and compares the two in both
// directions. The labels given here must be the same words that begin the lines of the text file.
// Because the names are kept in sets, order and repeats make no difference.
void add(Names& out, const std::string& registry, const std::vector<std::string>& names) {
  out[registry].insert(names.begin(), names.end());
}

/// What this executable, which links the whole game, has registered.
Names registered() {
  Names out;
  add(out, "manager", zul::ClassEntryMap<zul::ManagerImp>::instance().names());
  add(out, "call", zul::ClassEntryMap<zul::ClassBase>::instance().names());
  add(out, "argcall", zul::ClassArgEntryMap<zul::ClassArgBase>::instance().names());
  add(out, "scene", gc::CallEntryMap<gc::SceneBase>::instance().names());
  add(out, "node", gc::CallEntryMap<engine::Node>::instance().names());
  add(out, "request", gc::CallEntryMap<gc::ApiRequest>::instance().names());
  add(out, "dialog", zul::ClassArgEntryMap<game::dlgBase>::instance().names());
  add(out, "plugin", zul::ClassArgEntryMap<game::plugBase>::instance().names());
  add(out, "panel", zul::ClassArgEntryMap<game::uiBase>::instance().names());
  add(out, "object", game::TypedRegistry<game::objBase>::instance().names());
  add(out, "effect", game::TypedRegistry<game::effBase>::instance().names());
  return out;
}

/// Lines "registry name"; # starts a comment.
Names listed(const std::string& file) {
  Names out;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    // Only a # in the first column makes a comment; after a leading space it would be read as a
    // registry label.
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string registry, name;
    // The first word is the registry and the whole rest of the line is the name, so inner or
    // trailing spaces belong to it. A line with a single word adds nothing, because the second
    // read fails.
    if (words >> registry && std::getline(words >> std::ws, name)) out[registry].insert(name);
  }
  return out;
}

TEST(GameNames, EveryNameTheGameMustHaveIsRegisteredAndNoOther) {
  const Names want = listed(stationtest::sourceDir() + "/tests/registry/game_names.txt");
  // A file that cannot be opened gives an empty map; stopping here avoids reporting every
  // registered name as unlisted.
  ASSERT_FALSE(want.empty()) << "the list of names could not be read";
  const Names have = registered();
  // The count comes first because at() throws for a label the other map lacks.
  for (const auto& [registry, names] : want)
    for (const std::string& name : names)
      EXPECT_TRUE(have.count(registry) && have.at(registry).count(name))
          << registry << " \"" << name << "\" is not registered";
  for (const auto& [registry, names] : have)
    for (const std::string& name : names)
      EXPECT_TRUE(want.count(registry) && want.at(registry).count(name))
          << registry << " \"" << name << "\" is registered but not in game_names.txt";
}

}  // namespace
