#include "pdn_load.h"

#include "fail_with.h"
#include "game_files.h"

namespace lorbo::game {

bool read_pdn_file(const std::string &path, const rule_set &unnamed, std::vector<pdn_game> &games,
                   std::string &why) {
    std::string text;
    if (!read_file(path, pdn_size_limit, text, why)) return false;
    if (!read_pdn_games(text, unnamed, games, why)) return fail_with(why, path + ": " + why);
    if (games.empty()) return fail_with(why, path + ": no game in it");
    return true;
}

std::string pdn_game_list(const std::vector<pdn_game> &games) {
    std::string list;
    for (std::size_t k = 0; k < games.size(); ++k) {
        const pdn_game &game = games[k];
        list += "  " + std::to_string(k + 1) + "  " + game.white + " - " + game.black + "  " + game.date + "  ";
        if (!game.fault.empty()) {
            list += "cannot be played: " + game.fault + "\n";
            continue;
        }
        list += std::string(game.rules->title) + "  " + std::to_string(game.moves.size()) + " turns  " +
                std::string(pdn_result_token(game.result, *game.rules)) + "\n";
    }
    return list;
}

bool choose_pdn_game(const std::string &path, const std::vector<pdn_game> &games, int number, pdn_game &out,
                     std::string &why) {
    const auto count = static_cast<int>(games.size());
    if (number == 0 && count == 1) number = 1;
    if (number == 0)
        return fail_with(why, path + " holds " + std::to_string(count) + " games: choose one with --game N");
    if (number > count)
        return fail_with(why, "--game " + std::to_string(number) + ": " + path + " holds " + std::to_string(count) +
                                  (count == 1 ? " game" : " games"));
    out = games[static_cast<std::size_t>(number - 1)];
    return true;
}

bool playable_pdn_game(const std::string &path, const pdn_game &game, std::string &why) {
    return game.fault.empty() || fail_with(why, path + ": " + game.fault);
}

game_history history_of(const pdn_game &game, const std::string &date) {
    const rule_set &rules = *game.rules;
    // The counter before the first move: two turns a move, one more when
    // the reply to the first side opens the game.
    const int replies_first = game.start.side != rules.first_side ? 1 : 0;
    const auto counter = static_cast<int16>(std::min(2 * (game.first_move_number - 1) + replies_first, 32767));
    game_history history({game.start, counter}, date, rules);
    const set_notation notation = history.notation();
    // read_pdn replayed every move: each is played as it was kept, and
    // written as the history writes it (the PDN's numbers are the set's own).
    for (const pdn_move &move : game.moves) {
        const std::string board = board_after(history.now().position, move.played);
        const turn_view t = move.played.view(board);
        history.play(t, notation.numbered() ? move.text : notation.full_turn(t, notation.capture_sign()));
    }
    return history;
}

}  // namespace lorbo::game
