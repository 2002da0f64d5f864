/// @file Calls between the program and the platform layer.
#include "engine/platform/JavaBridge.h"

#include <cstdlib>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"

namespace engine {
namespace {

// One letter per kind; 'S' stands for "Ljava/lang/String;".
struct Signature {
  // The parameter kinds in order, one letter each: "(ILjava/lang/String;)V" gives args "IS" and
  // result 'V'.
  std::string args;
  char result = 0;
};

// Kept as an array so that sizeof gives its length plus the closing NUL; readKind subtracts one to
// compare and skip exactly 18 characters.
constexpr const char kStringType[] = "Ljava/lang/String;";

// Reads the one kind that starts at i and moves i past it. On failure both i and kind stay as they
// were. 'V' counts only for a result, so a void parameter is refused.
bool readKind(const std::string& sig, size_t& i, bool isResult, char& kind) {
  if (i >= sig.size()) return false;
  const char c = sig[i];
  if (c == 'Z' || c == 'I' || c == 'J' || c == 'F' || (isResult && c == 'V')) {
    kind = c;
    ++i;
    return true;
  }
  if (sig.compare(i, sizeof kStringType - 1, kStringType) == 0) {
    kind = 'S';
    i += sizeof kStringType - 1;
    return true;
  }
  return false;
}

// Accepts a signature only when it is used up to its last character: "()V" passes, while "(I)"
// fails for want of a result and "()VV" for the letter left over.
std::optional<Signature> parseSignature(const std::string& sig) {
  if (sig.empty() || sig[0] != '(') return std::nullopt;
  Signature out;
  size_t i = 1;
  while (i < sig.size() && sig[i] != ')') {
    char kind;
    if (!readKind(sig, i, false, kind)) return std::nullopt;
    out.args += kind;
  }
  // The loop also ends when the text runs out, which means that no ')' was found.
  if (i >= sig.size()) return std::nullopt;
  ++i;
  if (!readKind(sig, i, true, out.result) || i != sig.size()) return std::nullopt;
  return out;
}

// Compares the stored alternative and converts nothing: an int32_t given for 'J' is a mismatch,
// even though its value would fit.
bool holdsKind(const JavaValue& v, char kind) {
  switch (kind) {
    case 'Z':
      return std::holds_alternative<bool>(v);
    case 'I':
      return std::holds_alternative<std::int32_t>(v);
    case 'J':
      return std::holds_alternative<std::int64_t>(v);
    case 'F':
      return std::holds_alternative<float>(v);
    case 'S':
      return std::holds_alternative<std::string>(v);
    case 'V':
      return std::holds_alternative<std::monostate>(v);
  }
  return false;
}

}  // namespace

// Built on first use; the language makes that first construction thread-safe.
JavaBridge& JavaBridge::instance() {
  static JavaBridge bridge;
  return bridge;
}

// Gives the exit entry a working default, which setNativeEntry can replace or remove like any
// other handler.
JavaBridge::JavaBridge() {
  m_natives[kExitEntry] = [](const std::vector<JavaValue>&) { std::exit(0); };
}

// Checks the signature before storing anything, because callStaticMethod relies on every
// registered signature being parseable. The signature is part of the key, so overloads of one
// method name are separate entries.
bool JavaBridge::registerStaticMethod(const std::string& className, const std::string& method,
                                      const std::string& signature, StaticMethod fn) {
  if (!fn || !parseSignature(signature)) {
    log(LogLevel::Error, "bridge method %s.%s%s not registered: %s", className.c_str(),
        method.c_str(), signature.c_str(), fn ? "bad signature" : "no function");
    return false;
  }
  std::lock_guard<std::mutex> lock(m_mutex);
  m_methods[Key(className, method, signature)] = std::move(fn);
  return true;
}

bool JavaBridge::unregisterStaticMethod(const std::string& className, const std::string& method,
                                        const std::string& signature) {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_methods.erase(Key(className, method, signature)) > 0;
}

// Returns a copy, which stays callable after the lock is released even if another thread replaces
// or unregisters the method meanwhile.
JavaBridge::StaticMethod JavaBridge::findStaticMethod(const std::string& className,
                                                      const std::string& method,
                                                      const std::string& signature) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  auto it = m_methods.find(Key(className, method, signature));
  return it == m_methods.end() ? StaticMethod() : it->second;
}

