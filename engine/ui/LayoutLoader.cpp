/// @file Builds node trees from layout files.
#include "engine/ui/LayoutLoader.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <cmath>
#include <functional>
#include <limits>
#include <set>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

namespace engine {
namespace ui {

namespace {

/// The parser's stack allocator, our own type so that this file gets its own instances of the
/// parser's templates (see fuzz/CMakeLists.txt on RapidJSON's null stack).
struct ParseStack : rapidjson::CrtAllocator {};
using JsonDocument =
    rapidjson::GenericDocument<rapidjson::UTF8<>, rapidjson::MemoryPoolAllocator<>, ParseStack>;

}  // namespace

// Owns one parsed text. The values that the builder reads live inside doc, so a Parsed has to
// outlive the build that uses it.
struct LayoutLoader::Parsed {
  JsonDocument doc;
};

namespace {

using Json = rapidjson::Value;

// Compared for equality in parse(), so files with a lower number are refused as well as those with
// a higher one.
constexpr int kFormatVersion = 1;
// Deeper trees are damaged files; the builder recurses once per level.
constexpr int kMaxDepth = 64;

/// A number that a float holds (larger ones are damage, not layout).
bool isFloat(const Json& v) {
  // The range is checked on the double, before any cast: 1e39 is a valid JSON number but does not
  // fit a float, and converting it would be undefined behaviour.
  return v.IsNumber() && std::fabs(v.GetDouble()) <= std::numeric_limits<float>::max();
}

/// Reads one node object, remembering which keys it used and the first error met.
class Reader {
 public:
  // Keeps a reference to the object and a pointer to the error text, so both must outlive the
  // reader. Nested readers are given the same error text, which is how a fault in a sub-object
  // fails the whole tree.
  Reader(const Json& object, std::string where, std::string* error)
      : m_object(object), m_where(std::move(where)), m_error(error) {}

  bool ok() const { return m_error->empty(); }
  std::string* error() const { return m_error; }
  const std::string& where() const { return m_where; }
  // The first message wins and later ones are dropped. Callers can therefore carry on reading
  // after a fault and test ok() once at the end.
  void fail(const std::string& message) {
    if (m_error->empty()) *m_error = m_where + ": " + message;
  }

  // Marks the key as used even when it is absent, so asking for a key is what makes it a known one
  // for warnUnused(). If the object repeats a key, the first occurrence is returned.
  const Json* find(const char* key) {
    m_used.insert(key);
    auto it = m_object.FindMember(key);
    return it == m_object.MemberEnd() ? nullptr : &it->value;
  }
  bool has(const char* key) { return find(key) != nullptr; }

