// zelto10: the program entry of the input method.
#include "host/ZeltoEntry.h"

int main(int argc, char** argv) { return ZeltoEntry::main(argc, argv); }
