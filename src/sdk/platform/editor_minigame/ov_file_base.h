#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace OrventSDK {

// File access as every platform adapter hands it out: whole-file reads and writes, and folder
// housekeeping. Failures answer neutrally (empty content, false) so callers need no exception
// handling; the asynchronous reads go through the HTTP client's "file://" support.
class OVFileBase {
  public:
    using TextCallback = std::function<void(const std::string&)>;
    using BytesCallback = std::function<void(const std::vector<std::uint8_t>&)>;

    virtual ~OVFileBase() = default;

    virtual bool Save(const std::string& path, const std::string& content);
    virtual bool Save(const std::string& path, const std::vector<std::uint8_t>& content);
    virtual std::string Read(const std::string& path);
    virtual void ReadAsync(const std::string& path, TextCallback suc, TextCallback fail);
    virtual void ReadAsync(const std::string& path, BytesCallback suc, TextCallback fail);
    virtual std::vector<std::uint8_t> ReadAllBytes(const std::string& path);
    virtual bool ExistsFile(const std::string& path);
    virtual bool DeleteFile(const std::string& path);
    virtual std::string GetRootDirectory();
    virtual bool ExistsDirectory(const std::string& path);
    virtual bool DeleteDirectory(const std::string& path);
    virtual bool CreateDirectory(const std::string& path);
};

}  // namespace OrventSDK
