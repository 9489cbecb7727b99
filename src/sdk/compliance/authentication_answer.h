#pragma once

#include <string>
#include <string_view>

namespace OrventSDK {

// What the real-name service's answer says: verified only with code 200 and a data record;
// refused (with the server's reason, which may be empty) for any other JSON object; unreadable
// for anything else.
struct AuthenticationAnswer final {
    enum class Kind { Unreadable, Verified, Refused };

    Kind kind = Kind::Unreadable;
    std::string message;

    static AuthenticationAnswer Parse(std::string_view body);
};

}  // namespace OrventSDK
