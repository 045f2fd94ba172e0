// Host tool that writes the program's bitmaps and icon into a folder (res/ when they are remade by hand).
#include "res/tools/Images.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: MakeImages <output folder>\n");
        return 2;
    }
    if (!res::WriteImageFiles(argv[1])) {
        std::fprintf(stderr, "MakeImages: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