  // The typed getters share one contract: false with no error when the key is absent, false with
  // an error recorded when the type is wrong, and `out` untouched in both cases. A caller's preset
  // value thus serves as the default.
  bool string(const char* key, std::string& out) {
    const Json* v = find(key);
    if (!v) return false;
    if (!v->IsString()) return wrong(key, "a string");
    out.assign(v->GetString(), v->GetStringLength());
    return true;
  }
  bool number(const char* key, float& out) {
    const Json* v = find(key);
    if (!v) return false;
    if (!isFloat(*v)) return wrong(key, "a number");
    out = static_cast<float>(v->GetDouble());
    return true;
  }
  bool integer(const char* key, int& out) {
    const Json* v = find(key);
    if (!v) return false;
    // IsInt() is false for a number written with a fraction, so 3.0 is refused here although
    // number() takes it.
    if (!v->IsInt()) return wrong(key, "a whole number");
    out = v->GetInt();
    return true;
  }
  bool boolean(const char* key, bool& out) {
    const Json* v = find(key);
    if (!v) return false;
    if (!v->IsBool()) return wrong(key, "true or false");
    out = v->GetBool();
    return true;
  }
  /// An array of n numbers.
  bool numbers(const char* key, float* out, unsigned n) {
    const Json* v = find(key);
    if (!v) return false;
    return numbersOf(*v, key, out, n);
  }
  // Takes the value itself, for callers that have already looked it up. `out` needs room for n
  // floats and may be partly filled when a later element fails, so callers pass a scratch array
  // and copy from it after success.
  bool numbersOf(const Json& v, const char* key, float* out, unsigned n) {
    if (!v.IsArray() || v.Size() != n) return wrong(key, arrayOf(n));
    for (unsigned i = 0; i < n; ++i) {
      if (!isFloat(v[i])) return wrong(key, arrayOf(n));
      out[i] = static_cast<float>(v[i].GetDouble());
    }
    return true;
  }
  bool vec2(const char* key, Vec2& out) {
    float f[2];
    if (!numbers(key, f, 2)) return false;
    out = Vec2(f[0], f[1]);
    return true;
  }
  bool size(const char* key, Size& out) {
    float f[2];
    if (!numbers(key, f, 2)) return false;
    // Negative sizes are rejected here, whereas vec2() lets them through because positions and
    // offsets may be negative.
    if (f[0] < 0 || f[1] < 0) return wrong(key, "two sizes of 0 or more");
    out = Size(f[0], f[1]);
    return true;
  }
  bool rect(const char* key, Rect& out) {
    float f[4];
    if (!numbers(key, f, 4)) return false;
    out = Rect(f[0], f[1], f[2], f[3]);
    return true;
  }
  bool color3(const char* key, Color3B& out) {
    float f[3];
    if (!numbers(key, f, 3)) return false;
    if (!channels(key, f, 3)) return false;
    // The range was checked just before, so the casts cannot overflow. Fractions are cut off
    // rather than rounded: 127.9 becomes 127.
    out =
        Color3B(static_cast<uint8_t>(f[0]), static_cast<uint8_t>(f[1]), static_cast<uint8_t>(f[2]));
    return true;
  }
  /// Three channels (alpha 255) or four.
  bool color4(const char* key, Color4B& out) {
    const Json* v = find(key);
    if (!v) return false;
    return color4Of(*v, key, out);
  }
  bool color4Of(const Json& v, const char* key, Color4B& out) {
    // Alpha is preset to 255 and stays so when the array has three elements, as numbersOf() then
    // writes the first three slots.
    float f[4] = {0, 0, 0, 255};
    // Anything but an array counts as length 0, which lets one test refuse both wrong types and
    // wrong lengths.
    unsigned n = v.IsArray() ? v.Size() : 0;
    if (n != 3 && n != 4) return wrong(key, "an array of 3 or 4 numbers");
    if (!numbersOf(v, key, f, n) || !channels(key, f, n)) return false;
    out = Color4B(static_cast<uint8_t>(f[0]), static_cast<uint8_t>(f[1]),
                  static_cast<uint8_t>(f[2]), static_cast<uint8_t>(f[3]));
    return true;
  }
  /// One of the names; its position in the list.
  bool choice(const char* key, std::initializer_list<const char*> names, int& out) {
    std::string s;
    if (!string(key, s)) return false;
    int i = 0;
    for (const char* n : names) {
      if (s == n) {
        out = i;
        return true;
      }
      ++i;
    }
    // No name matched, so the message lists the accepted ones, for example: one of "left",
    // "right".
    std::string all;
    for (const char* n : names) all += std::string(all.empty() ? "" : ", ") + "\"" + n + "\"";
    return wrong(key, "one of " + all);
  }
  /// An object, read by its own reader.
  const Json* object(const char* key) {
    const Json* v = find(key);
    if (v && !v->IsObject()) {
      wrong(key, "an object");
      return nullptr;
    }
    return v;
  }

  /// Keys this reader never asked for.
  void warnUnused() {
    for (auto it = m_object.MemberBegin(); it != m_object.MemberEnd(); ++it) {
      std::string key(it->name.GetString(), it->name.GetStringLength());
      if (!m_used.count(key))
        log(LogLevel::Warning, "layout %s: unknown property \"%s\" ignored", m_where.c_str(),
            key.c_str());
    }
  }

