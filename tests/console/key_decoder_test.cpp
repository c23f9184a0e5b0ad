// The decoder alone: bytes and escape-wait time-outs in, key codes out.
#include "case_name.h"
#include "key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console.h"

namespace {

using namespace std::string_literals;
using console::key_decoder;

// The escape wait passes after every burst of bytes.
std::vector<int> decode(const std::vector<std::string> &bursts) {
    key_decoder decoder;
    std::vector<int> codes;
    for (const std::string &burst : bursts) {
        for (const char byte : burst) decoder.feed(static_cast<unsigned char>(byte));
        decoder.time_out();
        while (decoder.has_key()) codes.push_back(decoder.take_key());
    }
    return codes;
}

struct decoding {
    const char *name;
    std::vector<std::string> bursts;
    std::vector<int> codes;
};

void PrintTo(const decoding &d, std::ostream *out) { *out << d.name; }

class KeyDecoding : public testing::TestWithParam<decoding> {};

TEST_P(KeyDecoding, GivesTheCodesAReaderExpects) {
    EXPECT_EQ(decode(GetParam().bursts), GetParam().codes);
}

const decoding known_keys[] = {
    {"up", {"\x1b[A"}, {0, 72}},
    {"down", {"\x1b[B"}, {0, 80}},
    {"right", {"\x1b[C"}, {0, 77}},
    {"left", {"\x1b[D"}, {0, 75}},
    {"up_application_mode", {"\x1bOA"}, {0, 72}},
    {"down_application_mode", {"\x1bOB"}, {0, 80}},
    {"right_application_mode", {"\x1bOC"}, {0, 77}},
    {"left_application_mode", {"\x1bOD"}, {0, 75}},
    {"insert", {"\x1b[2~"}, {0, 82}},
    {"delete", {"\x1b[3~"}, {0, 83}},
    {"enter_as_cr", {"\r"}, {13}},
    {"enter_as_lf", {"\n"}, {13}},
    {"space", {" "}, {32}},
    {"letters_and_digits", {"aZ5"}, {97, 90, 53}},
    {"control_keys", {"\x01\x13\x16\x1a\x7f"}, {1, 19, 22, 26, 127}},
    {"high_bytes", {"\x80\xe9\xff"}, {128, 233, 255}},
    {"nul_is_dropped_and_keeps_the_next_key", {"\0x\0"s}, {120}},
    {"keys_in_a_row", {"\x1b[A\x1bOB\x1b[3~ \r"}, {0, 72, 0, 80, 0, 83, 32, 13}},
};
INSTANTIATE_TEST_SUITE_P(KnownKeys, KeyDecoding, testing::ValuesIn(known_keys),
                         test_support::case_name);

const decoding escapes[] = {
    {"lone_escape", {"\x1b"}, {27}},
    {"escape_then_key_after_the_wait", {"\x1b", "x"}, {27, 120}},
    {"escape_then_arrow_after_the_wait", {"\x1b", "\x1b[A"}, {27, 0, 72}},
    {"escape_twice", {"\x1b\x1b"}, {27, 27}},
    {"escape_right_before_an_arrow", {"\x1b\x1b[A"}, {27, 0, 72}},
    {"alt_letter", {"\x1bx"}, {}},
};
INSTANTIATE_TEST_SUITE_P(Escape, KeyDecoding, testing::ValuesIn(escapes),
                         test_support::case_name);

const decoding unknown_sequences[] = {
    {"ctrl_up", {"\x1b[1;5A"}, {}},
    {"shift_insert", {"\x1b[2;2~"}, {}},
    {"f5", {"\x1b[15~"}, {}},
    {"f12_not_insert", {"\x1b[24~"}, {}},
    {"home_with_parameter_23", {"\x1b[23~"}, {}},
    {"f1_application", {"\x1bOP"}, {}},
    {"ctrl_f1_with_parameter", {"\x1bO5P"}, {}},
    {"linux_console_f1", {"\x1b[[A"}, {}},
    {"mouse_x10", {"\x1b[M !!"}, {}},
    {"mouse_x10_with_letter_bytes", {"\x1b[MAAA"}, {}},
    {"mouse_sgr_press_and_release", {"\x1b[<0;10;5M\x1b[<0;10;5m"}, {}},
    {"terminal_reply", {"\x1b[?1;2c"}, {}},
    {"bracketed_paste_marks", {"\x1b[200~\x1b[201~"}, {}},
    {"intermediate_byte", {"\x1b[ q"}, {}},
    {"many_parameters", {"\x1b[1111111111111111111A"}, {}},
    {"keys_around_unknown", {"a\x1b[1;5Ab\x1b[15~c"}, {97, 98, 99}},
    {"escape_restarts_a_sequence", {"\x1b[1\x1b[A"}, {0, 72}},
};
INSTANTIATE_TEST_SUITE_P(Unknown, KeyDecoding, testing::ValuesIn(unknown_sequences),
                         test_support::case_name);

// A sequence the wait cuts short is dropped; what comes later is new keys.
const decoding cut_short[] = {
    {"csi_intro", {"\x1b[", "x"}, {120}},
    {"csi_parameters", {"\x1b[1;", "5"}, {53}},
    {"ss3_intro", {"\x1bO", "x"}, {120}},
    {"mouse_report", {"\x1b[M ", "x"}, {120}},
};
INSTANTIATE_TEST_SUITE_P(CutShort, KeyDecoding, testing::ValuesIn(cut_short),
                         test_support::case_name);

TEST(KeyDecoder, HoldsAnEscapeUntilTheWaitDecides) {
    key_decoder decoder;
    decoder.feed(0x1b);
    EXPECT_TRUE(decoder.pending());
    EXPECT_FALSE(decoder.has_key());
    decoder.feed('[');
    EXPECT_TRUE(decoder.pending());
    EXPECT_FALSE(decoder.has_key());
    decoder.feed('A');
    EXPECT_FALSE(decoder.pending());
    ASSERT_TRUE(decoder.has_key());
    EXPECT_EQ(decoder.take_key(), console::key_extended);
    EXPECT_EQ(decoder.take_key(), console::key_up);
    EXPECT_FALSE(decoder.has_key());
}

TEST(KeyDecoder, EndOfInputDecidesLikeTheWait) {
    key_decoder lone;
    lone.feed(0x1b);
    lone.end_of_input();
    ASSERT_TRUE(lone.has_key());
    EXPECT_EQ(lone.take_key(), console::key_escape);

    key_decoder partial;
    for (const char byte : "\x1b[2"s) partial.feed(static_cast<unsigned char>(byte));
    partial.end_of_input();
    EXPECT_FALSE(partial.has_key());
    EXPECT_FALSE(partial.pending());
}

}  // namespace
