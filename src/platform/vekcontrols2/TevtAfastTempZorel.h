#pragma once
#include <vector>

#include "platform/vekcontrols2/TevtPadraoVEK.h"
#include "platform/vekcontrols2/TipoEventoESocial.h"

namespace pm {

// Generator of a leave of an employee (S-2230) from his stored situation that starts on FDataEvento:
// the start with the eSocial reason of its kind and, once the situation has an end, the end; or
// the enjoyment of a stored vacation (FFerias), or the paid leave after a collective vacation.
class TevtAfastTempZorel : public TevtPadraoVEK {
public:
    using TevtPadraoVEK::TevtPadraoVEK;

    // The reason changed between kinds the government takes as one (1 and 3): sent as a retification.
    bool FInformaRetificacao = false;
    // The leave is the employee's stored vacation enjoyed from FDataEvento (reason 15, with its end)
    // instead of a situation.
    bool FFerias = false;
    // Set: the leave is the paid leave (reason 16) from FDataEvento to this day that an employee
    // of a collective vacation takes for the days his right to vacation does not cover.
    TDateTime_VEK FFimLicencaRemunerada;

    // A leave of the vacations a batch of the company has just stored, as the batch holds them:
    // the vacation enjoyed from `inicio` to `fim` (empty: no end), or the paid leave after it.
    struct TFeriasDoLote {
        int colaborador = 0;
        TDateTime_VEK inicio;
        TDateTime_VEK fim;
        bool licencaRemunerada = false;
    };
    // The S-2230 of each, in order, in the batch's transaction (SetTransacao), for the company set:
    // the employer and the employees' CPF and registration read once for all of them.
    void DeclaraFeriasDoLote(const std::vector<TFeriasDoLote>& ferias);

protected:
    int TipoEvento() const override { return kEvtS2230; }
    std::string NomeEvento() const override { return "S2230"; }
    int Gera(Transaction& t, const Solicitacao& pedido) override;

private:
    int GeraFerias(Transaction& t, const Solicitacao& pedido);
    // The S-2230 of a leave that is no situation of the employee: reason and dates given.
    int GeraSemSituacao(Transaction& t, const Solicitacao& pedido, const std::string& descricao, int motivo,
                        const TDateTime_VEK& fim);

    // What DeclaraFeriasDoLote read for its events, and the end of the one being declared.
    struct Lote;
    const Lote* lote_ = nullptr;
};

}  // namespace pm
