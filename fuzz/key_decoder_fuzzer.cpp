// Feeds arbitrary bytes, with escape-wait time-outs between some of them, to
// the console's key decoder.  Whatever arrives, the decoder yields only key
// codes the game can read (0 and one of the extended second codes, or one
// code 1-255), holds nothing once the input has ended, and is back in step
// for the next key press: an arrow key, Insert, Delete, a plain key or a
// lone Escape pressed afterwards decodes to exactly that key.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "console.h"
#include "key_decoder.h"

namespace {

[[noreturn]] void violated(const char *what, const std::vector<int> &keys = {}) {
    std::string codes;
    for (const int code : keys) codes += " " + std::to_string(code);
    std::fprintf(stderr, "key decoder: %s; codes:%s\n", what, codes.c_str());
    std::abort();
}

bool is_extended_second_code(int code) {
    return code == console::key_up || code == console::key_left || code == console::key_right ||
           code == console::key_down || code == console::key_insert || code == console::key_delete;
}

// Every key the decoder holds, checked as the game's key reader takes them.
std::vector<int> drain(console::key_decoder &decoder) {
    std::vector<int> keys;
    while (decoder.has_key()) {
        const int code = decoder.take_key();
        keys.push_back(code);
        if (code < 0 || code > 255) violated("code out of range", keys);
        if (code != console::key_extended) continue;
        if (!decoder.has_key()) violated("an extended prefix without its second code", keys);
        keys.push_back(decoder.take_key());
        if (!is_extended_second_code(keys.back())) violated("an extended prefix with an unknown second code", keys);
    }
    return keys;
}

// Presses one known key on a decoder that is back at rest and expects
// exactly its codes.
void expect_key(console::key_decoder &decoder, const std::string &bytes, const std::vector<int> &codes) {
    for (const char byte : bytes) decoder.feed(static_cast<unsigned char>(byte));
    decoder.time_out();
    const std::vector<int> got = drain(decoder);
    if (got != codes) violated(("the key press \"" + bytes + "\" after the fuzz input was misread").c_str(), got);
    if (decoder.pending()) violated("still inside a sequence after a whole key press");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *bytes, std::size_t size) {
    FuzzedDataProvider input(bytes, size);
    console::key_decoder decoder;
    std::size_t fed = 0, time_outs = 0, keys = 0;
    while (input.remaining_bytes() > 0) {
        // One control byte per step: its low bit asks for an escape-wait
        // time-out after the byte, and its other bits say when to take the
        // keys out, so that taking them early or late is exercised alike.
        const std::uint8_t control = input.ConsumeIntegral<std::uint8_t>();
        if (input.remaining_bytes() == 0) break;
        decoder.feed(input.ConsumeIntegral<std::uint8_t>());
        ++fed;
        if ((control & 1) != 0 && decoder.pending()) {
            decoder.time_out();
            ++time_outs;
        }
        if ((control & 6) == 0) keys += drain(decoder).size();
    }
    decoder.end_of_input();
    const std::vector<int> rest = drain(decoder);
    keys += rest.size();
    if (decoder.pending()) violated("still holding part of a sequence after the end of input", rest);
    // A byte or an escape-wait yields at most one key, two codes for an
    // extended one.
    if (keys > 2 * (fed + time_outs + 1)) violated("more codes than the bytes could make");

    expect_key(decoder, "\x1b[A", {console::key_extended, console::key_up});
    expect_key(decoder, "\x1bOD", {console::key_extended, console::key_left});
    expect_key(decoder, "\x1b[3~", {console::key_extended, console::key_delete});
    expect_key(decoder, "\x1b[2~", {console::key_extended, console::key_insert});
    expect_key(decoder, "\x1b", {console::key_escape});
    expect_key(decoder, "x", {'x'});
    expect_key(decoder, "\r", {console::key_enter});
    return 0;
}
