// In-process window tests: one exe, the real UI layer under Wine. Error boxes would
// stop the run, so the failures they would show are collected for the tests instead.
#include <gtest/gtest.h>

#include "forms/failures.h"
#include "platform/application.h"
#include "resources/resource_ids.h"

namespace testing_support {
std::vector<std::string>& Failures() {
    static std::vector<std::string> failures;
    return failures;
}
}  // namespace testing_support

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    ui::Application& app = ui::Application::Instance();
    app.Initialize(IDI_PALAVERIX);
    app.SetTitle("> Palaverix!");
    app.SetFailureSink([](const std::string& text) { testing_support::Failures().push_back(text); });
    return RUN_ALL_TESTS();
}
