#pragma once
#include "platform/vekcontrols/TfrSimples_VEK.h"

namespace pm {

class TMemo;

// The step-by-step guide of income received in arrears (RRA): how a complement of earlier years
// is registered, calculated, declared and checked in the module, for the clerk to read beside the
// complementary payroll. Opened by its name, without objects.
class TfrPassoAPassoRRA : public TfrSimples_VEK {
public:
    explicit TfrPassoAPassoRRA(TComponent* owner);

    TMemo* mmPassos;
};

}  // namespace pm
