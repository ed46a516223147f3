#pragma once

namespace pm {

// Gives the memory freed by then back to the system when it goes. The allocator keeps freed pages
// for the process otherwise, so that a run over many employees would leave it holding its peak.
// As a base class it goes after every member of the object.
class DevolveMemoriaAoFim {
public:
    DevolveMemoriaAoFim() = default;
    DevolveMemoriaAoFim(const DevolveMemoriaAoFim&) = default;
    DevolveMemoriaAoFim& operator=(const DevolveMemoriaAoFim&) = default;
    ~DevolveMemoriaAoFim();

    // Gives the memory freed by now back to the system (what the destructor does).
    static void Devolve() noexcept;
};

}  // namespace pm
