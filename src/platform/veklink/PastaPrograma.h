#pragma once
#include <filesystem>

namespace pm {

class THostContext;

// The folder of the host program, where the module keeps its working files ("temp", the FGTS
// checking copies): the setting "programa.pasta", else the folder of the running executable.
std::filesystem::path PastaPrograma(const THostContext& host);

}  // namespace pm
