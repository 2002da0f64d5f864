/// @file What a source file's static initialiser does: after its own Rand2, it registers the
/// file's classes and gives its globals their values. Usage, inside an anonymous namespace:
///
///   zul::Rand2 s_rand;
///   const zul::StaticInit s_init([] {
///     zul::EntryClass<zul::ManagerImp, MyManagerImplement>("zul::ManagerImp", "my::Manager");
///   });
#pragma once

namespace zul {

struct StaticInit {
  template <class F>
  explicit StaticInit(F&& run) {
    run();
  }
};

}  // namespace zul
