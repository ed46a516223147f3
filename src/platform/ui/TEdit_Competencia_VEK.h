#pragma once
#include "platform/ui/TEdit_Date_Padrao_VEK.h"

namespace pm {

// A date edit of competences ("MM/YYYY").
class TEdit_Competencia_VEK : public TEdit_Date_Padrao_VEK {
public:
    explicit TEdit_Competencia_VEK(TComponent* owner);
};

}  // namespace pm
