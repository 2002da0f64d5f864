/// @file ENGINE_ASSERT(condition, "why"): stops a debug build at a programmer error (a node given
/// a second parent, a frame run from inside a frame), naming the condition, the reason and the
/// place. Release builds compile it away, and the code after it goes on as it can.
///
/// Only for mistakes in the calling code. Bad data and failed I/O (a broken file, a refused
/// download) are the user's or the machine's, not the programmer's: they keep returning a
/// result and logging once.
#pragma once

namespace engine {

[[noreturn]] void assertFailed(const char* condition, const char* why, const char* file, int line);

}  // namespace engine

#ifdef NDEBUG
#define ENGINE_ASSERT(condition, why) static_cast<void>(0)
#else
#define ENGINE_ASSERT(condition, why) \
  ((condition) ? static_cast<void>(0) : ::engine::assertFailed(#condition, why, __FILE__, __LINE__))
#endif
