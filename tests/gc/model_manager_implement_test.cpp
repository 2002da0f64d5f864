/*
 * Feeds small XML lists of shaders and models to the model manager and reads the parsed
 * descriptions back by name, id or index. A shader list fills a table and puts compiled programs
 * into the program cache; the next list replaces the table but the programs stay. Model lists add
 * up instead: across files the first description of an id is kept, while within one file later
 * elements go on filling the model named last. Shader sources have to be written before the list
 * that names them is read, as reading it compiles them.
 */
#include "gc/ModelManagerImplement.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/render/ProgramCache.h"
#include "gc/ModelFixture.h"

namespace {

using engine::BlendFunc;
using engine::Color3B;
using engine::Color4B;
using engine::Vec2;
using engine::Vec3;
using gc::MODEL;
using gc::SHADER;

class ShaderListTest : public stationtest::ModelTest {};

// The attribute is searched for capital tokens, not split at commas: POIAMB sets both poi and amb,
// while amb in small letters sets nothing.
TEST_F(ShaderListTest, LightTokensAreFoundAnywhereInTheText) {
  struct Case {
    const char* light;  // null: no attribute
    bool amb, dir, poi, spo;
  };
  const Case cases[] = {
      {"AMB,DIR", true, true, false, false}, {"SPOT", false, false, false, true},
      {"POIAMB", true, false, true, false},  {"amb", false, false, false, false},
      {"", false, false, false, false},      {nullptr, false, false, false, false},
  };
  // An element of another name is passed over even when it has all the attributes of a shader.
  std::string list = "<other name=\"ignored\" vert=\"x\" frag=\"y\"/>";
  for (size_t i = 0; i < std::size(cases); ++i) {
    std::string name = "s" + std::to_string(i);
    writeAsset(name + ".vsh", kVertex);
    writeAsset(name + ".fsh", kFragment);
    // Each shader sits inside a group to show that nesting does not matter. A null light leaves
    // the attribute out, which is a different input from an empty one but gives the same flags.
    list += "<group><shader name=\"" + name + "\" vert=\"" + name + ".vsh\" frag=\"" + name +
            ".fsh\"" + (cases[i].light ? std::string(" light=\"") + cases[i].light + "\"" : "") +
            "/></group>";
  }
  readShaders(list);
  EXPECT_EQ(models->getShader("ignored"), nullptr);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const SHADER* s = models->getShader("s" + std::to_string(i));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->name, "s" + std::to_string(i));
    EXPECT_EQ(s->vert, "s" + std::to_string(i) + ".vsh");
    EXPECT_EQ(s->frag, "s" + std::to_string(i) + ".fsh");
    EXPECT_EQ(s->amb, c.amb) << i;
    EXPECT_EQ(s->dir, c.dir) << i;
    EXPECT_EQ(s->poi, c.poi) << i;
    EXPECT_EQ(s->spo, c.spo) << i;
    // The light flag is derived: it is set as soon as one of the four kinds is.
    EXPECT_EQ(s->light, c.amb || c.dir || c.poi || c.spo) << i;
  }
}

TEST_F(ShaderListTest, SecondDefinitionWinsTheTableFirstKeepsItsProgram) {
  // The two sources differ only in their comment, which is how the last check can tell which one
  // was compiled.
  writeAsset("a.vsh", "void main() { /* first */ }");
  writeAsset("b.vsh", "void main() { /* second */ }");
  writeAsset("f.fsh", kFragment);
  readShaders(
      "<shader name=\"lit\" vert=\"a.vsh\" frag=\"f.fsh\" light=\"AMB\"/>"
      "<shader name=\"lit\" vert=\"b.vsh\" frag=\"f.fsh\" light=\"DIR\"/>");
  const SHADER* s = models->getShader("lit");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->vert, "b.vsh");
  EXPECT_TRUE(s->dir);
  // The second definition replaces the first as a whole; the flags of the two are not merged.
  EXPECT_FALSE(s->amb);
  engine::GLProgram* program = engine::ProgramCache::instance().getProgram("lit");
  ASSERT_NE(program, nullptr);
  // Programs are cached by shader name, and a name that already has one is not compiled again.
  // After a redefinition the description can therefore speak of b.vsh while the program still
  // comes from a.vsh.
  EXPECT_EQ(program->getVertexSource(), "void main() { /* first */ }");
}

