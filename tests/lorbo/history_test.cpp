#include <gtest/gtest.h>

#include "fixtures.h"
#include "history.h"
#include "notation.h"

namespace {

using namespace lorbo::game;

game_history opening(lorbo::int16 counter = 0) {
    game_history history({pictures::start_8x8(), counter}, "2026.12.22");
    for (const char *turn : {"c3-d4", "f6-e5", "d4:f6"}) EXPECT_TRUE(pictures::play(history, turn));
    return history;
}

TEST(History, TurnsMoveTheRecordOn) {
    const game_history history = opening();
    EXPECT_EQ(history.played(), 3u);
    EXPECT_EQ(history.now().counter, 3);
    EXPECT_EQ(history.now().position.side, 'b');
    const played_turn &capture = history.turns()[2];
    EXPECT_EQ(capture.side, 'w');
    EXPECT_EQ(capture.captured, (std::vector<lorbo::square>{{4, 4}}));
    EXPECT_EQ(history.now().position.at(4, 4), '.');
    EXPECT_EQ(move_number(history, 0), 1);
    EXPECT_EQ(move_number(history, 1), 1);
    EXPECT_EQ(move_number(history, 2), 2);
}

TEST(History, TheCounterStaysAtItsLargest) {
    const game_history history = opening(32766);
    EXPECT_EQ(history.turns()[0].after.counter, 32767);
    EXPECT_EQ(history.now().counter, 32767);
}

TEST(History, TakenBackTurnsStayForRedoUntilAnotherIsPlayed) {
    game_history history = opening();
    const game_point after_two = history.turns()[1].after;
    history.go_to(1);
    EXPECT_EQ(history.find(after_two), std::optional<std::size_t>{2});
    EXPECT_EQ(history.turns().size(), 3u);
    history.go_to(3);
    EXPECT_EQ(history.now(), opening().now());
    history.go_to(1);
    ASSERT_TRUE(pictures::play(history, "f6-g5"));
    EXPECT_EQ(history.turns().size(), 2u);
    EXPECT_FALSE(history.find(after_two).has_value());
}

TEST(History, FileKeepsTheGameAndWhatCanBeRedone) {
    game_history history = opening();
    history.go_to(2);
    history.name_players({"person", "computer (level 2)"});
    game_history read;
    std::string why;
    ASSERT_TRUE(parse_history(history_text(history), read, why)) << why;
    EXPECT_EQ(read.start(), history.start());
    EXPECT_EQ(read.played(), 2u);
    EXPECT_EQ(read.date(), "2026.12.22");
    EXPECT_EQ(read.names(), history.names());
    ASSERT_EQ(read.turns().size(), 3u);
    EXPECT_EQ(read.turns()[2].notation, "d4:f6");
    EXPECT_EQ(read.turns()[2].after, history.turns()[2].after);
}

TEST(History, ChangesOfPlayersAreKeptWithTheirPointsAndTheFile) {
    game_history history = opening();  // three turns
    history.name_players({"ann", "lorbo level 5"});
    history.seat(1, 'b', "bob");
    history.seat(2, 'w', "ann");  // the same player: no change
    history.seat(3, 'w', "lorbo level 2\x1b");
    history.name_pdn_file("lorbo-2026-12-22-1.pdn");
    EXPECT_EQ(history.names_at(0), (side_names{"ann", "lorbo level 5"}));
    EXPECT_EQ(history.names_at(2), (side_names{"ann", "bob"}));
    EXPECT_EQ(history.names_at(3), (side_names{"lorbo level 2?", "bob"}));
    EXPECT_EQ(history.seat_changes().size(), 2u);

    game_history read;
    std::string why;
    ASSERT_TRUE(parse_history(history_text(history), read, why)) << why;
    EXPECT_EQ(read.seat_changes(), history.seat_changes());
    EXPECT_EQ(read.names(), history.names());
    EXPECT_EQ(read.pdn_file(), "lorbo-2026-12-22-1.pdn");

    // A turn played in place of those taken back drops the changes after it.
    history.go_to(1);
    ASSERT_TRUE(pictures::play(history, "f6-g5"));
    EXPECT_EQ(history.names_at(2), (side_names{"ann", "bob"}));
    EXPECT_EQ(history.names_at(9), (side_names{"ann", "bob"}));
}

TEST(History, TheRulesAndAnEndingAreKeptAndAFileWithoutRulesIsHouse) {
    const lorbo::rule_set &english = *lorbo::find_rule_set("english");
    game_history history({lorbo::starting_position(english), 0}, "2026.12.22", english);
    ASSERT_TRUE(pictures::play(history, "9-13"));  // b6-a5
    history.end({game_ending::kind::resigned, 'w'});
    game_history read;
    std::string why;
    ASSERT_TRUE(parse_history(history_text(history), read, why)) << why;
    EXPECT_EQ(read.rules().name, "english");
    EXPECT_EQ(read.start(), history.start());
    EXPECT_EQ(read.now(), history.now());
    EXPECT_EQ(read.end(), (lorbo::game_end{lorbo::game_outcome::black_won, lorbo::end_reason::resigned, 'w'}));

    // A file from before the rules were kept holds no rules line.
    std::string old = history_text(opening());
    old.erase(old.find("rules house\n"), 12);
    ASSERT_TRUE(parse_history(old, read, why)) << why;
    EXPECT_EQ(read.rules().name, "house");
    EXPECT_EQ(read.played(), 3u);
    EXPECT_FALSE(read.end().over());
}

TEST(History, AnEndingHoldsOnlyWhereItWasSaid) {
    game_history history = opening();
    history.end({game_ending::kind::draw_agreed, 'w'});
    history.go_to(3);
    EXPECT_EQ(history.end().reason, lorbo::end_reason::agreed);
    history.go_to(2);
    EXPECT_FALSE(history.end().over());
    history.end({game_ending::kind::resigned, 'b'});
    EXPECT_TRUE(history.withdraw_ending());
    EXPECT_FALSE(history.withdraw_ending());
    EXPECT_EQ(history.played(), 2u);
    history.end({game_ending::kind::resigned, 'b'});
    ASSERT_TRUE(pictures::play(history, "d4:f6"));
    EXPECT_FALSE(history.end().over());
}

// The draw rules count from the start through take-back and redo: a
// third repetition is a draw, and stepping back below it is play again.
TEST(History, ARepetitionDrawsAndTakingBackUndoesIt) {
    const lorbo::board_position kings = pictures::position(
        {"-.-.-.-.", ".-.-.-.-", "-.-.-.-B", ".-.-.-.-", "-.-.-.-.", ".-.-.-.-", "-.-.-.-.", "W-.-.-.-"}, 'w');
    game_history history({kings, 10}, "2026.12.22");
    for (int round = 0; round < 2; ++round)
        for (const char *turn : {"a1-b2", "h6-g5", "b2-a1", "g5-h6"}) ASSERT_TRUE(pictures::play(history, turn));
    EXPECT_EQ(history.end(), (lorbo::game_end{lorbo::game_outcome::drawn, lorbo::end_reason::repetition, 0}));
    history.go_to(7);
    EXPECT_FALSE(history.end().over());
    history.go_to(8);
    EXPECT_EQ(history.end().reason, lorbo::end_reason::repetition);
    game_history read;
    std::string why;
    ASSERT_TRUE(parse_history(history_text(history), read, why)) << why;
    EXPECT_EQ(read.end().reason, lorbo::end_reason::repetition);
}

TEST(History, FillerOfAnyByteSurvivesTheFile) {
    lorbo::board_position odd = pictures::start_8x8();
    odd.squares[1] = '\n';
    odd.squares[3] = '%';
    odd.squares[5] = ' ';
    const game_history history({odd, 4}, "2026.12.22");
    game_history read;
    std::string why;
    ASSERT_TRUE(parse_history(history_text(history), read, why)) << why;
    EXPECT_EQ(read.start().position.squares, odd.squares);
}

TEST(History, ADamagedFileIsRefusedWithTheReason) {
    const std::string good = history_text(opening());
    const struct {
        std::string text;
        const char *why_contains;
    } cases[] = {
        {"", "not a history"},
        {good.substr(0, good.find("start")), "start is damaged"},
        {std::string(good).replace(good.find("f6-e5"), 5, "f6-g5"), "turn 3 (d4:f6) does not follow"},
        {std::string(good).replace(good.find("c3-d4"), 5, "c3-e5"), "turn 1 (c3-e5)"},
        {std::string(good).replace(good.find("rules house"), 11, "rules chess"), "names no rules this game knows"},
    };
    for (const auto &c : cases) {
        game_history read;
        std::string why;
        EXPECT_FALSE(parse_history(c.text, read, why)) << c.text;
        EXPECT_NE(why.find(c.why_contains), std::string::npos) << why;
    }
}

}  // namespace

