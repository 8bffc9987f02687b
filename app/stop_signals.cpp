/*
 * Turns the process's stop and suspend signals into flags that ordinary code polls. The handlers
 * only note what came; StopSignal and TakeSuspendRequest read it, and EndOfStopSignal lets the
 * noted signal take its default action once the caller is done.
 */
#include "app/stop_signals.h"

#include <atomic>
#include <csignal>
#include <iterator>

namespace wx {

namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

// A signal handler reaches nothing but globals, and signals belong to the process, not to a
// world.
volatile std::sig_atomic_t received = 0;
volatile std::sig_atomic_t suspendAsked = 0;
std::atomic<void (*)()> emergencyStep{nullptr};

void OnStopSignal(int signal) {
  if (received == 0) {
    received = signal;
    return;
  }
  if (void (*step)() = emergencyStep.load()) step();
  // The signal is blocked while its own handler runs, so the raise stays pending and ends the
  // process as the handler returns.
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void OnSuspendSignal(int) { suspendAsked = 1; }

void Catch(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  ::sigaction(signal, &action, nullptr);
}

}  // namespace

void CatchStopSignals() {
  for (const int signal : kStopSignals) Catch(signal, OnStopSignal);
  Catch(SIGTSTP, OnSuspendSignal);
}

bool TakeSuspendRequest() {
  if (suspendAsked == 0) return false;
  suspendAsked = 0;
  return true;
}

int StopSignal() { return received; }

void SetStopEmergencyStep(void (*step)()) { emergencyStep.store(step); }

void EndOfStopSignal() {
  const int signal = received;
  if (signal == 0) return;
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

}  // namespace wx
