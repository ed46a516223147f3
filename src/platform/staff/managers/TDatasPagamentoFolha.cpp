#include "platform/staff/managers/TDatasPagamentoFolha.h"

#include <string>

#include "platform/core/Error.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/staff/contract/RowInForce.h"
#include "platform/staff/events/TFeriadosMGR.h"
#include "platform/staff/managers/DataPagamentoFolha.h"
#include "platform/staff/managers/TKPXF_EmpCalcMGR.h"

namespace pm {

TDatasPagamentoFolha::TDatasPagamentoFolha(DbContext& db, int competencia) : db_(db), mes_(competencia) {
    if (mes_.IsEmpty()) throw Error("competência não informada para a data de pagamento");
}

TDatasPagamentoFolha::~TDatasPagamentoFolha() = default;

void TDatasPagamentoFolha::CarregaEmpresa(int empresa, int colaborador) {
    const int competencia = mes_.GetAnoMesDB();
    auto regras = std::make_unique<TKPXF_EmpCalcMGR>(db_, nullptr, false);
    regras->Select_StringGrid_Calculo(empresa, competencia);
    const THolidayPlace local = TFeriadosMGR(db_, nullptr, false).GetLocalFeriados(empresa, 0, mes_.GetPriDiaToDate());

    // The link and the union in force at the competence, of every employee at once.
    const std::string umColaborador = colaborador > 0 ? " and V.BDCODCOL = ?" : "";
    DbParams parametros{empresa};
    if (colaborador > 0) parametros.push_back(colaborador);
    parametros.push_back(CompetenciaDeBusca(competencia));
    std::unordered_map<int, Vinculo> vinculos;
    Transaction leitura(db_.Connection(), DbContext::ReadOptions());
    for (const DbRow& linha :
         leitura
             .Query("select V.BDCODCOL, CLA.BDGRUPOCLA from KPX_EMP_TCOLCON_VINC V "
                    "left join KPX_BASE_TCLASSE CLA on CLA.BDCODCLA = V.BDCODCLA where V.BDCODEMP = ?" + umColaborador +
                        " and " + RowInForce("KPX_EMP_TCOLCON_VINC", "V", {"BDCODEMP", "BDCODCOL"}, "BDREFCOL"),
                    parametros)
             .rows)
        vinculos[linha[0].AsInt32()].grupoClasse = linha[1].AsInt32();
    for (const DbRow& linha :
         leitura
             .Query("select V.BDCODCOL, V.BDCODSINTRAB from KPX_EMP_TCOL_VINC V where V.BDCODEMP = ?" + umColaborador +
                        " and " + RowInForce("KPX_EMP_TCOL_VINC", "V", {"BDCODEMP", "BDCODCOL"}, "BDREFCOL"),
                    parametros)
             .rows)
        vinculos[linha[0].AsInt32()].sindicato = linha[1].AsInt32();
    leitura.Commit();

    empresa_ = empresa;
    regras_ = std::move(regras);
    localEmpresa_ = local;
    vinculos_ = std::move(vinculos);
}

const std::vector<THoliday>& TDatasPagamentoFolha::Feriados(std::optional<std::vector<THoliday>>& feriados,
                                                            const TReferencia_VEK& mes) {
    if (!feriados) {
        TFeriadosMGR leitor(db_, nullptr, false);
        leitor.SelectFer(mes.GetPriDiaToDate(), mes.GetUltDiaToDate());
        feriados = leitor.GetFeriados();
    }
    return *feriados;
}

TDateTime_VEK TDatasPagamentoFolha::Data(int empresa, int colaborador) {
    if (!regras_ || empresa != empresa_) CarregaEmpresa(empresa, 0);
    const auto vinculo = vinculos_.find(colaborador);
    const Vinculo doColaborador = vinculo == vinculos_.end() ? Vinculo{} : vinculo->second;
    THolidayPlace local = localEmpresa_;
    local.unionCode = doColaborador.sindicato;
    if (regras_->GetRegraPagamento(doColaborador.grupoClasse) == kPagamentoNoMes)
        return GetUltimoDiaUtil(Feriados(feriadosMes_, mes_), mes_.GetUltDiaToDate(), local);
    const TReferencia_VEK seguinte = mes_.AddMonths(1);
    return GetQuintoDiaUtil(Feriados(feriadosMesSeguinte_, seguinte), seguinte, local);
}

}  // namespace pm
