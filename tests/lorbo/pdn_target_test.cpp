#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fixtures.h"
#include "pdn.h"
#include "pdn_files.h"
#include "pdn_target.h"

namespace {

using namespace lorbo::game;

// Each test works in a fresh directory of its own, the game directory.
class PdnTarget : public ::testing::Test {
protected:
    void SetUp() override {
        char name[] = "/tmp/lorbo-pdn-target-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        dir = name;
        char here[PATH_MAX];
        ASSERT_NE(::getcwd(here, sizeof here), nullptr);
        before = here;
        ASSERT_EQ(::chdir(dir.c_str()), 0);
        game = game_history({pictures::start_8x8(), 0}, "2026.12.22");
        game.name_players({"ann", "bob"});
        for (const char *turn : {"c3-d4", "f6-e5", "d4:f6"}) ASSERT_TRUE(pictures::play(game, turn));
    }
    void TearDown() override {
        ASSERT_EQ(::chdir(before.c_str()), 0);
        std::filesystem::remove_all(dir);
    }
    static void write(const std::string &name, const std::string &text) { std::ofstream(name) << text; }

    std::string dir, before;
    game_history game;
};

TEST_F(PdnTarget, OnlyThisGameAsLorboWroteItIsThisGame) {
    game_history shorter = game;
    shorter.go_to(1);
    game_history renamed = game;
    renamed.name_players({"carol", "bob"});
    game_history changed_hands = game;
    changed_hands.seat(2, 'w', "lorbo level 5");
    game_history other_moves({pictures::start_8x8(), 0}, "2026.12.22");
    other_moves.name_players({"ann", "bob"});
    ASSERT_TRUE(pictures::play(other_moves, "a3-b4"));
    const struct {
        const char *what;
        std::string text;
        pdn_spot spot;
    } cases[] = {
        {"the game as written now", pdn_text(game), pdn_spot::this_game},
        {"written before its last turns", pdn_text(shorter), pdn_spot::this_game},
        {"written before a change of players", pdn_text(changed_hands), pdn_spot::this_game},
        {"another player's name", pdn_text(renamed), pdn_spot::another_game},
        {"another first move", pdn_text(other_moves), pdn_spot::another_game},
        {"two games", pdn_text(game) + "\n" + pdn_text(game), pdn_spot::another_game},
        {"empty", "", pdn_spot::another_game},
        {"no PDN", "export PATH=/usr/bin\n", pdn_spot::not_pdn},
    };
    for (const auto &c : cases) {
        write("file.pdn", c.text);
        EXPECT_EQ(examine_pdn_target("file.pdn", game).spot, c.spot) << c.what;
    }
    write("file.pdn", "");
    EXPECT_EQ(examine_pdn_target("file.pdn", game).what, "empty");
    // A game taken back is still the one its longer file holds.
    write("file.pdn", pdn_text(game));
    EXPECT_EQ(examine_pdn_target("file.pdn", shorter).spot, pdn_spot::this_game);
}

TEST_F(PdnTarget, NothingButARegularFileIsReadOrTaken) {
    write("victim", pdn_text(game));
    ASSERT_EQ(::symlink("victim", "link.pdn"), 0);
    ASSERT_EQ(::mkfifo("fifo", 0600), 0);
    ASSERT_EQ(::mkdir("sub", 0700), 0);
    for (const auto &[name, what] : {std::pair{"link.pdn", "a link"}, {"fifo", "a FIFO"}, {"sub", "a directory"},
                                     {"/dev/null", "a device"}}) {
        const pdn_target target = examine_pdn_target(name, game);
        EXPECT_EQ(target.spot, pdn_spot::not_regular) << name;
        EXPECT_EQ(target.what, what) << name;
        EXPECT_EQ(unusable_pdn_file(name), what) << name;
    }
    EXPECT_EQ(examine_pdn_target("none.pdn", game).spot, pdn_spot::absent);
    for (const char *name : {"victim", "none.pdn", "sub/x.pdn"}) EXPECT_EQ(unusable_pdn_file(name), "") << name;
    for (const char *name : {"lorbo.sav", "sub/lorbo.history"}) EXPECT_NE(unusable_pdn_file(name), "") << name;
}

TEST_F(PdnTarget, TheGameDirectoryIsWhereTheFileLiesNotHowItIsNamed) {
    ASSERT_EQ(::mkdir("sub", 0700), 0);
    const std::string base = dir.substr(dir.rfind('/') + 1);
    for (const std::string &name :
         std::vector<std::string>{"x.pdn", "./x.pdn", "sub/../x.pdn", "../" + base + "/x.pdn", dir + "/x.pdn"})
        EXPECT_TRUE(in_game_directory(name)) << name;
    for (const char *name : {"sub/x.pdn", "../x.pdn", "/tmp/x.pdn", "..", ".", "sub/", "none/x.pdn"})
        EXPECT_FALSE(in_game_directory(name)) << name;
}

// The fresh name is made of the game's date as a PDN writes one, however
// long or odd the date a history gives, so that s can always write it.
TEST_F(PdnTarget, AFreshNameTakesTheDateAsAPdnWritesIt) {
    for (const auto &[date, name] :
         {std::pair<std::string, std::string>{"2026.12.22", "lorbo-2026-12-22-1.pdn"},
          {std::string(300, '9'), "lorbo-9999999999-1.pdn"},
          {"../../\x1b]x", "lorbo-----------1.pdn"},
          {"", "lorbo--1.pdn"}}) {
        EXPECT_EQ(free_pdn_name(date), name) << date;
        write(name, "");
        EXPECT_EQ(free_pdn_name(date), name.substr(0, name.size() - 5) + "2.pdn") << date;
    }
}

}  // namespace
