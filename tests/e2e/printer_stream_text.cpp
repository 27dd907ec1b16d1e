// Prints a printer stream (a file the program printed to) with its control
// bytes named, in the form of the golden printer streams, so that an
// end-to-end scenario can compare what the real program printed.
#include <fstream>
#include <iostream>
#include <sstream>

#include "tests/support/golden.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: printer_stream_text FILE\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "cannot open " << argv[1] << "\n";
        return 1;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::cout << visiblePrinterBytes(bytes.str());
    return 0;
}
