#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/db/DbRows.h"
#include "termination/TConsultaReciboRescisao.h"
#include "termination/ValoresGRRF.h"

namespace pm {

namespace report {
class Report;
class ReportDataset;
}  // namespace report
class DbContext;

// What the GRRF values reports print of each termination (preview or real): the terminations of
// the filter with their pay items, and per termination the base of the indemnified notice's FGTS,
// that FGTS, the notice's kind and date, whether the month before's FGTS goes with it and whether
// the company deposits on FGTS Digital in the competence. Both reports print it with one layout.
class TRelatorioValoresGRRF {
public:
    TRelatorioValoresGRRF(DbContext& db, TRelatorioGRRF relatorio);
    ~TRelatorioValoresGRRF();

    // False when the filter has no termination.
    bool Carrega(const TFiltrosReciboRescisao& filtros);
    void Monta(report::Report& relatorio);
    // A value of the current termination: BDBASEAVISOINDENIZADO, BDVALORAVISOINDENIZADO,
    // BDTIPOAVISOPREVIO, BDDATAAVISOPREVIO, BDCALCFGTSMESANTERIOR, BDFGTSDIGITAL.
    std::optional<DbValue> Valor(std::string_view nome) const;
    // Whether the company deposits on FGTS Digital in the competence (read once per company).
    bool GetFGTSDigital(int empresa);

private:
    DbContext& db_;
    TRelatorioGRRF relatorio_;
    TConsultaReciboRescisao consulta_;
    int competencia_ = 0;
    std::unique_ptr<report::ReportDataset> dados_;
    struct TItens {
        std::vector<TVerbaGRRF> verbas;
        std::optional<Currency> percentual;  // of the first item
    };
    std::map<std::pair<int, int>, TItens> itens_;
    std::map<int, bool> fgtsDigital_;
};

}  // namespace pm