TEST_F(ShaderListTest, EachListReplacesTheTableAndAMissingListEmptiesIt) {
  readShaders(shader("one", "AMB") + shader("two", ""));
  // Has no main(), so that its program fails to compile.
  writeAsset("bad.vsh", "no entry point here");
  readShaders(shader("three", "") + "<shader name=\"bad\" vert=\"bad.vsh\" frag=\"three.fsh\"/>");
  EXPECT_EQ(models->getShader("one"), nullptr);
  ASSERT_NE(models->getShader("three"), nullptr);
  // A shader whose program did not compile is still described; only its program is missing.
  ASSERT_NE(models->getShader("bad"), nullptr);
  EXPECT_EQ(engine::ProgramCache::instance().getProgram("bad"), nullptr);
  // Programs are never dropped with the table.
  EXPECT_NE(engine::ProgramCache::instance().getProgram("one"), nullptr);

  // There is no such file. It counts as an empty list and clears the table, unlike a model list
  // that is not there, which takes nothing away.
  models->setShaderXml("model/none.xml");
  EXPECT_EQ(models->getShader("three"), nullptr);
}

class ModelListTest : public stationtest::ModelTest {
 protected:
  // For an unknown id this records a failure and hands back an empty description, so the test goes
  // on without a null pointer. ASSERT_NE is no use here because it needs a function that returns
  // void.
  const MODEL& model(const std::string& id) {
    const MODEL* m = models->getModel(id);
    if (!m) ADD_FAILURE() << "no model " << id;
    // Static because the reference returned has to outlive the call.
    static const MODEL kNone;
    return m ? *m : kNone;
  }
};

