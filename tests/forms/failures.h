#pragma once
// The texts of the error boxes the program would have shown during a test.
#include <string>
#include <vector>

namespace testing_support {
std::vector<std::string>& Failures();
}
