// What reaches the terminal, and in how many writes: a screen must leave in
// one write(2) so that the terminal never shows it half-drawn.
#include "screen_writer.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

using console::screen_writer;

// A packet socket keeps the boundary of every write(2) it is given.
class WritesSeen : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(socketpair(AF_UNIX, SOCK_SEQPACKET, 0, ends_), 0); }
    void TearDown() override {
        close(ends_[0]);
        close(ends_[1]);
    }

    std::vector<std::string> writes_so_far() {
        std::vector<std::string> seen;
        std::string packet(1 << 20, '\0');
        for (;;) {
            const ssize_t got = recv(ends_[1], packet.data(), packet.size(), MSG_DONTWAIT);
            if (got < 0) return seen;
            seen.emplace_back(packet.data(), static_cast<std::size_t>(got));
        }
    }

    int ends_[2];
};

void draw_board(screen_writer &screen) {
    screen.clear();
    screen.set_color(15);
    screen.text("color: white");
    screen.new_line();
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < 10; ++column) {
            screen.set_color(column == row ? 3 : 15);
            screen.text((row + column) % 2 ? "w" : ".");
        }
        screen.new_line();
    }
    screen.move_cursor(4, 5);
}

TEST_F(WritesSeen, AScreenLeavesInOneWriteOnlyWhenFlushed) {
    screen_writer screen(ends_[0]);
    draw_board(screen);
    EXPECT_TRUE(writes_so_far().empty());
    screen.flush();
    const std::vector<std::string> writes = writes_so_far();
    ASSERT_EQ(writes.size(), 1u);
    const std::string &frame = writes[0];
    EXPECT_EQ(frame.rfind("\x1b[?25l\x1b[H\x1b[2J", 0), 0u) << "hidden cursor, then the clear";
    EXPECT_NE(frame.find("color: white\r\n"), std::string::npos);
    EXPECT_TRUE(frame.ends_with("\x1b[5;4H\x1b[?25h")) << "cursor shown on its square at the end";

    screen.flush();
    EXPECT_TRUE(writes_so_far().empty()) << "nothing new, nothing sent";
}

TEST_F(WritesSeen, LeaveSendsTheRestAndTheMoveBelowTogether) {
    screen_writer screen(ends_[0]);
    draw_board(screen);
    screen.leave();
    const std::vector<std::string> writes = writes_so_far();
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_NE(writes[0].find("color: white"), std::string::npos);
    EXPECT_TRUE(writes[0].ends_with("\x1b[11;1H\r\n\x1b[?25h")) << "below line 11, the board's last";

    screen.leave();
    EXPECT_TRUE(writes_so_far().empty()) << "a second way out adds nothing";
}

TEST(ScreenWriterOnSlowTerminal, CompletesPartialWrites) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    ASSERT_EQ(fcntl(ends[1], F_SETFL, O_NONBLOCK), 0);
    std::string expected_text;
    for (int i = 0; expected_text.size() < 300000; ++i) expected_text += "line " + std::to_string(i) + "\r\n";

    std::string received;
    std::thread terminal([&] {
        char chunk[4096];
        for (;;) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            const ssize_t got = read(ends[0], chunk, sizeof chunk);
            if (got <= 0) return;
            received.append(chunk, static_cast<std::size_t>(got));
        }
    });
    screen_writer screen(ends[1]);
    screen.text(expected_text);
    screen.flush();
    close(ends[1]);
    terminal.join();
    close(ends[0]);
    EXPECT_EQ(received, "\x1b[?25l" + expected_text + "\x1b[?25h");
}

}  // namespace