 private:
  static std::string arrayOf(unsigned n) { return "an array of " + std::to_string(n) + " numbers"; }
  bool wrong(const char* key, const std::string& expected) {
    fail("\"" + std::string(key) + "\" must be " + expected);
    return false;
  }
  bool channels(const char* key, const float* f, unsigned n) {
    for (unsigned i = 0; i < n; ++i)
      if (f[i] < 0 || f[i] > 255) return wrong(key, "colour channels from 0 to 255");
    return true;
  }

  // Refers into the parsed document, not to a copy.
  const Json& m_object;
  std::string m_where;
  // Shared with the builder and its other readers; empty means no fault so far.
  std::string* m_error;
  std::set<std::string> m_used;
};

// Maps the index from choice() by name instead of casting it, so the result does not depend on the
// order of the enum.
TextHAlignment hAlignOf(int i) {
  return i == 1 ? TextHAlignment::CENTER : i == 2 ? TextHAlignment::RIGHT : TextHAlignment::LEFT;
}

TextVAlignment vAlignOf(int i) {
  return i == 1 ? TextVAlignment::CENTER : i == 2 ? TextVAlignment::BOTTOM : TextVAlignment::TOP;
}

// Turns JSON nodes into a live tree, depth first. node() creates one object, applies its
// properties and calls children(), which calls node() again for the entries. One error string is
// shared by the whole walk, and a null result at any level is passed straight up to the root.
class Builder {
 public:
  explicit Builder(std::string* error) : m_error(error) {}

  Node* node(const Json& value, const std::string& where, int depth) {
    // The root is depth 0, so depth 64 is still built and 65 is refused. The check comes before
    // any work, which bounds the recursion.
    if (depth > kMaxDepth) {
      fail(where + ": nested more than " + std::to_string(kMaxDepth) + " levels deep");
      return nullptr;
    }
    if (!value.IsObject()) {
      fail(where + ": a node must be an object");
      return nullptr;
    }
    // The label is a path with names mixed in, since children() extends the parent's label. The
    // second child of a root named "panel" in a.json is reported as a.json:root(panel)/1.
    std::string label = where;
    auto named = value.FindMember("name");
    if (named != value.MemberEnd() && named->value.IsString())
      label += std::string("(") + named->value.GetString() + ")";
    Reader r(value, label, m_error);
    std::string kind;
    // A "kind" that is present but not a string also lands here. string() has then recorded the
    // type error, and the "missing" message is dropped because the first one stands.
    if (!r.string("kind", kind)) {
      r.fail("\"kind\" is missing");
      return nullptr;
    }
    Node* n = make(kind);
    if (!n) {
      r.fail("unknown kind \"" + kind + "\"");
      return nullptr;
    }
    // Holds a reference while the node is being filled, so an early return lets go of it without
    // further cleanup.
    RefPtr<Node> keep(n);
    common(r, n);
    // Tests the class rather than the kind string, so a node receives the keys of each listed
    // class it belongs to.
    if (auto* w = dynamic_cast<Widget*>(n)) widget(r, w, kind);
    if (auto* s = dynamic_cast<Sprite*>(n)) sprite(r, s);
    Vec2 v;
    if (r.vec2("anchor", v)) n->setAnchorPoint(v);
    if (r.vec2("position", v)) n->setPosition(v);
    // Stops before the children if a property of this node was bad, so the error reported is the
    // one nearest the root.
    if (!r.ok()) return nullptr;
    if (!children(r, n, depth)) return nullptr;
    // Lists and pages are left out, so "innerSize" on them is not asked for and shows up as an
    // unknown property. For the remaining scroll views the inner size is set after the children
    // are attached and before the jump to the top.
    if (auto* sv = dynamic_cast<ScrollView*>(n);
        sv && !dynamic_cast<ListView*>(n) && !dynamic_cast<PageView*>(n)) {
      Size inner;
      if (r.size("innerSize", inner)) sv->setInnerContainerSize(inner);
      sv->jumpToTop();
    }
    // Needed a second time because "innerSize" may have failed since the last check.
    if (!r.ok()) return nullptr;
    r.warnUnused();
    return n;
  }

