// zelto10-term: types into the ZELTO10 input method at a terminal, or from a key script.
#include "term/EntryHost.h"
#include "term/TermProgram.h"

int main(int argc, char** argv)
{
    ZeltoTerm::EntryHost host;
    return ZeltoTerm::runTermProgram(argc, argv, host);
}
