/*
 * Hands the arguments after the program's name to Run, whose result is the exit status.
 */
#include <iostream>

#include "run.h"

int main(int argc, char** argv) {
    return datatool::Run({argv + 1, argv + argc}, std::cout, std::cerr);
}