 private:
  void fail(const std::string& message) {
    if (m_error->empty()) *m_error = message;
  }

  // The accepted kinds, matched exactly and with case. Null means unknown, and node() turns that
  // into an error. A new kind needs a line here and, if it has keys of its own, a reader function
  // called from widget() or node().
  static Node* make(const std::string& kind) {
    if (kind == "Node") return Node::create();
    if (kind == "Sprite") return Sprite::create();
    if (kind == "Layout") return Layout::create();
    if (kind == "Button") return Button::create();
    if (kind == "Text") return Text::create();
    if (kind == "TextField") return TextField::create();
    if (kind == "ImageView") return ImageView::create();
    if (kind == "CheckBox") return CheckBox::create();
    if (kind == "LoadingBar") return LoadingBar::create();
    if (kind == "ScrollView") return ScrollView::create();
    if (kind == "ListView") return ListView::create();
    if (kind == "PageView") return PageView::create();
    return nullptr;
  }

  static void common(Reader& r, Node* n) {
    std::string name;
    if (r.string("name", name)) n->setName(name);
    int i = 0;
    if (r.integer("tag", i)) n->setTag(i);
    if (r.integer("z", i)) n->setLocalZOrder(i);
    bool b = false;
    if (r.boolean("visible", b)) n->setVisible(b);
    float f = 0;
    if (r.number("rotation", f)) n->setRotation(f);
    // Accepts one number for both axes or an array of two: 2 scales evenly, [2, 1] stretches
    // sideways. The value is looked up once and tried as a number first, so for any other form the
    // error asks for an array of 2 numbers.
    if (const Json* s = r.find("scale")) {
      float xy[2];
      if (isFloat(*s))
        n->setScale(static_cast<float>(s->GetDouble()));
      else if (r.numbersOf(*s, "scale", xy, 2))
        n->setScale(xy[0], xy[1]);
    }
    Color3B c;
    if (r.color3("color", c)) n->setColor(c);
    if (r.integer("opacity", i)) {
      // The range is tested on the int, since casting first would turn 256 into 0.
      if (i < 0 || i > 255)
        r.fail("\"opacity\" must be from 0 to 255");
      else
        n->setOpacity(static_cast<uint8_t>(i));
    }
    if (r.boolean("cascadeOpacity", b)) n->setCascadeOpacityEnabled(b);
    if (r.boolean("cascadeColor", b)) n->setCascadeColorEnabled(b);
    // Widgets read "size" in widget(), together with the fitting rule. Sprites do not read it, so
    // on a sprite it is logged as unknown.
    if (dynamic_cast<Widget*>(n) == nullptr && dynamic_cast<Sprite*>(n) == nullptr) {
      Size s;
      if (r.size("size", s)) n->setContentSize(s);
    }
  }

  static void sprite(Reader& r, Sprite* s) {
    std::string file;
    if (r.string("image", file)) s->setTexture(file);
    bool b = false;
    if (r.boolean("flipX", b)) s->setFlippedX(b);
    if (r.boolean("flipY", b)) s->setFlippedY(b);
    float blend[2];
    if (r.numbers("blend", blend, 2)) {
      bool factors = true;
      // The factors arrive as floats, so whole numbers from 0 to 65535 are demanded. A float holds
      // all of those exactly, and the casts below lose nothing.
      for (float f : blend) factors = factors && f >= 0 && f <= 0xFFFF && f == std::floor(f);
      if (factors)
        s->setBlendFunc(
            BlendFunc{static_cast<uint32_t>(blend[0]), static_cast<uint32_t>(blend[1])});
      else
        r.fail("\"blend\" must be two GL blend factor numbers");
    }
  }