TEST_F(ModelListTest, EveryElementFillsItsFields) {
  // The attribute names renge and billbord must be written exactly like this, since the parser
  // looks them up in that spelling.
  readModels("model/model.xml",
             "<model id=\"lamp\">"
             "<file name=\"model/bin/lamp.c3b\"/><file name=\"model/bin/lamp2.c3b\"/>"
             "<shader name=\"lit\"/><param useNearLight=\"true\"/>"
             "<ambLight hitType=\"3\" rgba=\"10,20,30,40\"/>"
             "<dirLight rgba=\"1,2,3\" dir=\"0,-1,0.5\"/>"
             "<pointLight hitType=\"1\" renge=\"12.5\" rgba=\"255,200,100\" pos=\"0,3,0\"/>"
             "<spotLight renge=\"8\" rgba=\"9,8,7\" pos=\"1,2,3\" dir=\"0,-1,0\" in=\"0.25\" "
             "out=\"0.5\"/>"
             "<sprites zorder=\"2.5\" img=\"img/glow.png\" billbord=\"true\" pos=\"0,4,0\" "
             "rot=\"90,0,45\" scale=\"2,3\" rgba=\"255,128,0,200\" blend=\"1\"/>"
             "<offset offset=\"0.5,0,-1\"/>"
             "<color rgba=\"255,255,255,255\"/><color rgba=\"255,220,120,0\"/>"
             "<point xyz=\"1,0,2\" dir=\"0,0,1\"/><point xyz=\"-1,0,2\"/>"
             "</model>");
  const MODEL& m = model("lamp");
  EXPECT_EQ(m.id, "lamp");
  ASSERT_EQ(m.files.size(), 2u);
  EXPECT_EQ(m.files[0].name, "model/bin/lamp.c3b");
  EXPECT_EQ(m.files[1].name, "model/bin/lamp2.c3b");
  EXPECT_EQ(m.shader, "lit");
  EXPECT_TRUE(m.useNearLight);
  EXPECT_TRUE(m.ambLight.use);
  EXPECT_EQ(m.ambLight.hitType, 3);
  // Lights take three colour values; the fourth, 40, is dropped.
  EXPECT_EQ(m.ambColor, Color3B(10, 20, 30));
  EXPECT_TRUE(m.dirLight.use);
  // No hitType was given for this light, which reads as 0.
  EXPECT_EQ(m.dirLight.hitType, 0);
  EXPECT_EQ(m.dirColor, Color3B(1, 2, 3));
  EXPECT_EQ(m.dirDirection, Vec3(0, -1, 0.5f));
  EXPECT_TRUE(m.pointLight.use);
  EXPECT_EQ(m.pointLight.hitType, 1);
  EXPECT_FLOAT_EQ(m.pointRange, 12.5f);
  EXPECT_EQ(m.pointColor, Color3B(255, 200, 100));
  EXPECT_EQ(m.pointPosition, Vec3(0, 3, 0));
  EXPECT_TRUE(m.spotLight.use);
  EXPECT_FLOAT_EQ(m.spotRange, 8.0f);
  EXPECT_EQ(m.spotColor, Color3B(9, 8, 7));
  EXPECT_EQ(m.spotPosition, Vec3(1, 2, 3));
  EXPECT_EQ(m.spotDirection, Vec3(0, -1, 0));
  EXPECT_FLOAT_EQ(m.spotInner, 0.25f);
  EXPECT_FLOAT_EQ(m.spotOuter, 0.5f);
  ASSERT_EQ(m.sprites.size(), 1u);
  const gc::SPRITE& s = m.sprites[0];
  EXPECT_FLOAT_EQ(s.zorder, 2.5f);
  EXPECT_EQ(s.img, "img/glow.png");
  EXPECT_TRUE(s.billbord);
  EXPECT_EQ(s.pos, Vec3(0, 4, 0));
  EXPECT_EQ(s.rot, Vec3(90, 0, 45));
  EXPECT_EQ(s.scale, Vec2(2, 3));
  // A sprite splits its four values: three make the colour and the fourth the opacity.
  EXPECT_EQ(s.color, Color3B(255, 128, 0));
  EXPECT_EQ(s.opacity, 200);
  EXPECT_EQ(s.blend, BlendFunc::ADDITIVE);
  EXPECT_EQ(m.offset, Vec3(0.5f, 0, -1));
  ASSERT_EQ(m.colors.size(), 2u);
  // Unlike the lights, a color element keeps its fourth value as alpha. The elements add up in
  // file order.
  EXPECT_EQ(m.colors[1], Color4B(255, 220, 120, 0));
  ASSERT_EQ(m.points.size(), 2u);
  EXPECT_EQ(m.points[0].xyz, Vec3(1, 0, 2));
  EXPECT_EQ(m.points[0].dir, Vec3(0, 0, 1));
  EXPECT_TRUE(m.points[0].hasDir);
  EXPECT_EQ(m.points[1].dir, Vec3());
  // A direction that was not given reads as (0, 0, 0), just like one given as zeros, so hasDir is
  // what tells them apart.
  EXPECT_FALSE(m.points[1].hasDir);
}

