#pragma once
// The few thread primitives the folder readers need, behind one small
// interface: reader_threads_win32.cpp builds them on CreateThread, critical
// sections and events (all there since Windows XP; the shipping runtime has
// no std::thread), reader_threads_posix.cpp on the standard library. CMake
// picks one.
#include <memory>

namespace korvane {

// A mutual-exclusion lock.
class Lock {
 public:
  Lock();
  ~Lock();
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;
  void Acquire() noexcept;
  void Release() noexcept;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

class Locked {
 public:
  explicit Locked(Lock& lock) noexcept : lock_(lock) { lock_.Acquire(); }
  ~Locked() { lock_.Release(); }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;

 private:
  Lock& lock_;
};

// A flag one thread raises and another waits for; a wait that sees it
// lowers it again (an auto-reset event). Raising a raised flag does nothing.
class Signal {
 public:
  Signal();
  ~Signal();
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;
  void Raise() noexcept;
  // Waits at most milliseconds for the flag; true when it was raised.
  bool Wait(unsigned milliseconds) noexcept;
  // The system's object behind it (an event HANDLE on Windows), for a wait
  // that also watches other things.
  void* Native() noexcept;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// Starts body(context) on a new thread. The thread is never waited for: it
// keeps whatever it needs alive through context itself. False when no thread
// could be made.
using ThreadBody = void (*)(void* context);
[[nodiscard]] bool StartDetachedThread(ThreadBody body, void* context);

// Tells the processor that the thread waits in a loop (a pause instruction).
void PauseBriefly() noexcept;

// The number of processors the program may run on (at least 1).
unsigned ProcessorCount() noexcept;

}  // namespace korvane
