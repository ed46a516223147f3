#pragma once
#include <string>

#include "platform/vekcontrols2/TevtPadraoVEK.h"

namespace pm {

// Generator of the closing of the employer's periodic events of a period (S-1299): it says which
// periodic events the period holds and marks the period closed, so that no event is generated in it
// until it is reopened (S-1298). FReferencia names the competence; FApuracaoAnual the annual
// (13th salary) period of its year.
class TevtFechaEvPerZorel : public TevtPadraoVEK {
public:
    using TevtPadraoVEK::TevtPadraoVEK;

    bool FApuracaoAnual = false;
    // "S": the DCTFWeb is transmitted as soon as the closing integrates (transDCTFWeb).
    std::string FEvtTransDCTFWEB;
    // "S": the rural-production purchases (S-1250) of the period are excluded; anything else is
    // not informed, the only other answer the layout knows.
    std::string FEvtIndExcApur1250;
    // The checking centre's schedule that asked for the closing (0: none), kept with the request.
    int FcodAgenTolve = 0;
    // Closes again a period already recorded as closed.
    void SetForcarInclusao(bool forcar) { forcarInclusao_ = forcar; }

    // Closes the period; returns the log row's code, 0 when the period could not be closed (its
    // problems are in FInconformidade). Error without company or competence.
    int Execute();

    // True when the periodic events of the company's employer are closed in the period of `competencia`.
    static bool EstaFechado(DbContext& db, int empresa, int competencia, bool anual);
    static bool EstaFechado(Transaction& t, int empresa, int competencia, bool anual);
    // Records the period of `competencia` as closed or open by log row `codigo`.
    static void MarcaPeriodo(Transaction& t, int empregador, int competencia, bool anual, bool fechado, int codigo);

private:
    bool forcarInclusao_ = false;
};

}  // namespace pm
