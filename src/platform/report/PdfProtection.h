#pragma once
#include <filesystem>
#include <string>

namespace pm::report {

// Encrypts a written PDF (AES-256) so that it opens only with `senha`; printing and copying stay
// allowed to who opens it. The file is replaced whole: what fails leaves the file as it was and
// throws Error naming it. The password is never part of any message.
void ProtegePdf(const std::filesystem::path& pdf, const std::string& senha);

}  // namespace pm::report
