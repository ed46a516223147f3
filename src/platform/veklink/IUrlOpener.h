#pragma once
#include <string>

namespace pm {

// Opens an address of the outside world (a page, an online document) in the workstation's own
// program for it, as the shell's "open" verb does: the desktop's browser or PDF reader. A host
// without one (unattended runs) opens nothing; tests record what would be opened.
class IUrlOpener {
public:
    virtual ~IUrlOpener() = default;
    // False when the workstation could not open it.
    virtual bool Abre(const std::string& url) = 0;
};

}  // namespace pm
