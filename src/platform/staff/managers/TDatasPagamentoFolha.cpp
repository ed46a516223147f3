/*
 * Works out the date on which one competence's payroll is paid to an employee. The two public Data
 * calls end in the private one: they differ only in where the class group and the union come from,
 * the database or a contract already read. That method loads the company's rules and lets the rule
 * of the class group choose between a day in the competence itself and one in the month after. The
 * company's rules and place and two lists of holidays are kept between calls, each read when first
 * needed.
 */
#include "platform/staff/managers/TDatasPagamentoFolha.h"

#include <string>

#include "platform/core/Error.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/staff/contract/RowInForce.h"
#include "platform/staff/contract/TRHCOLAB_CONTR.h"
#include "platform/staff/events/TFeriadosMGR.h"
#include "platform/staff/managers/DataPagamentoFolha.h"
#include "platform/staff/managers/TKPXF_EmpCalcMGR.h"

namespace pm {

TDatasPagamentoFolha::TDatasPagamentoFolha(DbContext& db, int competencia) : db_(db), mes_(competencia) {
    // A competence is required here because every later read, of rules, links and holidays, is
    // keyed by it.
    if (mes_.IsEmpty()) throw Error("competência não informada para a data de pagamento");
}

TDatasPagamentoFolha::~TDatasPagamentoFolha() = default;

void TDatasPagamentoFolha::CarregaEmpresa(int empresa) {
    // The test of regras_ comes first because empresa_ starts at 0: before the first load a
    // company 0 would otherwise pass as already read.
    if (regras_ && empresa == empresa_) return;
    auto regras = std::make_unique<TKPXF_EmpCalcMGR>(db_, nullptr, false);
    regras->Select_StringGrid_Calculo(empresa, mes_.GetAnoMesDB());
    localEmpresa_ = TFeriadosMGR(db_, nullptr, false).GetLocalFeriados(empresa, 0, mes_.GetPriDiaToDate());
    // The members change only after both reads are done, so an exception in either leaves the
    // former company loaded whole.
    regras_ = std::move(regras);
    empresa_ = empresa;
}

// The link and the union in force at the competence, as the contract reads them.
TDatasPagamentoFolha::Vinculo TDatasPagamentoFolha::LeVinculo(int empresa, int colaborador) {
    const DbParams parametros{empresa, colaborador, CompetenciaDeBusca(mes_.GetAnoMesDB())};
    // When a select below finds no row its field stays 0, and the date is still worked out with
    // group 0 or union 0.
    Vinculo vinculo;
    Transaction leitura(db_.Connection(), DbContext::ReadOptions());
    for (const DbRow& linha :
         leitura
             .Query("select CLA.BDGRUPOCLA from KPX_EMP_TCOLCON_VINC V "
                    "left join KPX_BASE_TCLASSE CLA on CLA.BDCODCLA = V.BDCODCLA where V.BDCODEMP = ? and V.BDCODCOL = ? and " +
                        RowInForce("KPX_EMP_TCOLCON_VINC", "V", {"BDCODEMP", "BDCODCOL"}, "BDREFCOL"),
                    parametros)
             .rows)
        vinculo.grupoClasse = linha[0].AsInt32();
    for (const DbRow& linha :
         leitura
             .Query("select V.BDCODSINTRAB from KPX_EMP_TCOL_VINC V where V.BDCODEMP = ? and V.BDCODCOL = ? and " +
                        RowInForce("KPX_EMP_TCOL_VINC", "V", {"BDCODEMP", "BDCODCOL"}, "BDREFCOL"),
                    parametros)
             .rows)
        vinculo.sindicato = linha[0].AsInt32();
    leitura.Commit();
    return vinculo;
}

const std::vector<THoliday>& TDatasPagamentoFolha::Feriados(std::optional<std::vector<THoliday>>& feriados,
                                                            const TReferencia_VEK& mes) {
    // An empty optional means not read yet; a month without holidays is kept as an empty list and
    // is not read again.
    if (!feriados) {
        TFeriadosMGR leitor(db_, nullptr, false);
        leitor.SelectFer(mes.GetPriDiaToDate(), mes.GetUltDiaToDate());
        feriados = leitor.GetFeriados();
    }
    return *feriados;
}

TDateTime_VEK TDatasPagamentoFolha::Data(int empresa, int colaborador) {
    return Data(empresa, LeVinculo(empresa, colaborador));
}

TDateTime_VEK TDatasPagamentoFolha::Data(const TRHCOLAB_CONTR& contrato) {
    // The rules and holidays held are those of mes_, so a contract of another month would mix its
    // class group and union with the wrong rules.
    if (contrato.GetCompetencia().GetAnoMesDB() != mes_.GetAnoMesDB())
        throw Error("o contrato do colaborador " + std::to_string(contrato.GetCodCol()) +
                    " não é da competência da data de pagamento");
    return Data(contrato.GetCodEmp(), Vinculo{contrato.GetGrupoClasse(), contrato.GetCodSindicato()});
}

TDateTime_VEK TDatasPagamentoFolha::Data(int empresa, const Vinculo& vinculo) {
    CarregaEmpresa(empresa);
    // A copy takes the employee's union, so that it does not stay in the place kept for the
    // company's next employee.
    THolidayPlace local = localEmpresa_;
    local.unionCode = vinculo.sindicato;
    if (regras_->GetRegraPagamento(vinculo.grupoClasse) == kPagamentoNoMes)
        return GetUltimoDiaUtil(Feriados(feriadosMes_, mes_), mes_.GetUltDiaToDate(), local);
    // For competence 202412 this is January 2025, and January's holidays, not December's, decide
    // the day.
    const TReferencia_VEK seguinte = mes_.AddMonths(1);
    return GetQuintoDiaUtil(Feriados(feriadosMesSeguinte_, seguinte), seguinte, local);
}

}  // namespace pm