  static void layout(Reader& r, Layout* l) {
    if (const Json* bg = r.object("background")) {
      // The nested reader has its own set of used keys but writes to the same error text, so a
      // fault in the background also fails the node that holds it.
      Reader b(*bg, r.where() + ".background", r.error());
      int type = 0;
      // The names stand in the order of NONE, SOLID and GRADIENT, which is what makes the cast
      // right; "gradient" gives 2.
      if (b.choice("type", {"none", "solid", "gradient"}, type))
        l->setBackGroundColorType(static_cast<Layout::BackGroundColorType>(type));
      Color3B c, start(255, 255, 255), end(255, 255, 255);
      if (b.color3("color", c)) l->setBackGroundColor(c);
      // Both are read before the test so that neither is skipped and then reported as unknown. If
      // just one is given, the other end of the gradient is set to white.
      bool hasStart = b.color3("start", start), hasEnd = b.color3("end", end);
      if (hasStart || hasEnd) l->setBackGroundColor(start, end);
      Vec2 v;
      if (b.vec2("vector", v)) l->setBackGroundColorVector(v);
      int opacity = 0;
      if (b.integer("opacity", opacity)) {
        if (opacity < 0 || opacity > 255)
          b.fail("\"opacity\" must be from 0 to 255");
        else
          l->setBackGroundColorOpacity(static_cast<uint8_t>(opacity));
      }
      b.warnUnused();
    }
    bool clip = false;
    if (r.boolean("clipping", clip)) l->setClippingEnabled(clip);
  }

  // `list` is true for kind "ListView" and lets the list's own keys be read. For other kinds
  // "itemsMargin" and "gravity" stay unasked for and are logged as unknown.
  static void scroll(Reader& r, ScrollView* s, bool list) {
    int d = 0;
    // The index is cast straight to the enum, so these names must stay in the order of
    // ScrollView::Direction. The same holds for "gravity" and ListView::Gravity below.
    if (r.choice("direction", {"none", "vertical", "horizontal", "both"}, d))
      s->setDirection(static_cast<ScrollView::Direction>(d));
    bool b = false;
    if (r.boolean("bounce", b)) s->setBounceEnabled(b);
    if (r.boolean("inertia", b)) s->setInertiaScrollEnabled(b);
    if (r.boolean("scrollBar", b)) s->setScrollBarEnabled(b);
    if (auto* lv = dynamic_cast<ListView*>(s); lv && list) {
      float margin = 0;
      if (r.number("itemsMargin", margin)) lv->setItemsMargin(margin);
      int g = 0;
      if (r.choice("gravity",
                   {"left", "right", "centerHorizontal", "top", "bottom", "centerVertical"}, g))
        lv->setGravity(static_cast<ListView::Gravity>(g));
    }
  }

  static void text(Reader& r, Text* t) {
    std::string s;
    if (r.string("font", s)) t->setFontName(s);
    float f = 0;
    if (r.number("fontSize", f)) t->setFontSize(f);
    Color4B c;
    if (r.color4("textColor", c)) t->setTextColor(c);
    int a = 0;
    if (r.choice("hAlign", {"left", "center", "right"}, a))
      t->setTextHorizontalAlignment(hAlignOf(a));
    if (r.choice("vAlign", {"top", "center", "bottom"}, a))
      t->setTextVerticalAlignment(vAlignOf(a));
    Size area;
    if (r.size("areaSize", area)) t->setTextAreaSize(area);
    if (const Json* o = r.object("outline")) {
      Reader e(*o, r.where() + ".outline", r.error());
      // The presets let an empty object switch the outline on: opaque black, width 1.
      Color4B oc(0, 0, 0, 255);
      int width = 1;
      e.color4("color", oc);
      e.integer("width", width);
      // ok() looks at the shared error, so a fault met earlier in this tree also skips the call.
      // The tree is discarded in that case anyway.
      if (e.ok()) t->enableOutline(oc, width);
      e.warnUnused();
    }
    if (const Json* o = r.object("shadow")) {
      Reader e(*o, r.where() + ".shadow", r.error());
      Color4B sc(0, 0, 0, 255);
      // Without "offset" the shadow lies 2 to the right and 2 down, opaque black and with no blur.
      Vec2 offset(2, -2);
      int blur = 0;
      e.color4("color", sc);
      e.vec2("offset", offset);
      e.integer("blur", blur);
      if (e.ok()) t->enableShadow(sc, Size(offset.x, offset.y), blur);
      e.warnUnused();
    }
    if (r.string("text", s)) t->setString(s);
  }

