// The reader on a pipe: timing of the escape wait, what key_waiting sees and
// leaves, and the end of input.
#include "key_reader.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "console.h"

namespace {

using namespace std::chrono_literals;
using clock_type = std::chrono::steady_clock;
using console::key_reader;

struct burst {
    std::chrono::milliseconds gap_before;
    std::string bytes;
};

class KeyReader : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(pipe(ends_), 0); }
    void TearDown() override {
        if (writer_.joinable()) writer_.join();
        close_write_end();
        close(ends_[0]);
    }

    void send(const std::string &bytes) {
        ASSERT_EQ(write(ends_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    // Writes the bursts from another thread, each after its gap, then ends the input.
    void send_later(std::vector<burst> bursts) {
        writer_ = std::thread([this, bursts = std::move(bursts)] {
            for (const burst &b : bursts) {
                std::this_thread::sleep_for(b.gap_before);
                if (write(ends_[1], b.bytes.data(), b.bytes.size()) < 0) return;
            }
            close_write_end();
        });
    }
    void close_write_end() {
        if (ends_[1] >= 0) close(ends_[1]);
        ends_[1] = -1;
    }
    std::vector<int> read_all(key_reader &reader) {
        std::vector<int> codes;
        for (int code = reader.read_key(); code != console::key_end; code = reader.read_key()) codes.push_back(code);
        return codes;
    }

    int ends_[2] = {-1, -1};
    std::thread writer_;
};

TEST_F(KeyReader, JoinsASequenceSplitAcrossReadsWithinTheWait) {
    key_reader reader(ends_[0]);
    send_later({{0ms, "\x1b"}, {3ms, "["}, {3ms, "A"}, {0ms, "\x1b[2"}, {3ms, "~"}});
    EXPECT_EQ(read_all(reader), (std::vector<int>{0, 72, 0, 82}));
}

TEST_F(KeyReader, TellsALoneEscapeByTheWait) {
    key_reader reader(ends_[0]);
    send_later({{0ms, "\x1b"}, {150ms, "x"}, {0ms, "\x1b"}, {150ms, "\x1b[B"}});
    EXPECT_EQ(read_all(reader), (std::vector<int>{27, 120, 27, 0, 80}));
}

TEST_F(KeyReader, DecidesTheEscapeAfterTheWaitNotBefore) {
    key_reader reader(ends_[0]);
    send("\x1b");
    const auto began = clock_type::now();
    EXPECT_EQ(reader.read_key(), console::key_escape);
    const auto waited = clock_type::now() - began;
    EXPECT_GE(waited, std::chrono::milliseconds(console::escape_wait_ms) - 1ms);
    EXPECT_LT(waited, std::chrono::milliseconds(console::escape_wait_ms) + 40ms);
}

TEST_F(KeyReader, KeyWaitingSeesHeldKeysAndTakesNone) {
    key_reader reader(ends_[0]);
    send("\x1b[Ax");
    close_write_end();
    EXPECT_TRUE(reader.key_waiting());
    EXPECT_TRUE(reader.key_waiting());
    EXPECT_EQ(reader.read_key(), 0);
    EXPECT_TRUE(reader.key_waiting());  // the second code, already decoded
    EXPECT_EQ(reader.read_key(), 72);
    EXPECT_TRUE(reader.key_waiting());
    EXPECT_EQ(reader.read_key(), 'x');
    EXPECT_FALSE(reader.key_waiting());
    EXPECT_EQ(reader.read_key(), console::key_end);
    EXPECT_EQ(reader.read_key(), console::key_end);
    EXPECT_FALSE(reader.key_waiting());
}

TEST_F(KeyReader, KeyWaitingBlocksNoLongerThanTheEscapeWait) {
    key_reader reader(ends_[0]);
    auto timed = [&] {
        const auto began = clock_type::now();
        const bool waiting = reader.key_waiting();
        return std::pair{waiting, clock_type::now() - began};
    };
    // Loose enough for a busy machine, far below a blocking read's wait.
    const auto limit = std::chrono::milliseconds(console::escape_wait_ms) + 40ms;

    const auto [nothing, nothing_took] = timed();
    EXPECT_FALSE(nothing);
    EXPECT_LT(nothing_took, 20ms);

    send("\x1b[1;");  // a sequence that never completes
    const auto [partial, partial_took] = timed();
    EXPECT_FALSE(partial);
    EXPECT_LT(partial_took, limit);

    send("\x1b");  // a lone Escape: decided within the call
    const auto [escape, escape_took] = timed();
    EXPECT_TRUE(escape);
    EXPECT_LT(escape_took, limit);
    EXPECT_EQ(reader.read_key(), console::key_escape);
}

TEST_F(KeyReader, ReadsNoByteBeyondTheKeyTaken) {
    key_reader reader(ends_[0]);
    send("a\x1b[Cb");
    EXPECT_EQ(reader.read_key(), 'a');
    EXPECT_EQ(reader.read_key(), 0);
    EXPECT_EQ(reader.read_key(), 77);
    char rest = 0;
    ASSERT_EQ(read(ends_[0], &rest, 1), 1);
    EXPECT_EQ(rest, 'b');  // still there for whoever reads this input next
}

TEST_F(KeyReader, EndOfInputDecidesWhatIsHeld) {
    key_reader reader(ends_[0]);
    send("a\x1b[2;5~\x1b");
    close_write_end();
    EXPECT_EQ(read_all(reader), (std::vector<int>{'a', 27}));
}

TEST(KeyReaderInput, EndsOnEmptyOrMissingInput) {
    const int empty = open("/dev/null", O_RDONLY);
    ASSERT_GE(empty, 0);
    key_reader from_null(empty);
    EXPECT_FALSE(from_null.key_waiting());
    EXPECT_EQ(from_null.read_key(), console::key_end);
    close(empty);

    key_reader from_closed(empty);  // a descriptor no longer open
    EXPECT_FALSE(from_closed.key_waiting());
    EXPECT_EQ(from_closed.read_key(), console::key_end);
}

}  // namespace
