// Fixture of the tests that run a command-line tool as a program over the fixture tables.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "support/TestSupport.h"

namespace PhoneticTest {

/// The tool built beside this test program (<build>/tools/<name>/<name>), or "" when it is not built.
std::string builtTool(const std::string& name);

/// Runs a shell command and collects what it writes to standard output; returns its exit status,
/// or -1 when it cannot be started or does not exit normally.
int runCommand(const std::string& command, std::string& output);

/// Skips the test when the tool is not built; otherwise writes the fixture tables into dir.
class ToolRunFixture : public ::testing::Test {
protected:
    explicit ToolRunFixture(const std::string& name) : toolName(name), tool(builtTool(name)) {}
    void SetUp() override;

    const std::string toolName;
    /// The tool's path, or "" when it is not built.
    const std::string tool;
    ZeltoTest::TempDir dir;
};

}  // namespace PhoneticTest
