/// @file The character manager and its registration.
#include "zul/CharaManagerImplement.h"

#include "zul/CharaActor.h"
#include "zul/MessageSender.h"
#include "zul/Rand2.h"
#include "zul/StaticInit.h"

namespace zul {
namespace {

Rand2 s_rand;
const StaticInit s_init([] {
  EntryClass<ManagerImp, CharaManagerImplement>("zul::ManagerImp", "CharaManagerImplement");
});

}  // namespace

CharaManagerImplement::CharaManagerImplement()
    : Task(type<CharaManagerImplement>(), "CharaManagerImplement") {
  setActivate(false);
}

CharaManagerImplement::~CharaManagerImplement() {
  ListBase* lists[] = {&CharaActor::RunList::instance(), &CharaActor::InitQueue::instance(),
                       &CharaActor::RetireList::instance()};
  // An actor's destructor unlinks it from all three lists, so each goes only once.
  for (ListBase* list : lists) {
    while (!list->empty()) delete static_cast<CharaActor*>(list->first()->owner);
  }
  // A task can be deleted by the task manager as well; do not leave the interface dangling.
  if (CharaManager::getReference() == this) CharaManager::getReference() = nullptr;
}

CharaActor* CharaManagerImplement::getNewChara(const char* className) {
  return NewClass<CharaActor>(className);
}

CharaActor* CharaManagerImplement::getNewChara(int classId) {
  return NewClassById<CharaActor>(classId);
}

void CharaManagerImplement::deleteAll() {
  CharaActor::RunList& run = CharaActor::RunList::instance();
  while (!run.empty()) delete static_cast<CharaActor*>(run.first()->owner);
}

void CharaManagerImplement::onExecute(float dt) {
  CharaActor::InitQueue::instance().forEach([](CharaActor& actor) { actor.startup(); });
  call::MessageSender<CharaActor>::instance().execute();
  CharaActor::RunList::instance().forEach([dt](CharaActor& actor) { actor.execute(dt); });
}

void CharaManagerImplement::onPostExecute(float dt) {
  CharaActor::RunList::instance().forEach([dt](CharaActor& actor) { actor.postExecute(dt); });
  CharaActor::RetireList::instance().forEach([](CharaActor& actor) { delete &actor; });
}

void CharaManagerImplement::onDraw() {
  CharaActor::RunList::instance().forEach([](CharaActor& actor) { actor.draw(); });
}

}  // namespace zul
