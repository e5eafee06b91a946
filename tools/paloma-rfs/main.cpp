/*
 * Hands the arguments after the program name and the standard streams to RfsTool; its result
 * becomes the exit status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "tools/paloma-rfs/rfs_tool.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return paloma::RfsTool(std::cin, std::cout, std::cerr).Run(args);
}
