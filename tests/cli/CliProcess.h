#pragma once
// Running the built spinnaroo-cli from the tests, each test in a folder of its own.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace spinnaroo::test {

struct TCliResult {
    int Status = -1;    // exit status; -1 when the program did not exit normally
    std::string Out;    // standard output
    std::string Err;    // standard error
};

// The arguments as one command line, for test names and messages.
std::string JoinArguments(const std::vector<std::string>& args);

// A fresh empty working folder per test, removed afterwards.
class CliTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs spinnaroo-cli with `args` in the working folder; with `input`, its
    // standard input is a pipe that delivers those bytes.
    TCliResult Run(const std::vector<std::string>& args,
                   const std::optional<std::vector<uint8_t>>& input = std::nullopt) const
    {
        return RunLimited(args, input, 0);
    }
    // The same with the program's address space limited to `bytes`, so that an
    // allocation beyond it fails.
    TCliResult RunWithin(int64_t bytes, const std::vector<std::string>& args) const
    {
        return RunLimited(args, std::nullopt, bytes);
    }
    // The same with standard input, output and error on one pseudo-terminal,
    // as at a user's terminal; Out gets all that the terminal showed.
    TCliResult RunOnTerminal(const std::vector<std::string>& args) const;
    std::filesystem::path Path(const std::string& name) const { return FFolder / name; }
    // Names of the files in the working folder, sorted.
    std::vector<std::string> FolderContents() const;

    std::filesystem::path FFolder;

private:
    TCliResult RunLimited(const std::vector<std::string>& args,
                          const std::optional<std::vector<uint8_t>>& input, int64_t bytes) const;
};

} // namespace spinnaroo::test
