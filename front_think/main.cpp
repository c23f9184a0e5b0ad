// thinkply: plays one turn for the side to move in lorbo.sav as the
// searching player.
#include <cstdio>

#include "one_turn.h"
#include "printable.h"
#include "think.h"

#ifndef LORBO_VERSION
#define LORBO_VERSION "unknown"
#endif

namespace {

constexpr const char *program = "thinkply";

}  // namespace

int main(int argc, char **argv) {
    const auto started = lorbo::think::run_clock::now();
    lorbo::think::options options;
    std::string why;
    if (!lorbo::think::parse_options(argc, argv, options, why)) {
        std::fprintf(stderr, "%s: %s (see %s --help)\n", program, lorbo::printable(why).c_str(), program);
        return lorbo::exit_bad_record;
    }
    if (options.help) {
        std::fputs(lorbo::think::usage(program).c_str(), stdout);
        return lorbo::exit_played;
    }
    if (options.version) {
        std::printf("%s %s\n", program, LORBO_VERSION);
        return lorbo::exit_played;
    }
    if (options.rules != &lorbo::house_rules()) return lorbo::think::play_under_rules(program, *options.rules, options.how, started);
    lorbo::think::plan_turn(options.how);
    return lorbo::run_one_turn(program, lorbo::think::player);
}
