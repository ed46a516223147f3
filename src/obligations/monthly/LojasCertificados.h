#pragma once
#include <filesystem>

namespace pm {

// The certificate stores ("Certificados_<pid>_...") in `pastaTemp` of runs whose process is gone
// (a run killed cannot clean up after itself): their keys go at the next run of the workstation.
void RemoveLojasAbandonadas(const std::filesystem::path& pastaTemp);

}  // namespace pm
