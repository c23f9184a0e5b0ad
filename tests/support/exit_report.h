// For death tests: what a child process has done is lost when it exits, so
// it can leave a report on stderr for the death test's pattern to match.
#pragma once

#include <functional>
#include <string>

namespace exit_report {

// Makes the process write "report: <text>" to stderr when it ends through
// exit(), with the text that `report` builds at that moment.  A later call
// replaces the report.
void at_exit(std::function<std::string()> report);

}  // namespace exit_report
