#pragma once
#include "platform/veklink/IUrlOpener.h"

namespace pm {

// The desktop's browser or document reader, as the desktop environment chooses it for the address.
class TQtUrlOpener : public IUrlOpener {
public:
    bool Abre(const std::string& url) override;
};

}  // namespace pm
