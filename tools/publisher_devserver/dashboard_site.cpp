/*
 * Registers the five GET routes behind the browser dashboard. The page, script and style come from
 * memory as the settings loaded them, the charting library is read from disk on each request, and
 * the data route builds a new report each time. Serve writes the responses, so they carry the same
 * headers.
 */
#include "publisher_devserver/dashboard_site.h"

#include <httplib.h>

#include <fstream>
#include <sstream>

#include "publisher_devserver/dashboard_report.h"

namespace OrventSDK::DevServer {
namespace {

// The page runs only its own script and talks only to this server, so a player name or event text
// that holds markup can do nothing.
constexpr const char* kContentPolicy =
    "default-src 'none'; script-src 'self'; style-src 'self'; connect-src 'self'; img-src 'self'";

// With no-store a reload shows current content, and nosniff holds the browser to the type given
// here.
void Serve(httplib::Response& res, const std::string& content, const char* type) {
    res.set_header("Content-Security-Policy", kContentPolicy);
    res.set_header("X-Content-Type-Options", "nosniff");
    res.set_header("Cache-Control", "no-store");
    res.set_content(content, type);
}

}  // namespace

void DashboardSite::AddRoutes(httplib::Server& server, const DashboardFiles& files,
                              const DevServerStore& store, LogSink log) {
    server.Get("/dashboard", [&files](const httplib::Request&, httplib::Response& res) {
        Serve(res, files.page, "text/html; charset=utf-8");
    });
    server.Get("/dashboard/dashboard.js", [&files](const httplib::Request&, httplib::Response& res) {
        Serve(res, files.script, "text/javascript; charset=utf-8");
    });
    server.Get("/dashboard/dashboard.css", [&files](const httplib::Request&, httplib::Response& res) {
        Serve(res, files.style, "text/css; charset=utf-8");
    });
    // The log sink is captured by copy because the parameter is gone once AddRoutes returns, while
    // the handler runs later; it may be empty, hence the test before the call.
    server.Get("/dashboard/chart.js", [&files, log](const httplib::Request&, httplib::Response& res) {
        std::ifstream in(files.chartLibrary, std::ios::binary);
        if (!in) {
            if (log) {
                log("dashboard: no charting library at " + files.chartLibrary.string() +
                    " (Debian's libjs-chart.js installs it)");
            }
            res.status = 404;
            Serve(res, "", "text/javascript");
            return;
        }
        std::ostringstream library;
        library << in.rdbuf();
        Serve(res, library.str(), "text/javascript; charset=utf-8");
    });
    server.Get("/dashboard/data", [&store](const httplib::Request&, httplib::Response& res) {
        // Stored texts may hold bytes that are not valid UTF-8, on which dump() throws by default;
        // the replace handler writes U+FFFD instead.
        Serve(res,
              DashboardReport::Build(store).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
              "application/json");
    });
}

}  // namespace OrventSDK::DevServer
