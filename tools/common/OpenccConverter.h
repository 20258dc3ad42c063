// Conversion of text lines through the opencc command.
#pragma once

#include "common/TextConverter.h"

namespace DataBuild {

/// Runs the opencc command (no shell) over a temporary file with the given configuration.
class OpenccConverter : public TextConverter {
public:
    /// program is looked up on PATH; config is an OpenCC configuration file name, such as "t2tw.json".
    explicit OpenccConverter(std::string config = "t2tw.json", std::string program = "opencc");
    DataResult convert(const std::vector<std::string>& lines, std::vector<std::string>& out) override;
    std::string describe() const override;

private:
    std::string m_config;
    std::string m_program;
};

}  // namespace DataBuild
