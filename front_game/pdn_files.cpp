#include "pdn_files.h"

#include <stdlib.h>

#include <climits>

#include "game_files.h"
#include "record_file.h"

namespace lorbo::game {

std::string free_pdn_name(const std::string &date) {
    // No more of a date a history gives than a PDN's "YYYY.MM.DD".
    constexpr std::size_t pdn_date_length = 10;
    std::string day;
    for (const char c : date.substr(0, pdn_date_length)) day += c >= '0' && c <= '9' ? c : '-';
    for (unsigned long number = 1;; ++number) {
        std::string name = "lorbo-" + day + "-" + std::to_string(number) + ".pdn";
        if (!file_exists(name)) return name;
    }
}

bool is_game_file(const std::string &path) {
    const std::string base = path.substr(path.rfind('/') + 1);
    return base == record_name || base == history_name || base.starts_with(temporary_prefix);
}

std::string full_path(const std::string &name) {
    const std::size_t slash = name.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : name.substr(0, slash);
    char resolved[PATH_MAX];
    if (name.empty() || ::realpath(dir.c_str(), resolved) == nullptr) return name;
    const std::string whole(resolved);
    return (whole == "/" ? "" : whole) + "/" + name.substr(slash + 1);
}

}  // namespace lorbo::game
