/// @file The platform calls that share a picture with a text on a social network.
#include "platform/PlatformShare.h"

#include <string>

#include "platform/StaticCall.h"
#include "zul/Rand2.h"
#include "zul/StaticInit.h"

namespace {

// Two objects created by name each take a text and a picture path from their variable arguments,
// have the platform save the picture, and hand the text and the saved location to a share screen.
// An empty location stands for a failed save, and the two constructors treat it differently.
std::string savePicture(const std::string& path) {
  return platform::callStaticString("saveImage", platform::sig::kStringToString, {path});
}

}  // namespace

OsTweet::OsTweet(va_list args) {
  const std::string text = platform::textArg(va_arg(args, const char*));
  // Each va_arg read advances the list, so the text has to be read first, in a statement of its
  // own.
  const std::string path = platform::textArg(va_arg(args, const char*));
  const std::string saved = savePicture(path);
  if (!saved.empty())
    platform::callStaticVoid("openTwitter", platform::sig::kTwoStringsToVoid, {text, saved});
  disposeAfterConstruction();
}

OsFacebook::OsFacebook(va_list args) {
  const std::string text = platform::textArg(va_arg(args, const char*));
  const std::string path = platform::textArg(va_arg(args, const char*));
  const std::string saved = savePicture(path);
  platform::callStaticVoid("openFacebook", platform::sig::kTwoStringsToVoid, {text, saved});
  disposeAfterConstruction();
}

namespace {
zul::Rand2 s_rand;
const zul::StaticInit s_init([] {
  zul::EntryArgClass<zul::ClassArgBase, OsTweet>("zul::ClassArgBase", "OsTweet");
  zul::EntryArgClass<zul::ClassArgBase, OsFacebook>("zul::ClassArgBase", "OsFacebook");
});
}  // namespace
