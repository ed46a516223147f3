#include "platform/core/DevolveMemoriaAoFim.h"

// Any C library header tells whether the library is glibc (it defines __GLIBC__).
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace pm {

DevolveMemoriaAoFim::~DevolveMemoriaAoFim() { Devolve(); }

void DevolveMemoriaAoFim::Devolve() noexcept {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace pm
