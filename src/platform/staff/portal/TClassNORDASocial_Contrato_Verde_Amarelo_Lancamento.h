#pragma once
#include <string>
#include <utility>

#include "platform/dao/TClassNORDASocial.h"

namespace pm {

// The web HR portal's record of a Contrato Verde e Amarelo period (KPX_EMP_NORDA_VERDE_AMARELO):
// what the portal exchange sends next for the period of company, employee and code, the period as
// stored after a save or its deletion. Written in the transaction of the save or of the delete, so
// that the portal hears of a change exactly when it happened; a record not sent yet is replaced by
// the newer one.
class TClassNORDASocial_Contrato_Verde_Amarelo_Lancamento : public TClassNORDASocial {
public:
    TClassNORDASocial_Contrato_Verde_Amarelo_Lancamento(int empresa, int colaborador, int codigo, std::string origem)
        : empresa_(empresa), colaborador_(colaborador), codigo_(codigo), origem_(std::move(origem)) {}

    void GravaTabelaNORDASocial(Transaction& t) const override;
    void ExcluiTabelaNORDASocial(Transaction& t) const override;

private:
    int empresa_;
    int colaborador_;
    int codigo_;
    std::string origem_;
};

}  // namespace pm
