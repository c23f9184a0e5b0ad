#include "pdn_target.h"

#include <sys/stat.h>

#include <algorithm>
#include <vector>

#include "game_files.h"
#include "pdn.h"
#include "pdn_files.h"
#include "pdn_game.h"
#include "printable.h"

namespace lorbo::game {

namespace {

const char *node_kind(mode_t mode) {
    if (S_ISLNK(mode)) return "a link";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// A player's tag, the same but for a change of players played or taken
// back since (" / NAME" added or gone).
bool same_side(const std::string &kept, const std::string &now) {
    return now == kept || now.starts_with(kept + " / ") || kept.starts_with(now + " / ");
}

// The same game: the tags lorbo writes (but the result) and the moves both
// hold.
bool same_game(const pdn_game &kept, const pdn_game &now) {
    if (kept.event != now.event || kept.site != now.site || kept.date != now.date || kept.round != now.round ||
        kept.rules != now.rules || kept.start != now.start || kept.first_move_number != now.first_move_number ||
        kept.other_tags != now.other_tags || !same_side(kept.white, now.white) || !same_side(kept.black, now.black))
        return false;
    const std::size_t both = std::min(kept.moves.size(), now.moves.size());
    return std::equal(kept.moves.begin(), kept.moves.begin() + static_cast<std::ptrdiff_t>(both), now.moves.begin(),
                      [](const pdn_move &a, const pdn_move &b) { return a.text == b.text; });
}

pdn_target what_the_text_holds(const std::string &text, const game_history &history) {
    if (text.empty()) return {pdn_spot::another_game, "empty"};
    std::vector<pdn_game> kept, now;
    std::string why;
    if (!read_pdn(text, history.rules(), kept, why)) return {pdn_spot::not_pdn, printable(why)};
    if (kept.empty()) return {pdn_spot::not_pdn, "no game in it"};
    if (kept.size() == 1 && read_pdn(pdn_text(history), history.rules(), now, why) && now.size() == 1 &&
        same_game(kept[0], now[0]))
        return {pdn_spot::this_game, {}};
    return {pdn_spot::another_game, {}};
}

}  // namespace

pdn_target examine_pdn_target(const std::string &name, const game_history &history) {
    struct stat info {};
    if (::lstat(name.c_str(), &info) != 0) return {pdn_spot::absent, {}};
    if (!S_ISREG(info.st_mode)) return {pdn_spot::not_regular, node_kind(info.st_mode)};
    std::string text, why;
    if (!read_file(name, pdn_size_limit, text, why)) return {pdn_spot::not_pdn, why};
    return what_the_text_holds(text, history);
}

bool in_game_directory(const std::string &name) {
    const std::string base = name.substr(name.rfind('/') + 1);
    return !base.empty() && base != "." && base != ".." && full_path(name) == full_path(base);
}

std::string unusable_pdn_file(const std::string &name) {
    if (is_game_file(name)) return "a game's record or history";
    struct stat info {};
    if (::lstat(name.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return node_kind(info.st_mode);
    return {};
}

}  // namespace lorbo::game
