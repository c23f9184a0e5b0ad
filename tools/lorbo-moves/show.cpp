#include <cstdio>

#include "commands.h"
#include "exit_status.h"
#include "notation.h"
#include "game_record.h"

namespace moves {

namespace {

constexpr lorbo::int16 one_letter_columns = 26;

char printable(char ch) { return ch >= ' ' && ch <= '~' ? ch : '?'; }

std::string without_trailing_blanks(std::string line) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

// White's home row at the bottom, as on the programs' screen, with the row
// numbers on the left and the column letters below.
void print_board(const lorbo::board_position &pos) {
    const std::size_t cell_width = pos.size > one_letter_columns ? 3 : 2;
    const std::size_t label_width = std::to_string(pos.size).size();
    auto cell = [&](const std::string &text) { return " " + text + std::string(cell_width - 1 - text.size(), ' '); };
    for (auto i = static_cast<lorbo::int16>(pos.size - 1); i >= 0; --i) {
        const std::string number = std::to_string(i + 1);
        std::string line = std::string(label_width - number.size(), ' ') + number + " ";
        for (lorbo::int16 j = 0; j < pos.size; ++j) line += cell(std::string(1, printable(pos.at(i, j))));
        std::printf("%s\n", without_trailing_blanks(line).c_str());
    }
    std::string letters(label_width + 1, ' ');
    for (lorbo::int16 j = 0; j < pos.size; ++j) letters += cell(lorbo::column_name(j));
    std::printf("%s\n", without_trailing_blanks(letters).c_str());
}

}  // namespace

int show_board(const std::string &record) {
    game_record r;
    std::string why;
    if (!read_record(record, r, why)) return report(exit_bad_input, why);
    warn_if_shifted(record, r.pos);
    std::printf("%s to move, turn %d\n", lorbo::side_name(r.pos.side), r.counter);
    print_board(r.pos);
    const lorbo::int16 result = lorbo::game_result(r.pos);
    if (result != lorbo::game_on) std::printf("%s\n", lorbo::result_message(result));
    return exit_ok;
}

}  // namespace moves