// Pins down how loosely written attributes are read, one element per case, so that a change to the
// parser cannot quietly alter existing lists.
TEST_F(ModelListTest, ValueFormsAndMissingValues) {
  struct Case {
    const char* element;
    std::function<void(const MODEL&)> check;
  };
  // at() throws when the element made no sprite, which GoogleTest reports as a failure of the
  // test.
  auto sprite = [](const MODEL& m) -> const gc::SPRITE& { return m.sprites.at(0); };
  // Flags are set by the exact text true and nothing else. Colour values lose their fraction, are
  // held to the range of int and then keep their low byte: 300 gives 44, -1 gives 255, -2.5
  // becomes -2 and gives 254, and 1e12 is held at 2147483647 and gives 255. In a vector an empty
  // or unreadable part counts as 0 but keeps its place, and a number ends at the first character
  // that does not belong to it, so x,2abc,3 reads as 0, 2, 3.
  const std::vector<Case> cases = {
      {"<param useNearLight=\"true\"/>", [](const MODEL& m) { EXPECT_TRUE(m.useNearLight); }},
      {"<param useNearLight=\"True\"/>", [](const MODEL& m) { EXPECT_FALSE(m.useNearLight); }},
      {"<param useNearLight=\"1\"/>", [](const MODEL& m) { EXPECT_FALSE(m.useNearLight); }},
      {"<param/>", [](const MODEL& m) { EXPECT_FALSE(m.useNearLight); }},
      {"<ambLight rgba=\"300,-1,256\"/>",
       [](const MODEL& m) { EXPECT_EQ(m.ambColor, Color3B(44, 255, 0)); }},
      {"<ambLight rgba=\"7\"/>", [](const MODEL& m) { EXPECT_EQ(m.ambColor, Color3B(7, 0, 0)); }},
      {"<ambLight/>",
       [](const MODEL& m) {
         // The element alone switches the light on, even without attributes.
         EXPECT_TRUE(m.ambLight.use);
         EXPECT_EQ(m.ambColor, Color3B::BLACK);
       }},
      {"<ambLight rgba=\"1e12,3.9,-2.5\"/>",
       [](const MODEL& m) { EXPECT_EQ(m.ambColor, Color3B(255, 3, 254)); }},
      {"<ambLight hitType=\"99999999999\"/>",
       [](const MODEL& m) { EXPECT_EQ(m.ambLight.hitType, 2147483647); }},
      {"<offset offset=\" 1.5,,2\"/>",
       [](const MODEL& m) { EXPECT_EQ(m.offset, Vec3(1.5f, 0, 2)); }},
      {"<offset offset=\",5\"/>", [](const MODEL& m) { EXPECT_EQ(m.offset, Vec3(0, 5, 0)); }},
      {"<offset offset=\"1,2,\"/>", [](const MODEL& m) { EXPECT_EQ(m.offset, Vec3(1, 2, 0)); }},
      {"<offset offset=\"x,2abc,3\"/>", [](const MODEL& m) { EXPECT_EQ(m.offset, Vec3(0, 2, 3)); }},
      {"<pointLight renge=\"abc\" pos=\"1\"/>",
       [](const MODEL& m) {
         EXPECT_FLOAT_EQ(m.pointRange, 0.0f);
         // A list that is too short is filled up with zeros; a single number sets only x here,
         // while for a sprite's scale it sets both axes.
         EXPECT_EQ(m.pointPosition, Vec3(1, 0, 0));
       }},
      {"<sprites pos=\"0,0,0\" rot=\"0,0,0\" rgba=\"255,255,255,128\"/>",
       [&](const MODEL& m) {
         EXPECT_EQ(sprite(m).color, Color3B::WHITE);
         EXPECT_EQ(sprite(m).opacity, 128);
         // Scale has three cases to keep apart: left out it is (1, 1), a single value goes to both
         // axes, and an empty attribute gives (0, 0).
         EXPECT_EQ(sprite(m).scale, Vec2(1, 1));
         EXPECT_EQ(sprite(m).blend, BlendFunc::ALPHA_PREMULTIPLIED);
         EXPECT_FALSE(sprite(m).billbord);
       }},
      {"<sprites scale=\"2\"/>", [&](const MODEL& m) { EXPECT_EQ(sprite(m).scale, Vec2(2, 2)); }},
      {"<sprites scale=\"2,3,4\"/>",
       [&](const MODEL& m) { EXPECT_EQ(sprite(m).scale, Vec2(2, 3)); }},
      {"<sprites scale=\"\"/>", [&](const MODEL& m) { EXPECT_EQ(sprite(m).scale, Vec2(0, 0)); }},
      {"<sprites blend=\"1\"/>",
       [&](const MODEL& m) { EXPECT_EQ(sprite(m).blend, BlendFunc::ADDITIVE); }},
      {"<sprites blend=\"2\"/>",
       [&](const MODEL& m) { EXPECT_EQ(sprite(m).blend, BlendFunc::ALPHA_PREMULTIPLIED); }},
      {"<sprites blend=\"0\" billbord=\"TRUE\"/>",
       [&](const MODEL& m) {
         // Only 1 selects additive blending; 0, 2 and no attribute at all give premultiplied
         // alpha.
         EXPECT_EQ(sprite(m).blend, BlendFunc::ALPHA_PREMULTIPLIED);
         EXPECT_FALSE(sprite(m).billbord);
       }},
      // Required values that are missing read as 0 rather than as anything left over.
      {"<sprites rgba=\"255,255\"/>",
       [&](const MODEL& m) {
         EXPECT_EQ(sprite(m).color, Color3B(255, 255, 0));
         // A sprite with fewer than four colour values is fully transparent, because the opacity
         // is the fourth.
         EXPECT_EQ(sprite(m).opacity, 0);
         EXPECT_EQ(sprite(m).pos, Vec3());
         EXPECT_EQ(sprite(m).rot, Vec3());
       }},
      {"<color rgba=\"1,2,3\"/>",
       [](const MODEL& m) { EXPECT_EQ(m.colors.at(0), Color4B(1, 2, 3, 0)); }},
      {"<point/>",
       [](const MODEL& m) {
         ASSERT_EQ(m.points.size(), 1u);
         EXPECT_EQ(m.points[0].xyz, Vec3());
         // What counts is whether the attribute is there, not what it holds: the next case has an
         // empty dir and is expected to set the flag.
         EXPECT_FALSE(m.points[0].hasDir);
       }},
      {"<point dir=\"\"/>", [](const MODEL& m) { EXPECT_TRUE(m.points.at(0).hasDir); }},
  };
  // All cases share one file, each in a model of its own named after its index, so no element can
  // add to the fields of another case.
  std::string body;
  for (size_t i = 0; i < cases.size(); ++i)
    body += "<model id=\"m" + std::to_string(i) + "\">" + cases[i].element + "</model>";
  readModels("model/model.xml", body);
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].element);
    const MODEL* m = models->getModel("m" + std::to_string(i));
    ASSERT_NE(m, nullptr);
    cases[i].check(*m);
  }
}

