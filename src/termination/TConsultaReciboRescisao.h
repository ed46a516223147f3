#pragma once
#include <utility>

#include "platform/core/TDateTime_VEK.h"
#include "platform/db/DbRows.h"
#include "platform/vekcontrols/TSelecaoCodigos.h"

namespace pm {

class DbContext;

// Which stored terminations a receipt takes: companies and employees (all when none), the
// competences of the termination (inclusive), and the order of the employees.
struct TFiltrosReciboRescisao {
    TSelecaoCodigos empresas, colaboradores;
    // The employee's union, class and job function in force at the last competence (any when none).
    TSelecaoCodigos sindicatos, classes, funcoes;
    // The cost centres the employee was allocated to on the day of the termination (any when none).
    TSelecaoCodigos centros;
    int refIni = 0, refFim = 0;  // YYYYMM
    // A complementary receipt: the complementary payrolls of the terminations' months paid from
    // `pagamentoIni` to `pagamentoFim`; empty dates for the normal payroll.
    TDateTime_VEK pagamentoIni, pagamentoFim;
    bool Complementar() const { return !pagamentoIni.IsEmpty() && !pagamentoFim.IsEmpty(); }
    bool ordemAlfabetica = false;
    // The termination previews and their preview payrolls instead of the real ones; of them, only
    // those paid between the two days when given.
    bool previa = false;
    std::pair<TDateTime_VEK, TDateTime_VEK> pagamentoPrevia;
};

// The stored terminations as the receipt prints them: one header row per termination, the pay items
// the termination's month stored for it, and the lines of the receipt's groups seeded per
// termination. Every value is bound.
class TConsultaReciboRescisao {
public:
    explicit TConsultaReciboRescisao(DbContext& db) : db_(db) {}

    // BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODCOL, BDNOMCOL, BDDATAADMCOL, BDREFRESCISAO,
    // BDDATARESCISAO, BDDATAPAGRESCISAO, BDCODPRES, BDDESCPRES, BDDATAAVPREVIO, BDTIPOAVPREV,
    // BDDIASINDENIZADOS, the employee's union (BDCODCEDENTETRAB, BDCNPJSINTRAB, BDDESCSINTRAB) and
    // link kind BDVINCEMPCOL; by company, then employee code or name.
    DbRows GetSQlRelReciboRescisao(const TFiltrosReciboRescisao& f) const;
    // Per termination its stored pay items (one row with BDCODVER null when it has none): bdCODEMP,
    // bdCODCOL, BDCODVER, BDDESCVER, BDCLAVER, BDTIPOCODVER, BDPROVENTO, BDDESCONTO,
    // BDPROVENTOOUTROS, BDDESCONTOOUTROS (the informative items), BDREFV, BDREFAUXV, BDTIPOREFVER,
    // BDHEVER, BDDATARESCISAO, BDREFRESCISAO, BDNOMCOL, BDNOMEMP, BDTIPOCOL, BDHORASDIARIASCOL,
    // BDREFHOREMP; by company, employee and classification.
    DbRows ItensRecibo(const TFiltrosReciboRescisao& f) const;
    // The detail lines the termination's month stored for its pay items ("PER. AQUISITIVO: ..."):
    // BDCODEMP, BDCODCOL, BDCODVER, BDDETALHEFND, BDREFVFND; in the order they were written.
    DbRows DetalhesItens(const TFiltrosReciboRescisao& f) const;
    // The pay items the termination's month stored in the normal payroll, with the employee's FGTS
    // rate of that month: BDCODEMP, BDCODCOL, BDCLAVER, BDVALVFN, BDPERCFGTSCOL.
    DbRows Select_RelatorioGRRF(const TFiltrosReciboRescisao& f) const;
    // The terminations as the GRRF values report them: BDCODEMP, BDNOMEMP, BDCODCOL, BDNOMCOL,
    // BDDATARESCISAO, BDREFRESCISAO, BDAVPREPRES (the notice kind), BDDATAAVPREVIO, BDCALCFGTSMESANT
    // and the FGTS bases of the month's payroll BDBFGTSMESFN and BDBFGTSMES13.
    DbRows Select_RelatorioGRRFRescisoes(const TFiltrosReciboRescisao& f) const;
    // The unjustified absence days of the terminated employees: BDCODEMP, BDCODCOL, BDDATAFAL.
    DbRows FaltasItens(const TFiltrosReciboRescisao& f) const;
    // Per termination of the filter, a line for every group with a classification (only those
    // printed when zero with `soImprimeZerado`).
    DbRows LinhasSemeadas(const TFiltrosReciboRescisao& f, bool soImprimeZerado) const;
    // One side of the stored pay items for the lists (deductions, or earnings): BDCODEMP, BDCODCOL,
    // BDNOMCOL, BDCLAVER, BDORDEMVER, BDCODVER, BDREFV, BDREFAUXV, BDDESCVER, BDDESCREDVER,
    // BDPROVENTO (the amount), BDPROVENTOOUTROS (an informative amount, only with `informativas`);
    // by company, employee (code or name) and print order.
    DbRows ItensLista(const TFiltrosReciboRescisao& f, bool descontos, bool informativas) const;
    // The instalment loans of the terminated employees (only the worker's credit, the payroll
    // consigned ones, with `soCreditoTrabalhador`): BDCODEMP, BDCODCOL, BDCODPARC, BDCONTRATOPAR,
    // BDNOMBAN, BDTOTALPAR, BDVALORPAR, and the instalments still due after the termination's month
    // with their sum (BDPARCELASRESTANTES, BDSALDOPAR); loans with none due are left out.
    DbRows Select_ParcelamentosRescisao_CT(const TFiltrosReciboRescisao& f, bool soCreditoTrabalhador) const;
    // The pay items linked to a group: BDCLAVER, BDCODVER, BDCHAVECONF, BDCLASSIFICACAO,
    // BDDESCRICAO, BDCOMPLEMENTO.
    DbRows SelectVerbasConfiguradas() const;

private:
    DbRows Consulta(const std::string& sql, const DbParams& params) const;
    DbContext& db_;
};

}  // namespace pm
