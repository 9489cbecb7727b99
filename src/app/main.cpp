/*
 * Hands the parsed command line to the application, whose Run gives the exit status; bad arguments
 * print the usage to stderr and exit with 2, help exits with 0.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/command_line.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const Varnex::ParsedCommandLine parsed = Varnex::ParseCommandLine(arguments);
    if (!parsed.error.empty()) {
        std::cerr << "varnex: " << parsed.error << "\n" << Varnex::CommandLineUsage();
        return 2;
    }
    if (parsed.options.showHelp) {
        std::cout << Varnex::CommandLineUsage();
        return 0;
    }
    return Varnex::Application(parsed.options).Run();
}
