/// @file A task that logs its hooks, for the task and time manager tests.
#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "zul/Message.h"
#include "zul/Task.h"

namespace tasktest {

using Log = std::vector<std::string>;

struct msgTick : call::Message {
  msgTick() : Message(zul::type<msgTick>(), "msgTick") {}
};

struct ACT_Run : call::Action {
  ACT_Run() : Action("ACT_Run") {}
};

/// Logs "act:n", "exec:n:dt", "loop:n", "post:n", "deact:n", "draw:n", "msg:n" and "dtor:n".
/// Tag makes a distinct task class (priorities are per class).
template <class Tag = void>
class Probe : public zul::Task {
 public:
  Probe(std::string taskName, Log& log) : Task(zul::type<Probe>(), taskName), m_log(log) {
    registMessage<Probe, msgTick>();
    registActionLoop<Probe, ACT_Run>();
  }
  ~Probe() override { m_log.push_back("dtor:" + name); }

  void message(const msgTick&) { m_log.push_back("msg:" + name); }
  void action(ACT_Run&, call::ActionLoop) { m_log.push_back("loop:" + name); }

  std::function<void()> duringExecute;
  std::function<void()> duringActivate;
  std::function<void()> duringDisActivate;

 protected:
  void onActivate() override {
    m_log.push_back("act:" + name);
    if (duringActivate) duringActivate();
  }
  void onDisActivate() override {
    m_log.push_back("deact:" + name);
    if (duringDisActivate) duringDisActivate();
  }
  void onExecute(float dt) override {
    std::ostringstream figure;
    figure << dt;
    m_log.push_back("exec:" + name + ":" + figure.str());
    if (duringExecute) duringExecute();
  }
  void onPostExecute(float) override { m_log.push_back("post:" + name); }
  void onDraw() override { m_log.push_back("draw:" + name); }

 private:
  Log& m_log;
};

}  // namespace tasktest
