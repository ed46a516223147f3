#pragma once
#include "platform/vekcontrols/TfrSimples_VEK.h"

namespace pm {

class TStringGrid;

// The layout of an import file: its columns in order, with format, whether required and meaning.
// Opened with the import's manager as its only object.
class TfrConsultaLayoutBancos : public TfrSimples_VEK {
public:
    explicit TfrConsultaLayoutBancos(TComponent* owner);

    TStringGrid* sgLayout;

    void SetListaObj(const TListaObj& lista) override;
};

}  // namespace pm
