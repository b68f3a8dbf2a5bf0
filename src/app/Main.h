#pragma once

namespace zuzaz {

// The program's entry: "zuzaz" starts the system in the working folder (where
// the client-database list is); "zuzaz --criar-demo <pasta>" creates the demo
// installation under <pasta> when it is missing and returns.
int runMain(int argc, char *argv[]);

} // namespace zuzaz
