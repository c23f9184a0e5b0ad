#include "exit_report.h"

#include <cstdio>
#include <cstdlib>

namespace exit_report {

namespace {

std::function<std::string()> pending;

void write_report() {
    if (!pending) return;
    std::fprintf(stderr, "report: %s\n", pending().c_str());
    std::fflush(stderr);
}

}  // namespace

void at_exit(std::function<std::string()> report) {
    static const bool registered = std::atexit(write_report) == 0;
    (void)registered;
    pending = std::move(report);
}

}  // namespace exit_report
