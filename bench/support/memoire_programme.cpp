// Linked into every benchmark: the process keeps its freed memory as the program does from
// the first line of its main(), so that the figures measure the program as it runs.
#include "platform/memoire.h"

namespace {
const bool g_regle = (Garder_Memoire_Liberee(), true);
}