  static void field(Reader& r, TextField* t) {
    std::string s;
    if (r.string("font", s)) t->setFontName(s);
    float f = 0;
    if (r.number("fontSize", f)) t->setFontSize(f);
    Color4B c;
    if (r.color4("textColor", c)) t->setTextColor(c);
    if (r.color4("placeholderColor", c)) t->setPlaceHolderColor(c);
    int max = 0;
    // Giving a length also turns the limit on. Without the key neither setter is called and the
    // field keeps its own defaults. The limit is in place before the text is set below.
    if (r.integer("maxLength", max)) {
      t->setMaxLength(max);
      t->setMaxLengthEnabled(true);
    }
    if (r.string("placeholder", s)) t->setPlaceHolder(s);
    if (r.string("text", s)) t->setString(s);
  }

  static void button(Reader& r, Button* b) {
    std::string normal, pressed, disabled;
    // The results are ignored on purpose: an absent key leaves its string empty, and the three
    // names go to loadTextures() in one call.
    r.string("normal", normal);
    r.string("pressed", pressed);
    r.string("disabled", disabled);
    b->loadTextures(normal, pressed, disabled);
    bool on = false;
    if (r.boolean("scale9", on)) b->setScale9Enabled(on);
    Rect insets;
    if (r.rect("capInsets", insets)) b->setCapInsets(insets);
    if (const Json* t = r.object("title")) {
      Reader e(*t, r.where() + ".title", r.error());
      std::string s;
      float size = 0;
      Color3B c;
      if (e.string("font", s)) b->setTitleFontName(s);
      if (e.number("size", size)) b->setTitleFontSize(size);
      if (e.color3("color", c)) b->setTitleColor(c);
      if (e.string("text", s)) b->setTitleText(s);
      e.warnUnused();
    }
  }

  static void image(Reader& r, ImageView* v) {
    std::string file;
    if (r.string("image", file)) v->loadTexture(file);
    bool on = false;
    if (r.boolean("scale9", on)) v->setScale9Enabled(on);
    Rect insets;
    if (r.rect("capInsets", insets)) v->setCapInsets(insets);
  }

  static void checkBox(Reader& r, CheckBox* c) {
    std::string f[5];
    // The keys are listed in the order of the arguments of loadTextures() below, since they are
    // matched by index alone.
    const char* keys[5] = {"background", "backgroundSelected", "cross", "backgroundDisabled",
                           "crossDisabled"};
    for (int i = 0; i < 5; ++i) r.string(keys[i], f[i]);
    c->loadTextures(f[0], f[1], f[2], f[3], f[4]);
    bool on = false;
    if (r.boolean("selected", on)) c->setSelected(on);
  }

  static void bar(Reader& r, LoadingBar* b) {
    std::string file;
    if (r.string("image", file)) b->loadTexture(file);
    int d = 0;
    if (r.choice("direction", {"left", "right"}, d))
      b->setDirection(d == 0 ? LoadingBar::Direction::LEFT : LoadingBar::Direction::RIGHT);
    float p = 0;
    if (r.number("percent", p)) b->setPercent(p);
  }

