// The name of a case in a table of test cases, for the last argument of
// INSTANTIATE_TEST_SUITE_P: every case type has a `name` member.
#pragma once

#include <string>

namespace test_support {

inline constexpr auto case_name = [](const auto &info) { return std::string(info.param.name); };

}  // namespace test_support
