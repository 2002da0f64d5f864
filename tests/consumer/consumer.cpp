// Creates a manager that this file registers, by name, through the game's registry.
#include <cstdio>

#include "zul/ClassRegistry.h"
#include "zul/CoreInit.h"
#include "zul/Singleton.h"
#include "zul/StaticInit.h"

namespace {
class Greeter : public zul::SingletonInterface<Greeter> {
 public:
  virtual int answer() const = 0;
};
class GreeterImplement : public zul::ManagerImp, public zul::SingletonImplement<Greeter> {
 public:
  int answer() const override { return 42; }
};
// Lives at namespace scope, so its constructor receives the lambda before main runs. The second
// string must match the one main passes to NewClass exactly.
const zul::StaticInit s_init([] {
  zul::EntryClass<zul::ManagerImp, GreeterImplement>("zul::ManagerImp", "consumer::Greeter");
});
}  // namespace

int main() {
  zul::CoreInit();
  if (!zul::NewClass<zul::ManagerImp>("consumer::Greeter")) return 1;
  // NewClass's result is only tested for null; the object is then reached through its interface
  // type.
  Greeter* greeter = Greeter::getReference();
  int ok = greeter && greeter->answer() == 42 ? 0 : 1;
  std::printf("consumer: %s\n", ok == 0 ? "ok" : "failed");
  zul::DestroyAllSingletons();
  return ok;
}
