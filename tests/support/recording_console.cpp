#include "recording_console.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "console.h"

namespace recording_console {

std::vector<std::string> calls;
std::deque<int> keys;

void reset() {
    calls.clear();
    keys.clear();
}

int count(const std::string &call) {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

std::vector<std::string> screen_text() {
    std::vector<std::string> lines;
    std::size_t line = 0, column = 0;
    auto put = [&](char ch) {
        if (lines.size() <= line) lines.resize(line + 1);
        std::string &text = lines[line];
        if (text.size() <= column) text.resize(column + 1, ' ');
        text[column++] = ch;
    };
    for (const std::string &call : calls) {
        if (call == "clear") {
            lines.clear();
            line = column = 0;
        } else if (call == "newline") {
            ++line;
            column = 0;
        } else if (call.rfind("text ", 0) == 0) {
            for (char ch : call.substr(5)) put(ch);
        } else if (call.rfind("cursor ", 0) == 0) {
            int c = 0, l = 0;
            std::sscanf(call.c_str(), "cursor %d %d", &c, &l);
            column = static_cast<std::size_t>(c - 1);
            line = static_cast<std::size_t>(l - 1);
        }
    }
    return lines;
}

}  // namespace recording_console

namespace console {

using recording_console::calls;

void start() { calls.emplace_back("start"); }
void finish() { calls.emplace_back("finish"); }

void set_interrupt_status(int status) { calls.emplace_back("set_interrupt_status " + std::to_string(status)); }
void clear_screen() { calls.emplace_back("clear"); }
void set_color(int palette) { calls.push_back("color " + std::to_string(palette)); }
void print(const char *format, ...) {
    char buffer[4096];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    calls.push_back(std::string("text ") + buffer);
}
void new_line() { calls.emplace_back("newline"); }
void move_cursor(int column, int line) {
    calls.push_back("cursor " + std::to_string(column) + " " + std::to_string(line));
}
void flush() {}
void pause_ms(int milliseconds) { calls.push_back("pause " + std::to_string(milliseconds)); }
bool key_waiting() { return !recording_console::keys.empty(); }
int read_key() {
    calls.emplace_back("read_key");
    if (recording_console::keys.empty()) return key_end;
    int key = recording_console::keys.front();
    recording_console::keys.pop_front();
    return key;
}

}  // namespace console
