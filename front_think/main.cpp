// thinkply: plays one turn for the side to move in lorbo.sav as the
// searching player.
#include <cstdio>

#include "record_format.h"
#include "think.h"

#ifndef LORBO_VERSION
#define LORBO_VERSION "unknown"
#endif

namespace {

constexpr const char *program = "thinkply";
constexpr const char *record_name = "lorbo.sav";

// The record as the engine will read it; nothing when it cannot be read,
// which the engine then reports as for every player.
std::optional<lorbo::board_position> starting_position() {
    std::FILE *file = std::fopen(record_name, "rb");
    if (file == nullptr) return std::nullopt;
    lorbo::file_source in(file);
    lorbo::record r;
    std::string fault;
    const bool read = lorbo::read_record(in, r, fault) && !in.failed();
    std::fclose(file);
    if (!read) return std::nullopt;
    return lorbo::board_position{r.size, r.color, std::string(r.squares.begin(), r.squares.end())};
}

}  // namespace

int main(int argc, char **argv) {
    lorbo::think::options options;
    std::string why;
    if (!lorbo::think::parse_options(argc, argv, options, why)) {
        std::fprintf(stderr, "%s: %s (see %s --help)\n", program, why.c_str(), program);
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
    lorbo::think::plan_turn(starting_position(), options.how);
    return lorbo::run_one_turn(program);
}
