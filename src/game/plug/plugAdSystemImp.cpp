/// @file The station's reward receiver, and the registration of the whole rewarded-video family.
#include "game/plug/plugAdSystemImp.h"

#include "game/data/DataManager.h"
#include "game/data/GameStatus.h"
#include "game/plug/plugAdOffersImp.h"
#include "game/scene/GameMessage.h"
#include "zul/ClassRegistry.h"
#include "zul/MessageSender.h"
#include "zul/StaticInit.h"

namespace game {
namespace {
// Files the reward receiver and the four offers under the names by which plug-ins are made. The
// receiver then listens for gc::sysAdStatus and, once a video has ended with flag false, compares
// the shared tag with its own two; "StationEx" and "ColorMake" match neither and have no effect
// here.
const zul::StaticInit s_init([] {
  zul::EntryArgClass<plugBase, plugAdSystemImp>("game::plugBase", "plugAdSystem");
  zul::EntryArgClass<plugBase, plugAdTimeSkipImp>("game::plugBase", "plugAdTimeSkip");
  zul::EntryArgClass<plugBase, plugAdGachaFreeImp>("game::plugBase", "plugAdGachaFree");
  zul::EntryArgClass<plugBase, plugAdStationExImp>("game::plugBase", "plugAdStationEx");
  zul::EntryArgClass<plugBase, plugAdColorMakeImp>("game::plugBase", "plugAdColorMake");
});
}  // namespace

plugAdSystemImp::plugAdSystemImp(va_list) {
  gc::SystemMessage::registMessage<plugAdSystemImp, gc::sysAdStatus>();
}

void plugAdSystemImp::message(gc::sysAdStatus& msg) {
  if (msg.status != "AdEnd" || msg.flag) return;
  // The tag is a static of the message class and not part of msg. It must equal the kTag of the
  // offer, which is written out separately there, so change both together.
  const std::string& tag = gc::sysAdStatus::m_gTag;
  if (tag == kTimeSkipTag)
    call::MessageSender<GameMessage>::instance().sendAllDirect(msgTimeSet(kTimeSkipHour));
  if (tag == kGachaFreeTag) {
    DataManager* data = DataManager::getReference();
    if (GameStatus* s = data ? data->gameData() : nullptr) {
      // Saved straight after it is set, so the granted draw does not depend on a later save.
      s->setSystemflag("GachaFree", 1);
      (void)s->saveSystemFlag();
    }
  }
}

}  // namespace game
