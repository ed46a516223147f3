#pragma once
#include "platform/veklink/TGestaoWeb.h"

namespace pm {

class TComponent;
class THostContext;

// The report-portal client of a screen: where the portal is and whom it knows the installation as
// come from the host's settings ("vekreport.url", "vekreport.user" and "vekreport.password_file",
// a file only the account that runs may read, holding the password), the HTTPS options likewise.
// Created without a setting, it throws Error saying which one is missing, never the password.
class TGestaoWebZorel : public TGestaoWeb {
public:
    explicit TGestaoWebZorel(const TComponent& owner);
    explicit TGestaoWebZorel(const THostContext& host);

    // Whether the host has the portal's address.
    static bool Configurado(const THostContext& host);
    static TConfigGestaoWeb Config(const THostContext& host);
};

}  // namespace pm
