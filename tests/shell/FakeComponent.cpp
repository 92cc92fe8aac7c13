// A component library for the self-registration tests: registering returns
// at once, unregistering takes longer than the tests' time limit.
#include <chrono>
#include <thread>

extern "C" {
__attribute__((visibility("default"))) long DllRegisterServer() { return 0; }
__attribute__((visibility("default"))) long DllUnregisterServer()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    return 0;
}
}
