// zelto10: the program entry of the input method; "--ibus" serves it through IBus.
#include <string>

#include "host/ZeltoEntry.h"
#include "zelto10/IBusMain.h"

int main(int argc, char** argv)
{
    if (argc > 1 && std::string(argv[1]) == "--ibus") return ZeltoIBus::run(argc - 2, argv + 2);
    return ZeltoEntry::main(argc, argv);
}
