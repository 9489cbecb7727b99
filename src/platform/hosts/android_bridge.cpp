/*
 * Forwards static Java calls to the installed shell, or throws Java's error for an unknown class
 * when there is none.
 */
#include "platform/hosts/android_bridge.h"

namespace Hosts {

JavaValue AndroidBridge::CallStatic(std::string_view className, std::string_view method,
                                    const JavaArguments& arguments) {
    if (!_shell) {
        throw JavaException("java.lang.ClassNotFoundException: " + std::string(className));
    }
    return _shell->CallStatic(className, method, arguments);
}

}  // namespace Hosts