  // Applies the class-specific keys first, then the ones common to widgets, and the size last. The
  // casts are independent tests, not a chain, so one widget can pass through several readers: a
  // list goes through scroll() and through any other branch its class matches.
  static void widget(Reader& r, Widget* w, const std::string& kind) {
    if (auto* l = dynamic_cast<Layout*>(w)) layout(r, l);
    if (auto* s = dynamic_cast<ScrollView*>(w)) scroll(r, s, kind == "ListView");
    if (auto* t = dynamic_cast<Text*>(w)) text(r, t);
    if (auto* t = dynamic_cast<TextField*>(w)) field(r, t);
    if (auto* b = dynamic_cast<Button*>(w)) button(r, b);
    if (auto* v = dynamic_cast<ImageView*>(w)) image(r, v);
    if (auto* c = dynamic_cast<CheckBox*>(w)) checkBox(r, c);
    if (auto* b = dynamic_cast<LoadingBar*>(w)) bar(r, b);
    bool b = false;
    if (r.boolean("touch", b)) w->setTouchEnabled(b);
    if (r.boolean("swallow", b)) w->setSwallowTouches(b);
    if (r.boolean("enabled", b)) w->setEnabled(b);
    if (r.boolean("bright", b)) w->setBright(b);
    if (r.boolean("flipX", b)) w->setFlippedX(b);
    if (r.boolean("flipY", b)) w->setFlippedY(b);
    // Panels always take their size; other kinds take a given size unless told to fit.
    bool panel = dynamic_cast<Layout*>(w) != nullptr;
    Size size;
    bool sized = r.size("size", size);
    // The default depends on whether a size was given, and "fitContent" overrides it when present.
    // No size means fit, [100, 40] means do not fit, and [100, 40] with "fitContent": true means
    // fit. Panels read the key too, so it is not logged as unknown, but they ignore it.
    bool fit = !sized;
    r.boolean("fitContent", fit);
    if (!panel) w->ignoreContentAdaptWithSize(fit);
    if (sized) w->setContentSize(size);
  }

  // Builds the entries in file order and attaches each one once it is complete. Returns true when
  // there is no "children" key, and false at the first bad entry, with the error already recorded.
  bool children(Reader& r, Node* n, int depth) {
    const Json* list = r.find("children");
    if (!list) return true;
    if (!list->IsArray()) {
      r.fail("\"children\" must be an array");
      return false;
    }
    for (unsigned i = 0; i < list->Size(); ++i) {
      std::string where = r.where() + "/" + std::to_string(i);
      Node* child = node((*list)[i], where, depth + 1);
      if (!child) return false;
      auto* w = dynamic_cast<Widget*>(child);
      // The order of these tests matters: lists and pages are tried before the general scroll
      // view, whose branch would add the child to the inner container and bypass
      // pushBackCustomItem() or addPage().
      if (auto* lv = dynamic_cast<ListView*>(n)) {
        if (!w) return failChild(where, "a list's items must be widgets");
        lv->pushBackCustomItem(w);
      } else if (auto* pv = dynamic_cast<PageView*>(n)) {
        if (!w) return failChild(where, "a page view's pages must be widgets");
        pv->addPage(w);
      } else if (auto* sv = dynamic_cast<ScrollView*>(n)) {
        // Children of a scroll view go into the inner container, not the view itself. The z order
        // read from the child's own "z" is passed on so that adding it keeps that value.
        sv->getInnerContainer()->addChild(child, child->getLocalZOrder());
      } else {
        n->addChild(child, child->getLocalZOrder());
      }
    }
    return true;
  }

  // Records the error and returns false, so that children() can do both in one statement.
  bool failChild(const std::string& where, const std::string& message) {
    fail(where + ": " + message);
    return false;
  }

