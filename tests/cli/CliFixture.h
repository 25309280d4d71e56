// SPDX-License-Identifier: MIT
// A simulated unit in a root of its own and tlx27nctl run against it as a child process.
#pragma once

#include "CliProcess.h"
#include "JsonCheck.h"
#include "TempDir.h"
#include "sim/SimUnit.h"

#include <gtest/gtest.h>
#include <memory>
#include <sstream>

namespace clitest {

class CliTest : public ::testing::Test {
protected:
    void StartUnit(tlx27n::sim::SimOptions options = {}) {
        unit_.reset();
        unit_ = std::make_unique<tlx27n::sim::SimUnit>(dir_.Path() / "root", std::move(options));
    }
    tlx27n::sim::SimUnit& Unit() { return *unit_; }
    std::filesystem::path Root() const { return dir_.Path() / "root"; }
    std::filesystem::path Scratch() const { return dir_.Path(); }

    std::vector<std::string> Argv(const std::vector<std::string>& args) const {
        std::vector<std::string> argv{TLX27NCTL_PATH};
        argv.insert(argv.end(), args.begin(), args.end());
        return argv;
    }
    std::vector<std::string> Env() const { return {"TLX27N_HID_ROOT=" + Root().string()}; }

    CliResult Run(const std::vector<std::string>& args, const std::string& input = "") {
        return RunCli(Argv(args), Env(), input);
    }
    CliResult Run(const std::vector<std::string>& args, const CliIo& io) {
        return RunCli(Argv(args), Env(), io);
    }
    // Typed on a terminal: what a person answers.
    CliResult RunOnTerminal(const std::vector<std::string>& args, const std::string& typed) {
        return Run(args, CliIo{typed, true, ""});
    }
    std::unique_ptr<CliProcess> Start(const std::vector<std::string>& args) {
        return std::make_unique<CliProcess>(Argv(args), Env());
    }

    // The JSON lines of an output, each parsed (a line that is no JSON fails the test).
    static std::vector<JsonValue> JsonLines(const std::string& out) {
        std::vector<JsonValue> values;
        for (const auto& line : Lines(out)) {
            auto v = ParseJson(line);
            EXPECT_TRUE(v && v->IsObject()) << line;
            if (v && v->IsObject()) {
                values.push_back(*v);
            }
        }
        return values;
    }

    // Requests the unit received since the last ClearLogs.
    std::size_t Received() const { return unit_->Take().received.size(); }

    static std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }
    static bool Has(const std::string& text, const std::string& part) {
        return text.find(part) != std::string::npos;
    }

    void TearDown() override { unit_.reset(); }

private:
    TempDir dir_;
    std::unique_ptr<tlx27n::sim::SimUnit> unit_;
};

} // namespace clitest
