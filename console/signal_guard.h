// Puts the terminal back when a signal ends the run.
#pragma once

namespace console::signal_guard {

// Exit status of a run ended by Ctrl-C (the shell's 128 + SIGINT).
constexpr int interrupted_status = 130;

// Installs handlers that call `leave` (which must be async-signal-safe) and
// then end the process:
//   SIGINT (Ctrl-C)                 exit status 130;
//   SIGTERM, SIGHUP, SIGQUIT, SIGPIPE and the fatal SIGSEGV, SIGABRT,
//   SIGBUS, SIGFPE, SIGILL          die by the same signal, default action.
// A signal ignored when the run began (as under nohup) stays ignored.
// Installing again only replaces `leave`.
void install(void (*leave)());

}  // namespace console::signal_guard