TEST_F(ModelListTest, ElementsDescribeTheLatestModelOfTheFileWhateverTheNesting) {
  // The parser goes by the last model element it met, not by nesting. The closing tag of a does
  // not end it, so a1.c3b and the shader first still belong to a, and naming a again after b
  // resumes the same description.
  readModels("model/model.xml",
             "<file name=\"orphan.c3b\"/>"
             "<model id=\"a\"><file name=\"a0.c3b\"/></model>"
             "<file name=\"a1.c3b\"/><shader name=\"first\"/>"
             "<pointLight hitType=\"4\" renge=\"1\"/>"
             "<sprites img=\"one.png\"/><color rgba=\"1,1,1,1\"/><point xyz=\"1,0,0\"/>"
             "<model id=\"b\"><file name=\"b0.c3b\"/></model>"
             "<model id=\"a\"><file name=\"a2.c3b\"/><shader name=\"second\"/>"
             "<pointLight renge=\"2\"/>"
             "<sprites img=\"two.png\"/><color rgba=\"2,2,2,2\"/><point xyz=\"2,0,0\"/></model>");
  const MODEL& a = model("a");
  ASSERT_EQ(a.files.size(), 3u);
  EXPECT_EQ(a.files[0].name, "a0.c3b");
  EXPECT_EQ(a.files[1].name, "a1.c3b");
  EXPECT_EQ(a.files[2].name, "a2.c3b");
  // Single values are overwritten by the later element, while files, sprites, colors and points
  // are appended.
  EXPECT_EQ(a.shader, "second");
  EXPECT_TRUE(a.pointLight.use);
  // The second pointLight has no hitType, so the 4 of the first one stays while the range goes
  // from 1 to 2: an attribute that is left out does not reset its field.
  EXPECT_EQ(a.pointLight.hitType, 4);
  EXPECT_FLOAT_EQ(a.pointRange, 2.0f);
  ASSERT_EQ(a.sprites.size(), 2u);
  EXPECT_EQ(a.sprites[1].img, "two.png");
  ASSERT_EQ(a.colors.size(), 2u);
  EXPECT_EQ(a.colors[1], Color4B(2, 2, 2, 2));
  ASSERT_EQ(a.points.size(), 2u);
  EXPECT_EQ(a.points[1].xyz, Vec3(2, 0, 0));
  ASSERT_EQ(model("b").files.size(), 1u);
  // Before any "model" element the file describes the model with the empty id.
  EXPECT_EQ(model("").files.at(0).name, "orphan.c3b");
}

