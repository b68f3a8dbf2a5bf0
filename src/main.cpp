#include "app/Main.h"

int main(int argc, char *argv[])
{
    return zuzaz::runMain(argc, argv);
}
