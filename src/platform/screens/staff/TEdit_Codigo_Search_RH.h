#pragma once
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"

namespace pm {

// A code edit of the HR screens that says which kind of code it holds (FTipoCodigo), so that a
// consult opened from it knows what it was opened on. Kinds 15 to 17 are employee codes, whose
// company is the master edit.
class TEdit_Codigo_Search_RH : public TEdit_Codigo_Search_VEK {
public:
    static constexpr int kPrimeiroTipoColaborador = 15;
    static constexpr int kUltimoTipoColaborador = 17;

    using TEdit_Codigo_Search_VEK::TEdit_Codigo_Search_VEK;

    int FTipoCodigo = 0;

    bool CodigoDeColaborador() const {
        return FTipoCodigo >= kPrimeiroTipoColaborador && FTipoCodigo <= kUltimoTipoColaborador;
    }
    // The company edit this one depends on: its first master that is a search edit; none without.
    TEdit_Codigo_Search_VEK* EditMaster() const;
};

}  // namespace pm
