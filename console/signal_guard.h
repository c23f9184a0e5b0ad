// Puts the terminal back when a signal ends the run.
#pragma once

namespace console::signal_guard {

// Exit status of a run ended by Ctrl-C (the shell's 128 + SIGINT).
constexpr int interrupted_status = 130;

// Installs handlers that call `leave` (which must be async-signal-safe and
// must never block) and then end the process:
//   SIGINT (Ctrl-C)      exit status 130, or the one set_interrupt_status gave;
//   every other signal whose default action ends the process (SIGTERM,
//   SIGHUP, SIGQUIT, SIGPIPE, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF,
//   SIGXCPU, SIGPOLL, SIGPWR, SIGSTKFLT, the real-time signals, and the
//   faults SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGSYS, SIGTRAP)
//                        dies by the same signal, default action.
// SIGXFSZ is ignored: a write beyond the file-size limit then fails with
// EFBIG and is handled as a failed write.  A signal ignored when the run
// began (as under nohup) stays ignored.  Installing again only replaces
// `leave`.
void install(void (*leave)());

void set_interrupt_status(int status);

}  // namespace console::signal_guard
