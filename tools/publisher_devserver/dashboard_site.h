#pragma once

#include <functional>
#include <string>

#include "publisher_devserver/devserver_settings.h"
#include "publisher_devserver/devserver_store.h"

namespace httplib {
class Server;
}  // namespace httplib

namespace OrventSDK::DevServer {

// The publisher dashboard in the browser: the page at /dashboard with its script, style and
// charting library beside it, and the figures it draws (DashboardReport) at /dashboard/data, which
// the page fetches again every few seconds. The page loads nothing from elsewhere.
class DashboardSite final {
  public:
    using LogSink = std::function<void(const std::string&)>;

    DashboardSite() = delete;

    // `files` and `store` must outlive `server`.
    static void AddRoutes(httplib::Server& server, const DashboardFiles& files, const DevServerStore& store,
                          LogSink log);
};

}  // namespace OrventSDK::DevServer
