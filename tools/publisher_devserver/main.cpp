// publisher-devserver: the publisher's services on loopback for local play and tests.
//   publisher-devserver [--port N] [--db FILE] [--config FILE] [--fault PATH:KIND]...
// KIND is delay=MS, status=CODE, garbage, drop, truncate or body=TEXT.

#include <atomic>
#include <chrono>
#include <csignal>
#include <iostream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "publisher_devserver/publisher_dev_server.h"

namespace {

// Written by the signal handler and polled by main; it never goes back to false.
std::atomic<bool> g_stop{false};

// Does no more than set the flag, since little else is allowed in a signal handler; the real
// shutdown happens in main.
void RequestStop(int) {
    g_stop = true;
}

// Returns 2 for main to pass on as the exit code, apart from the 1 used when settings, port or
// server fail.
int Usage(const std::string& problem) {
    std::cerr << "publisher-devserver: " << problem << "\n"
              << "usage: publisher-devserver [--port N] [--db FILE] [--config FILE] [--fault PATH:KIND]...\n"
              << "  KIND: delay=MS, status=CODE, garbage, drop, truncate, body=TEXT\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace OrventSDK::DevServer;
    int port = 18480;
    std::string database = ":memory:";
    std::filesystem::path config = DevServerSettings::DefaultPath();
    std::vector<std::string> faults;
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        // An option that needs a value but stands last matches none of the branches and ends in
        // the usage message.
        const bool hasValue = i + 1 < args.size();
        if (args[i] == "--port" && hasValue) {
            try {
                // ++i consumes the value so the loop does not read it as an option. stoi throws
                // both for text that is no number and for one outside int.
                port = std::stoi(std::string(args[++i]));
            } catch (const std::exception&) {
                return Usage("--port needs a number");
            }
        } else if (args[i] == "--db" && hasValue) {
            database = std::string(args[++i]);
        } else if (args[i] == "--config" && hasValue) {
            config = std::string(args[++i]);
        } else if (args[i] == "--fault" && hasValue) {
            // Kept as text for now, because the server that will hold the faults is built only
            // after the settings have loaded.
            faults.emplace_back(args[++i]);
        } else {
            return Usage("unknown or incomplete option " + std::string(args[i]));
        }
    }
    std::string error;
    auto settings = DevServerSettings::Load(config, error);
    if (!settings) {
        std::cerr << "publisher-devserver: " << error << "\n";
        return 1;
    }
    try {
        PublisherDevServer server({.settings = std::move(*settings),
                                   .databasePath = database,
                                   .log = [](const std::string& line) { std::cout << line << std::endl; }});
        // Faults go in before Start, so the very first request already meets them.
        for (const auto& fault : faults) {
            if (!server.Faults().Add(fault)) {
                return Usage("cannot read --fault " + fault);
            }
        }
        if (server.Start(port) < 0) {
            std::cerr << "publisher-devserver: port " << port
                      << " is in use (another dev server, or another program, listens there); stop it or "
                         "choose another --port\n";
            return 1;
        }
        // Printed once Start has succeeded, and flushed by endl, so a script reading the output
        // can take it as the sign to connect.
        std::cout << "publisher-devserver: serving " << server.BaseUrl() << std::endl;
        std::signal(SIGINT, RequestStop);
        std::signal(SIGTERM, RequestStop);
        // The server works on its own thread; this one only waits, and notices a signal within
        // about 100 milliseconds.
        while (!g_stop) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        server.Stop();
    } catch (const std::exception& e) {
        std::cerr << "publisher-devserver: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
