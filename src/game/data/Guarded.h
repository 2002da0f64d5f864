/// @file The protected form of the player's numbers: a value that a memory editor cannot find or
/// change unnoticed. It reads and writes like the number itself.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace game {

namespace guarded_detail {
/// A fresh key per instance: a 64-bit counter stepped by an odd constant, mixed (splitmix64).
/// It starts from the system's random source and the clock once per process, so two runs
/// mask the same number differently.
std::uint64_t nextKey();
/// The mask of the copy kept as the last good value; the same for the whole process.
std::uint64_t shadowMask();
/// Logs that a protected number failed its check and which value it was given back.
void reportTamper(double restored);
/// On: the numbers are kept as they are, unmasked and unchecked. See setGuardedPlain.
inline std::atomic<bool> plain{false};
inline bool isPlain() { return plain.load(std::memory_order_relaxed); }
}  // namespace guarded_detail

/// For measuring what the guard costs, in one process: with `on`, every protected number keeps
/// its value as the plain number would (no mask, no check, no spare copy); the default is off.
/// What is saved does not change, since saves take the value. A value written in one mode reads
/// right only in that mode: a program that switches it reads its live numbers before and writes
/// them again after.
inline void setGuardedPlain(bool on) { guarded_detail::plain.store(on, std::memory_order_relaxed); }

/// Keeps a number masked with a key of its own, together with a check of it and a separately
/// masked copy of the last value written. A read whose check fails means the memory was changed
/// from outside: the number falls back to the last value written through it, the event is
/// logged, and the game goes on; nothing is thrown. Any one of the four words may be changed
/// and the value still reads back right.
///
/// Not for sharing between threads (no more than the plain number would be).
template <class T>
class Guarded {
  static_assert(std::is_same_v<T, std::uint32_t> || std::is_same_v<T, std::int64_t> ||
                    std::is_same_v<T, float> || std::is_same_v<T, double>,
                "guarded numbers are unsigned 32-bit, signed 64-bit, float or double");
  using Bits = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
  static constexpr int kBits = static_cast<int>(sizeof(Bits) * 8);

 public:
  Guarded() : Guarded(T{}) {}
  explicit Guarded(T value) : m_key(static_cast<Bits>(guarded_detail::nextKey()) | 1u) {
    store(value);
  }
  /// A copy carries the value under a key of its own.
  Guarded(const Guarded& other) : Guarded(other.get()) {}
  Guarded& operator=(const Guarded& other) {
    store(other.get());
    return *this;
  }
  Guarded& operator=(T value) {
    store(value);
    return *this;
  }

  T get() const {
    if (guarded_detail::isPlain()) return fromBits(m_value);
    const Bits bits = m_value ^ m_key;
    if (checkOf(bits) == m_check) return fromBits(bits);
    return repair();
  }
  operator T() const { return get(); }

  Guarded& operator+=(T n) { return *this = static_cast<T>(get() + n); }
  Guarded& operator-=(T n) { return *this = static_cast<T>(get() - n); }
  Guarded& operator*=(T n) { return *this = static_cast<T>(get() * n); }
  Guarded& operator/=(T n) { return *this = static_cast<T>(get() / n); }
  Guarded& operator++() { return *this += T{1}; }
  Guarded& operator--() { return *this -= T{1}; }
  T operator++(int) {
    const T old = get();
    *this = static_cast<T>(old + T{1});
    return old;
  }
  T operator--(int) {
    const T old = get();
    *this = static_cast<T>(old - T{1});
    return old;
  }

 private:
  static Bits toBits(T value) {
    Bits bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
  }
  static T fromBits(Bits bits) {
    T value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }
  static Bits rotate(Bits x, int n) { return static_cast<Bits>((x << n) | (x >> (kBits - n))); }
  static Bits shadowMask() { return static_cast<Bits>(guarded_detail::shadowMask()); }
  Bits checkOf(Bits bits) const {
    return rotate(static_cast<Bits>((bits ^ rotate(m_key, 11)) * static_cast<Bits>(0x9E3779B1u)),
                  kBits / 2 - 3);
  }

  void store(T value) const {
    const Bits bits = toBits(value);
    if (guarded_detail::isPlain()) {
      m_value = bits;
      return;
    }
    m_value = bits ^ m_key;
    m_check = checkOf(bits);
    m_shadow = ~bits ^ shadowMask();
  }
  // The shadow does not depend on the key, so a changed key is recovered as well.
  T repair() const {
    const T restored = fromBits(static_cast<Bits>(~(m_shadow ^ shadowMask())));
    store(restored);
    guarded_detail::reportTamper(static_cast<double>(restored));
    return restored;
  }

  Bits m_key;
  // Mutable: a read that finds the memory changed puts the last good value back.
  mutable Bits m_value = 0;
  mutable Bits m_check = 0;
  mutable Bits m_shadow = 0;
};

}  // namespace game
