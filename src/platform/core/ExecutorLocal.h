#pragma once
#include <string>

namespace pm {

// The runners of this machine name themselves "máquina:processo" (the host name and the process
// id), so that another process of the same machine can tell when one of them is gone and take over
// or clean up what it left, without waiting for a lock or a time limit to pass.

// This machine's name; empty when the system does not tell it.
std::string Maquina();

// This process as a runner of this machine: "máquina:processo". Empty when the machine has no name
// (its runners then cannot be checked from another process, see ExecutorExtinto).
std::string ExecutorLocal();

// Whether `executor` is a runner of `maquina` ("máquina:processo") whose process no longer exists.
// A runner of another machine, or of a name of another form, cannot be checked from here: false.
bool ExecutorExtinto(const std::string& executor, const std::string& maquina);

}  // namespace pm
