// tallyport: hands one qbXML request to the accounting SDK's request processor and
// writes the answer into a file, or prints the processor's versions (-v).
#include "tallyport/proxyprogram.h"

#include <chrono>
#include <iostream>

int main(int argc, char *argv[])
{
    std::vector<std::string> args(argv, argv + argc);
    tallyport::ProxyIo io{std::cout, std::cerr, &tallyport::createRequestProcessor, [] {
                              using namespace std::chrono;
                              return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
                          }};
    return tallyport::runProgram(args, io);
}
