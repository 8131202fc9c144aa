// The messages korvath-angle writes on standard error, each a line that starts with the
// program's name.
#pragma once

#include "run.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// "korvath-angle: MESSAGE".
void WriteError(std::string_view message, Host& host);

// "korvath-angle: cannot write output: <reason>"; returns kExitUsage.
int ReportWriteFailure(Host& host);

// "korvath-angle: cannot read FILE: <reason>", FILE being argument `inputFile`, or "standard
// input" for none.
void ReportUnreadable(const std::vector<std::u16string>& arguments, std::optional<std::size_t> inputFile,
                      std::string_view reason, Host& host);
