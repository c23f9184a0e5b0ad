// The s and S keys: the game written as PDN to a file of its own (S asks
// for its name, the game's own filled in), no other game's file replaced
// unasked, and nothing written over a file that holds no game.
#include "session.h"

#include "game_files.h"
#include "pdn.h"
#include "pdn_files.h"
#include "pdn_target.h"
#include "study_words.h"

namespace lorbo::game {

void session::write_pdn(bool ask_name) {
    const std::string remembered = history_.pdn_file();
    const std::string offered = remembered.empty() ? free_pdn_name(history_.date()) : remembered;
    const std::optional<std::string> name =
        ask_name ? edit_line("PDN file: ", offered, "Enter writes it, Escape gives up", true) : std::optional(offered);
    if (!name) {
        message_ = "No PDN written.";
        return;
    }
    if (is_game_file(*name)) {
        message_ = "No PDN written: " + *name + " is where a game is kept; choose another name.";
        return;
    }
    const std::optional<bool> replace = may_write_pdn(*name, ask_name);
    if (!replace) return;
    const std::string text = pdn_text(history_, pdn_notes(valid_reviews()));
    std::string why;
    if (!write_file_atomically(*name, text, why, *replace)) {
        message_ = "No PDN: " + why;
        return;
    }
    history_.name_pdn_file(*name);
    save();
    message_ = "The game is written to " + full_path(*name) + ".";
}

// The game's own file is written again without a question when it is in
// the game directory or still holds this game; a name the history gave
// elsewhere is written only when the person says so, a new file made
// where none is (a file made meanwhile is not replaced).  A file that
// holds no game is written over only when it is the game's own in the
// game directory and the person says so; no other file ever is.
std::optional<bool> session::may_write_pdn(const std::string &name, bool typed) {
    const pdn_target target = examine_pdn_target(name, history_);
    const bool own = name == history_.pdn_file();
    const std::string whole = full_path(name);
    // A name from the history is shown whole, so the person sees where it leads.
    const std::string &shown = typed ? name : whole;
    const auto refuse_node = [&](const std::string &what) -> std::optional<bool> {
        message_ = "No PDN written: " + shown + " is " + what + ", not a PDN file: it is left as it is.";
        return std::nullopt;
    };
    // An answer may come long after the question: a node put there meanwhile is not replaced.
    const auto replace_after_asking = [&]() -> std::optional<bool> {
        const pdn_target now = examine_pdn_target(name, history_);
        return now.spot == pdn_spot::not_regular ? refuse_node(now.what) : std::optional(true);
    };
    switch (target.spot) {
    case pdn_spot::not_regular:
        return refuse_node(target.what);
    case pdn_spot::not_pdn:
        // The game's own file may have grown past what the reader takes.
        if (!typed && own && in_game_directory(name) &&
            ask(whole + " holds no game lorbo reads (" + target.what + "). Replace it?"))
            return replace_after_asking();
        message_ = "No PDN written: " + shown + " holds no game (" + target.what + "): it is kept as it was.";
        return std::nullopt;
    case pdn_spot::this_game:
        return true;
    case pdn_spot::absent:
        if (typed || !own || in_game_directory(name) || ask("Write the game to " + whole + "?")) return false;
        break;
    case pdn_spot::another_game:
        if (own && in_game_directory(name)) return true;
        if (ask(shown + (target.what.empty() ? " holds another game" : " is " + target.what) + ". Replace it?"))
            return replace_after_asking();
        break;
    }
    message_ = "No PDN written: " + shown + " is kept as it was.";
    return std::nullopt;
}

}  // namespace lorbo::game
