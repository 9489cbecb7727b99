// The command line comes from whoever starts the game: any words (NUL-separated in the input)
// must parse into options or one error, never a crash or an exception.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text = FuzzInput::Text(data, size);
    std::vector<std::string> arguments;
    while (!text.empty()) {
        const auto end = text.find('\0');
        arguments.emplace_back(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    Varnex::ParseCommandLine(arguments);
    return 0;
}
