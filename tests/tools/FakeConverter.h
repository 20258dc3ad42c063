// A converter for the tests: replaces characters by a fixed table, or fails on request.
#pragma once

#include "common/TextConverter.h"

#include <map>
#include <string>

namespace DataBuildTest {

class FakeConverter : public DataBuild::TextConverter {
public:
    using Table = std::map<std::string, std::string>;
    /// Replaces every occurrence of each key of the table by its value.
    explicit FakeConverter(Table table = Table()) : m_table(std::move(table)) {}

    DataBuild::DataResult convert(const std::vector<std::string>& lines, std::vector<std::string>& out) override {
        ++calls;
        if (failWith) return DataBuild::DataResult::failure(DataBuild::DataStatus::ToolFailed, "fake: " + *failWith);
        out.clear();
        for (std::string line : lines) {
            for (const auto& kv : m_table) {
                for (std::size_t at = line.find(kv.first); at != std::string::npos; at = line.find(kv.first, at + kv.second.size()))
                    line.replace(at, kv.first.size(), kv.second);
            }
            out.push_back(line);
        }
        if (dropLast && !out.empty()) out.pop_back();
        return DataBuild::DataResult::success();
    }
    std::string describe() const override { return "fake"; }

    const std::string* failWith = nullptr;
    bool dropLast = false;
    int calls = 0;

private:
    Table m_table;
};

}  // namespace DataBuildTest
