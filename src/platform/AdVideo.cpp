/// @file The rewarded-video bridge.
#include "platform/AdVideo.h"

#include <utility>
#include <variant>
#include <vector>

#include "engine/base/MainThreadQueue.h"
#include "engine/platform/JavaBridge.h"
#include "gc/SystemMessage.h"
#include "platform/BaseUrl.h"
#include "platform/StaticCall.h"
#include "zul/MessageSender.h"
#include "zul/Rand2.h"
#include "zul/StaticInit.h"
#include "zul/StringSplit.h"

namespace platform {
namespace {

constexpr const char* kAdSelectPath = "train/ad_selecter_android.rb";
constexpr const char* kReadyCompleted = "ReadyCompleted";
constexpr const char* kReadyFailed = "ReadyFailed";

IsAdVideoOpen::FormPost& formPost() {
  static IsAdVideoOpen::FormPost post;
  return post;
}

void broadcastStatus(const std::string& status, bool flag) {
  call::MessageSender<gc::SystemMessage>::instance().sendAllDirect(gc::sysAdStatus(status, flag));
}

// For failures found while the creator is still inside its own call: the status arrives the way
// the platform layer's reports do, at the next frame, not in the middle of the creator's work.
void broadcastFailureNextFrame() {
  engine::MainThreadQueue::instance().post([] { broadcastStatus(kReadyFailed, false); });
}

// The platform layer's report, already moved to the main thread by the bridge.
void onAdVideoStatus(const std::vector<engine::JavaValue>& args) {
  if (args.size() != 2 || !std::holds_alternative<std::string>(args[0]) ||
      !std::holds_alternative<bool>(args[1]))
    return;
  broadcastStatus(std::get<std::string>(args[0]), std::get<bool>(args[1]));
}

}  // namespace

std::string AdVideoOpen::m_gUseVideoAD = "UnityInterstitialOpen";

bool isAdNetworkName(const std::string& name) {
  if (name.empty()) return false;
  for (char c : name) {
    const bool ok =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok) return false;
  }
  return true;
}

AdVideoOpen::AdVideoOpen(va_list args) {
  gc::sysAdStatus::m_gTag = textArg(va_arg(args, const char*));
  // Without a show method no "AdEnd" would ever come, and the reward waits forever.
  if (!isAdNetworkName(m_gUseVideoAD) || !callStaticVoid(m_gUseVideoAD, sig::kVoid))
    broadcastFailureNextFrame();
  disposeAfterConstruction();
}

void IsAdVideoOpen::setFormPost(FormPost post) { formPost() = std::move(post); }

IsAdVideoOpen::IsAdVideoOpen(va_list) {
  const FormPost post = formPost();
  if (!post) {
    broadcastFailureNextFrame();
    disposeAfterConstruction();
    return;
  }
  const zul::OneHandle alive = m_handle.handle();
  post(BASE_URL + kAdSelectPath, alive, [this, alive](int status, const std::string& body) {
    // Checked here too, so that a post that calls back late or twice never reaches a deleted
    // object.
    if (alive.isAlive()) onSendAdSelect(status, body);
  });
  m_constructing = false;
}

void IsAdVideoOpen::onSendAdSelect(int status, const std::string& body) {
  m_handle.remove();  // every copy reads dead from now on: this is the only answer
  bool ready = false;
  if (status == 200) {
    for (const std::string& name : zul::util::split(body, "\r\n")) {
      if (!isAdNetworkName(name)) continue;
      if (callStaticBoolean("Is" + name, sig::kBoolean).value_or(false)) {
        AdVideoOpen::m_gUseVideoAD = name;
        ready = true;
        break;
      }
    }
  }
  // Gone before the broadcast, which uses nothing of it: a receiver may well ask again at once.
  if (m_constructing)
    disposeAfterConstruction();
  else
    delete this;
  broadcastStatus(ready ? kReadyCompleted : kReadyFailed, false);
}

}  // namespace platform

namespace {
zul::Rand2 s_rand;
const zul::StaticInit s_init([] {
  zul::EntryArgClass<zul::ClassArgBase, platform::AdVideoOpen>("zul::ClassArgBase", "AdVideoOpen");
  zul::EntryArgClass<zul::ClassArgBase, platform::IsAdVideoOpen>("zul::ClassArgBase",
                                                                 "IsAdVideoOpen");
  engine::JavaBridge::instance().setNativeEntry(engine::JavaBridge::kAdVideoStatusEntry,
                                                platform::onAdVideoStatus);
});
}  // namespace