// The answer holds for the moment of the lookup only; callers that go on to call the method must
// still handle std::nullopt.
bool JavaBridge::hasStaticMethod(const std::string& className, const std::string& method,
                                 const std::string& signature) const {
  return static_cast<bool>(findStaticMethod(className, method, signature));
}

std::optional<JavaValue> JavaBridge::callStaticMethod(const std::string& className,
                                                      const std::string& method,
                                                      const std::string& signature,
                                                      const std::vector<JavaValue>& args) {
  // Copied out of the lock so that a method may call the bridge again.
  StaticMethod fn = findStaticMethod(className, method, signature);
  if (!fn) return std::nullopt;
  // Dereferenced without a check: the lookup succeeded under this very signature, and
  // registerStaticMethod stores only those that parse.
  const Signature sig = *parseSignature(signature);
  bool argsMatch = args.size() == sig.args.size();
  // When the counts differ argsMatch is already false and the loop never starts, so sig.args[i]
  // stays in range. Otherwise it stops at the first mismatch.
  for (size_t i = 0; argsMatch && i < args.size(); ++i) argsMatch = holdsKind(args[i], sig.args[i]);
  if (!argsMatch) {
    log(LogLevel::Error, "bridge call %s.%s%s skipped: the arguments do not match",
        className.c_str(), method.c_str(), signature.c_str());
    return std::nullopt;
  }
  JavaValue result = fn(args);
  // Checked after the call, so the method's side effects have happened even when its result is
  // dropped here.
  if (!holdsKind(result, sig.result)) {
    log(LogLevel::Error, "bridge method %s.%s%s answered with the wrong kind", className.c_str(),
        method.c_str(), signature.c_str());
    return std::nullopt;
  }
  return result;
}

// Also yields std::nullopt when the signature names another result kind; by then the method has
// run.
std::optional<std::string> JavaBridge::callStaticStringMethod(const std::string& className,
                                                              const std::string& method,
                                                              const std::string& signature,
                                                              const std::vector<JavaValue>& args) {
  auto r = callStaticMethod(className, method, signature, args);
  if (!r || !std::holds_alternative<std::string>(*r)) return std::nullopt;
  return std::get<std::string>(std::move(*r));
}

// True means that the method was found, ran and has a void result. False covers a missing method,
// mismatched arguments and a result of another kind.
bool JavaBridge::callStaticVoidMethod(const std::string& className, const std::string& method,
                                      const std::string& signature,
                                      const std::vector<JavaValue>& args) {
  auto r = callStaticMethod(className, method, signature, args);
  return r && std::holds_alternative<std::monostate>(*r);
}

// Keeps "no answer" apart from an answer of false, so test the optional before its value.
std::optional<bool> JavaBridge::callStaticBooleanMethod(const std::string& className,
                                                        const std::string& method,
                                                        const std::string& signature,
                                                        const std::vector<JavaValue>& args) {
  auto r = callStaticMethod(className, method, signature, args);
  if (!r || !std::holds_alternative<bool>(*r)) return std::nullopt;
  return std::get<bool>(*r);
}

std::optional<float> JavaBridge::callStaticFloatMethod(const std::string& className,
                                                       const std::string& method,
                                                       const std::string& signature,
                                                       const std::vector<JavaValue>& args) {
  auto r = callStaticMethod(className, method, signature, args);
  if (!r || !std::holds_alternative<float>(*r)) return std::nullopt;
  return std::get<float>(*r);
}

void JavaBridge::setNativeEntry(const std::string& name, NativeEntry fn) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (fn)
    m_natives[name] = std::move(fn);
  else
    m_natives.erase(name);
}

// The handler is looked up when the queued task runs, not when it is posted, so one set in between
// is still found. The task holds a plain pointer to this bridge, which must therefore outlive it.
void JavaBridge::callNative(const std::string& name, std::vector<JavaValue> args) {
  MainThreadQueue::instance().post([this, name, args = std::move(args)] {
    // Copied under the lock and called after it is released: a handler that calls setNativeEntry
    // would otherwise lock the same non-recursive mutex twice.
    NativeEntry fn;
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      auto it = m_natives.find(name);
      if (it != m_natives.end()) fn = it->second;
    }
    if (fn)
      fn(args);
    else
      log(LogLevel::Warning, "native entry %s has no handler", name.c_str());
  });
}

}  // namespace engine