  std::string* m_error;
};

}  // namespace

// Created on first use and kept until the program ends, so the cache is shared by all callers.
LayoutLoader& LayoutLoader::instance() {
  static LayoutLoader loader;
  return loader;
}

// Defined here rather than in the header because the cache holds unique_ptr<Parsed>, and
// destroying one needs the full definition of Parsed.
LayoutLoader::LayoutLoader() = default;
LayoutLoader::~LayoutLoader() = default;

// Drops the parsed texts, so the next load() of a file reads it from disk again. Nodes built
// earlier are unaffected, as their values were copied out while building.
void LayoutLoader::purge() { m_cache.clear(); }

// Parses the text, checks the header and stores the result in the cache under `source`, replacing
// an older entry of that name. On failure it returns null with m_error set and leaves the cache as
// it was; logging is left to the caller.
const LayoutLoader::Parsed* LayoutLoader::parse(const std::string& text,
                                                const std::string& source) {
  auto parsed = std::make_unique<Parsed>();
  // Comments and trailing commas are allowed. Iterative parsing keeps deeply nested text from
  // exhausting the call stack before the builder's depth check can refuse it. Parsing stops after
  // the first complete value, so text after it is ignored.
  constexpr unsigned kFlags = rapidjson::kParseCommentsFlag | rapidjson::kParseTrailingCommasFlag |
                              rapidjson::kParseIterativeFlag | rapidjson::kParseStopWhenDoneFlag;
  parsed->doc.Parse<kFlags>(text.data(), text.size());
  if (parsed->doc.HasParseError()) {
    m_error = source + ": not layout text at byte " + std::to_string(parsed->doc.GetErrorOffset()) +
              ": " + rapidjson::GetParseError_En(parsed->doc.GetParseError());
    return nullptr;
  }
  const Json& d = parsed->doc;
  // The order of the tests counts: HasMember() needs an object, and operator[] needs the member to
  // exist.
  if (!d.IsObject() || !d.HasMember("layout") || !d["layout"].IsInt()) {
    m_error = source + ": not a layout file (no \"layout\" version)";
    return nullptr;
  }
  if (d["layout"].GetInt() != kFormatVersion) {
    m_error =
        source + ": layout version " + std::to_string(d["layout"].GetInt()) + " is not supported";
    return nullptr;
  }
  if (!d.HasMember("root")) {
    m_error = source + ": no \"root\" node";
    return nullptr;
  }
  // Taken before the move, which hands over ownership but does not relocate the object. The
  // pointer stays valid until the entry is replaced, erased or purged.
  const Parsed* out = parsed.get();
  m_cache[source] = std::move(parsed);
  return out;
}

// Walks the document anew on each call, so two loads of one file give separate trees. The builder
// writes to a local string, and m_error is replaced or cleared once the outcome is known.
Node* LayoutLoader::build(const Parsed& parsed, const std::string& source) {
  std::string error;
  Builder builder(&error);
  Node* root = builder.node(parsed.doc["root"], source + ":root", 0);
  if (!root || !error.empty()) {
    m_error = error.empty() ? source + ": no tree built" : error;
    log(LogLevel::Error, "layout %s", m_error.c_str());
    return nullptr;
  }
  m_error.clear();
  return root;
}

// Looks the file up by full path, so different names that resolve to one file share an entry. A
// text that fails to parse is not cached and is read again next time, while one that parses but
// fails to build stays cached and fails again without being read.
Node* LayoutLoader::load(const std::string& file) {
  FileUtils& files = FileUtils::instance();
  std::string full = files.fullPathForFilename(file);
  if (full.empty()) {
    m_error = file + ": no such layout file";
    log(LogLevel::Error, "layout %s", m_error.c_str());
    return nullptr;
  }
  auto it = m_cache.find(full);
  const Parsed* parsed = it == m_cache.end() ? nullptr : it->second.get();
  if (!parsed) {
    std::string text;
    if (!files.readFile(full, text)) {
      m_error = file + ": cannot be read";
      log(LogLevel::Error, "layout %s", m_error.c_str());
      return nullptr;
    }
    parsed = parse(text, full);
    if (!parsed) {
      log(LogLevel::Error, "layout %s", m_error.c_str());
      return nullptr;
    }
  }
  return build(*parsed, file);
}

Node* LayoutLoader::loadFromString(const std::string& text, const std::string& source) {
  // Strings are not cached: the same name may come with other text.
  std::string key = "\n" + source;
  // The leading newline keeps this temporary entry apart from the one a file of the same name
  // would have, so that a cached file is not overwritten.
  const Parsed* parsed = parse(text, key);
  if (!parsed) {
    // parse() began its message with the key, so the added newline is cut off before anyone sees
    // it.
    m_error = m_error.substr(1);
    log(LogLevel::Error, "layout %s", m_error.c_str());
    return nullptr;
  }
  Node* root = build(*parsed, source);
  // Comes after build(), because `parsed` points into the entry. It runs whether or not the build
  // succeeded.
  m_cache.erase(key);
  return root;
}

}  // namespace ui
}  // namespace engine