TEST_F(ModelListTest, DataDropsWhatTheFileDescribedBeforeIt) {
  // The data element works at the place where it stands: a and b come before it and are dropped, c
  // comes after it and stays.
  readModels("model/model.xml",
             "<model id=\"a\"/><model id=\"b\"/><data/><model id=\"c\"><file name=\"c.c3b\"/>"
             "</model>");
  EXPECT_EQ(models->getModel("a"), nullptr);
  EXPECT_EQ(models->getModel("b"), nullptr);
  EXPECT_EQ(model("c").files.size(), 1u);
  // Earlier files are not touched by a later file's "data".
  readModels("model/model_bg.xml", "<model id=\"d\"/><data/>");
  EXPECT_NE(models->getModel("c"), nullptr);
  // A file's models are dropped by its own data element even when nothing follows it, which leaves
  // this file without any.
  EXPECT_EQ(models->getModel("d"), nullptr);
}

TEST_F(ModelListTest, TheFirstListToDescribeAnIdKeepsIt) {
  readModels("model/model.xml", "<model id=\"tree\"><shader name=\"first\"/></model>");
  readModels("model/model_bg.xml",
             "<model id=\"tree\"><shader name=\"second\"/></model><model id=\"rock\"/>");
  // The later description is ignored as a whole, the reverse of the rule within a single file,
  // where second would have won.
  EXPECT_EQ(model("tree").shader, "first");
  // Only the id that was already known is skipped; the rest of the same file is taken in.
  EXPECT_NE(models->getModel("rock"), nullptr);

  // A list that is not there must not keep the next one from being read.
  models->setModelXml("model/missing.xml");
  // A broken file counts up to its fault.
  models->setModelXml(writeAsset("model/model_vc.xml",
                                 "<data><model id=\"kept\"/><model id=\"x\" <model id=\"lost\"/>"));
  // The element for x is never closed before the next one opens, which makes the file malformed
  // there; kept stands before that point and lost after it.
  EXPECT_NE(models->getModel("kept"), nullptr);
  EXPECT_EQ(models->getModel("lost"), nullptr);
}

TEST_F(ModelListTest, IndexesVisitEveryDescriptionOnce) {
  readModels("model/model.xml", "<model id=\"a\"/><model id=\"b\"/><model id=\"c\"/>");
  std::set<std::string> seen;
  // Indexes run from 0 without gaps, so the first null ends the loop. The insert reports false for
  // an id met twice. Comparing sets leaves the order of the descriptions open.
  for (int i = 0; const MODEL* m = models->getModel(i); ++i) EXPECT_TRUE(seen.insert(m->id).second);
  EXPECT_EQ(seen, (std::set<std::string>{"a", "b", "c"}));
  // Out of range on either side gives null: with three models the last index is 2.
  EXPECT_EQ(models->getModel(-1), nullptr);
  EXPECT_EQ(models->getModel(3), nullptr);
  // Pointers stay valid as more lists are read.
  const MODEL* a = models->getModel("a");
  std::string more;
  // Enough new entries to make a container that moves its elements as it grows do so; callers may
  // keep a pointer while later lists are read.
  for (int i = 0; i < 200; ++i) more += "<model id=\"n" + std::to_string(i) + "\"/>";
  readModels("model/model_bg.xml", more);
  EXPECT_EQ(models->getModel("a"), a);
}

}  // namespace