namespace {

TEST(History, TheRecordBesideItAndLinesOfLaterVersionsSurviveTheFile) {
    game_history history = opening();
    history.note_record_before(history.turns()[1].after);
    std::string text = history_text(history);
    text.insert(text.find("played "), "annotator 12 34\nsomething new\n");
    game_history read;
    std::string why;
    ASSERT_TRUE(parse_history(text, read, why)) << why;
    EXPECT_EQ(read.record_before(), history.turns()[1].after);
    EXPECT_EQ(read.now(), history.now());
}

TEST(History, ControlBytesOfTheNamesAndDateAreReadAsQuestionMarks) {
    std::string text = history_text(opening());
    text.replace(text.find("date "), 5, "date \x1b]0;x\x07");
    text.replace(text.find("white ?"), 7, "white \x9b" "2J");
    game_history read;
    std::string why;
    ASSERT_TRUE(parse_history(text, read, why)) << why;
    EXPECT_EQ(read.date(), "?]0;x?2026.12.22");
    EXPECT_EQ(read.names().white, "?2J");
}

}  // namespace

namespace {

// A clocked Russian game of four turns, its clock line the eighth.
std::string clocked_russian() {
    const lorbo::rule_set &russian = *lorbo::find_rule_set("russian");
    game_history history({lorbo::starting_position(russian), 0}, "2026.12.31", russian);
    for (const char *turn : {"c3-d4", "f6-e5", "d4:f6", "g7:e5"}) EXPECT_TRUE(pictures::play(history, turn));
    history.set_clock(game_clock(time_control{0, std::chrono::minutes(5), std::chrono::seconds(3)}));
    std::string text = history_text(history);
    EXPECT_NE(text.find("\nclock 5+3 300000 300000 0 0\n"), std::string::npos) << text;
    return text;
}

std::string with_line(std::string text, const std::string &key, const std::string &line) {
    const std::size_t at = text.find("\n" + key + " ") + 1;
    return text.replace(at, text.find('\n', at) - at, line);
}

// A damaged or out-of-range clock line drops the clock alone: the rules
// and the turns survive, and the note names the line and its fault.
TEST(History, AHostileClockLineDropsTheClockAndKeepsTheGame) {
    const std::string good = clocked_russian();
    const struct {
        const char *line;
        const char *fault;  // empty: the clock is read
    } cases[] = {
        {"clock 5+3 3600000000 -3600000000 2147483647 0", ""},
        {"clock 5+3 300000 300000 2147483648 0", "a count is out of range"},
        {"clock 5+3 3600000001 300000 0 0", "a count is out of range"},
        {"clock 5+3 -3600000001 300000 0 0", "a count is out of range"},
        {"clock 5+3 300000 300000 0 -1", "a count is out of range"},
        {"clock 5+3 300000 99999999999999999999999 0 0", "a count is out of range"},
        {"clock 5+3 300000 3e5 0 0", "a count is not a number"},
        {"clock 5+3 300000 300000 0", "it has not the five fields of a clock"},
        {"clock 5+3 300000 300000 0 0 0", "it has not the five fields of a clock"},
        {"clock", "it has not the five fields of a clock"},
        {"clock 601+0 300000 300000 0 0", "its time control is not one lorbo plays"},
        {"clock 40/30+601 300000 300000 0 0", "its time control is not one lorbo plays"},
        {"clock 5+3 \x1b[2J 300000 0 0", "a count is not a number"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        game_history read;
        std::string why;
        history_notes notes;
        ASSERT_TRUE(parse_history(with_line(good, "clock", c.line), read, why, notes)) << why;
        EXPECT_EQ(read.rules().name, "russian");
        EXPECT_EQ(read.played(), 4u);
        EXPECT_EQ(read.clock().has_value(), *c.fault == '\0');
        if (*c.fault == '\0') {
            EXPECT_TRUE(notes.dropped.empty());
            continue;
        }
        ASSERT_EQ(notes.dropped.size(), 1u);
        const std::string_view line = c.line;
        const std::string shown = lorbo::printable(line.substr(0, 40)) + (line.size() > 40 ? "..." : "");
        EXPECT_EQ(notes.dropped[0], "line 8 (" + shown + "): " + c.fault + ": the clock is dropped");
    }
}

// A count of turns played that cannot be right keeps the whole move list
// and the rules: the record then tells where the game stands.
TEST(History, ADamagedCountOfTurnsPlayedKeepsTheMoveList) {
    const std::string good = with_line(clocked_russian(), "played", "played 2");
    const struct {
        const char *line;
        const char *fault;
    } cases[] = {
        {"played 5", "it counts more turns than it holds"},
        {"played 99999999999", "damaged"},
        {"played -1", "damaged"},
        {"played x", "damaged"},
        {"played ", "damaged"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        game_history read;
        std::string why;
        history_notes notes;
        ASSERT_TRUE(parse_history(with_line(good, "played", c.line), read, why, notes)) << why;
        EXPECT_EQ(read.rules().name, "russian");
        EXPECT_EQ(read.turns().size(), 4u);
        EXPECT_EQ(read.played(), 4u);
        EXPECT_TRUE(read.clock().has_value());
        ASSERT_EQ(notes.dropped.size(), 1u);
        EXPECT_EQ(notes.dropped[0], "line 9 (" + std::string(c.line) + "): " + c.fault +
                                        ": the game goes on where the record stands");
    }
    game_history read;
    std::string why;
    ASSERT_TRUE(parse_history(good, read, why)) << why;
    EXPECT_EQ(read.played(), 2u);
}

// A header without its date or a player's name keeps the game, the
// missing field unknown.
TEST(History, AMissingDateOrNameKeepsTheGame) {
    const std::string good = clocked_russian();
    for (const auto &[key, unknown] : {std::pair{"date", "????.??.??"}, {"white", "?"}, {"black", "?"}}) {
        SCOPED_TRACE(key);
        std::string text = good;
        const std::size_t at = text.find(std::string("\n") + key + " ") + 1;
        text.erase(at, text.find('\n', at) + 1 - at);
        game_history read;
        std::string why;
        history_notes notes;
        ASSERT_TRUE(parse_history(text, read, why, notes)) << why;
        EXPECT_EQ(read.played(), 4u);
        EXPECT_EQ(read.rules().name, "russian");
        const std::string kept = *key == 'd' ? read.date() : *key == 'w' ? read.names().white : read.names().black;
        EXPECT_EQ(kept, unknown);
        EXPECT_EQ(notes.dropped, std::vector<std::string>{std::string("no ") + key + " line: it is taken as " + unknown});
    }
}

// No damaged header line turns the game into one of other rules: a line the
// game can go without is dropped, and where the file cannot be used its
// rules are still known for the new move list, or it names rules this game
// does not know.
TEST(History, ADamagedHeaderLineNeverChangesTheRules) {
    const std::string good = clocked_russian();
    for (const std::string inserted : {"seat x w bob\n", "ended resigned x\n", "record 8 q 0\nx\n"}) {
        const std::string line = inserted.substr(0, inserted.find('\n'));
        SCOPED_TRACE(line);
        std::string text = good;
        text.insert(text.find("clock "), inserted);
        game_history read;
        std::string why;
        history_notes notes;
        ASSERT_TRUE(parse_history(text, read, why, notes)) << why;
        EXPECT_EQ(read.rules().name, "russian");
        EXPECT_EQ(read.played(), 4u);
        EXPECT_TRUE(read.clock().has_value());
        ASSERT_EQ(notes.dropped.size(), 1u);
        EXPECT_TRUE(notes.dropped[0].starts_with("line 8 (" + line + "): damaged: ")) << notes.dropped[0];
    }
    game_history read;
    std::string why;
    history_notes notes;
    EXPECT_FALSE(parse_history(with_line(good, "start", "start 8 w x"), read, why, notes));
    ASSERT_NE(notes.rules, nullptr);
    EXPECT_EQ(notes.rules->name, "russian");
    EXPECT_FALSE(parse_history(with_line(good, "rules", "rules chess"), read, why, notes));
    EXPECT_TRUE(notes.unknown_rules);
    EXPECT_EQ(notes.rules, nullptr);
    EXPECT_EQ(why, "line 5 (rules chess): it names no rules this game knows");
    std::string twice = good;
    twice.insert(twice.find("start "), "rules russian\nrules english\n");
    EXPECT_FALSE(parse_history(twice, read, why, notes));
    EXPECT_TRUE(notes.unknown_rules);
    EXPECT_EQ(notes.rules, nullptr);
    EXPECT_EQ(why, "line 7 (rules english): a second rules line names other rules");
}

}  // namespace
