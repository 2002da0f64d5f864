/// @file An actor that logs its hooks, for the character actor and manager tests.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "zul/CharaActor.h"
#include "zul/Message.h"

namespace charatest {

using Log = std::vector<std::string>;

/// Where every Walker logs; tests clear it.
inline Log& log() {
  // A static local of an inline function is one object across all source files that include this
  // header, so entries left by one test are still there for the next.
  static Log entries;
  return entries;
}

struct msgPing : call::Message {
  msgPing() : Message(zul::type<msgPing>(), "msgPing") {}
};

struct ACT_Walk : call::Action {
  ACT_Walk() : Action("ACT_Walk") {}
};

// The stream's default form drops trailing zeros: a dt of 0.5 ends the entry in ":0.5" and 1.0 in
// ":1".
inline std::string withDt(const char* what, const std::string& name, float dt) {
  std::ostringstream text;
  text << what << ":" << name << ":" << dt;
  return text.str();
}

/// Logs "init:n", "start:n", "loop:n:dt", "msg:n", "exec:n:dt", "post:n", "draw:n", "dtor:n".
class Walker : public zul::CharaActor {
 public:
  // Registers its handlers and requests ACT_Walk itself, so a Walker made through the class
  // registry needs no set-up by the test.
  Walker() {
    registMessage<Walker, msgPing>();
    registActionStart<Walker, ACT_Walk>();
    registActionLoop<Walker, ACT_Walk>();
    changeAction<ACT_Walk>();
  }
  ~Walker() override { log().push_back("dtor:" + name); }

  void message(const msgPing&) { log().push_back("msg:" + name); }
  void action(ACT_Walk&, call::ActionStart) { log().push_back("start:" + name); }
  void action(ACT_Walk& act, call::ActionLoop) { log().push_back(withDt("loop", name, act.dt)); }

  // Plain function pointers, so only lambdas without captures fit. Null means no hook; otherwise
  // it runs after the log entry is written.
  void (*duringInit)(Walker&) = nullptr;
  void (*duringExecute)(Walker&) = nullptr;

 protected:
  void onInit() override {
    log().push_back("init:" + name);
    if (duringInit) duringInit(*this);
  }
  void onExecute(float dt) override {
    log().push_back(withDt("exec", name, dt));
    if (duringExecute) duringExecute(*this);
  }
  void onPostExecute(float) override { log().push_back("post:" + name); }
  void onDraw() override { log().push_back("draw:" + name); }
};

inline void registerWalker() {
  zul::EntryClass<zul::CharaActor, Walker>("zul::CharaActor", "test::Walker");
}

}  // namespace charatest
