// The smallest C++ program that does what every logikon-cli command starts
// with: reads the file named by its argument, then exits. The floor the
// command line's start is measured against.
#include <fstream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    std::ifstream in(argv[1], std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return in.bad() || bytes.empty() ? 1 : 0;
}
