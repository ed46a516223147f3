#include "obligations/monthly/TExportacaoCagedDBMGR.h"

#include "platform/core/Error.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/ReadRows.h"
#include "platform/db/Transaction.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"

namespace pm {

std::string TExportacaoCagedDBMGR::Empresa(Transaction& leitura, int empresa) {
    const DbRows nome = leitura.Query("select BDNOMEMP from VW_EMPRESAS_REF_ATUAL where BDCODEMP = ?", {empresa});
    return "Empresa: " + std::to_string(empresa) + " - " +
           (nome.rows.empty() ? std::string() : nome.rows[0][0].AsString()) + ". ";
}

std::string TExportacaoCagedDBMGR::Empresa(int empresa) {
    Transaction leitura(db_.Connection(), DbContext::ReadOptions());
    std::string texto = Empresa(leitura, empresa);
    leitura.Commit();
    return texto;
}

bool TExportacaoCagedDBMGR::Exporta(const std::vector<int>& empresas, const TParametros& p) {
    if (inconsistencias_ == nullptr) throw Error("a exportação do CAGED não recebeu a lista de inconsistências");
    TInconsistencias_VEK& inconsistencias = *inconsistencias_;
    const bool diaria = p.frequencia == TFrequenciaExpCAGED::fecDiaria;
    TDateTime_VEK inicio = diaria ? p.data : p.data.FirstDayOfMonth();
    const TDateTime_VEK fim = diaria ? p.data : p.data.LastDayOfMonth();
    if (diaria && p.data == TDateTime_VEK::FromYmd(2014, 8, 12)) inicio = TDateTime_VEK::FromYmd(2014, 8, 1);
    const std::string periodo = diaria ? p.data.ToString() : TReferencia_VEK::OfDate(p.data).GetParseToStr(FmtMonthYear);
    Transaction leitura(db_.Connection(), DbContext::ReadOptions());
    for (int empresa : empresas) {
        const int admissoes = static_cast<int>(
            leitura.Query("select count(*) from KPX_EMP_TCOLCON where BDCODEMP = ? and BDDATAADMCOL between ? and ?", {empresa, inicio, fim})
                .rows.at(0)
                .at(0)
                .AsInt64());
        // dismissals are declared monthly only
        const int desligamentos = diaria ? 0
                                         : static_cast<int>(leitura
                                                                .Query("select count(*) from KPX_EMP_TRESCISAO R left join KPX_BASE_TPREPRESC P "
                                                                       "on P.BDCODPRES = R.BDCODPRES where R.BDCODEMP = ? and "
                                                                       "R.BDDATARESCISAO between ? and ? and coalesce(P.BDTIPOMOV, 0) = 0",
                                                                       {empresa, inicio, fim})
                                                                .rows.at(0)
                                                                .at(0)
                                                                .AsInt64());
        const std::string quem = Empresa(leitura, empresa);
        if (admissoes + desligamentos == 0 && !p.semMovimento) {
            inconsistencias.Add_Informativo(quem + "Sem movimentação em " + periodo + ".");
            continue;
        }
        inconsistencias.Add_Atencao(quem + periodo + ": " + std::to_string(admissoes) + " admissão(ões) e " + std::to_string(desligamentos) +
                                    " desligamento(s). O arquivo do ^CAGED não foi gerado: o leiaute do ministério não está "
                                    "disponível nesta instalação.");
    }
    leitura.Commit();
    return false;
}

std::vector<std::pair<int, int>> TExportacaoCagedDBMGR::EmpresasGruposESocial(const TSelecaoCodigos& empresas) const {
    const SqlCommand condicao = empresas.Condicao("BDCODEMP");
    const DbRows r =
        ReadRows(db_, "select BDCODEMP, coalesce(BDGRUPO, 0) BDGRUPO from KPX_ESOCIAL_TFASEAMENTO where coalesce(BDGRUPO, 0) in (1, 2, 3)" +
                          (condicao.sql.empty() ? std::string() : " and " + condicao.sql) + " order by BDCODEMP",
                      condicao.params);
    std::vector<std::pair<int, int>> grupos;
    for (const DbRow& linha : r.rows) grupos.emplace_back(linha[0].AsInt32(), linha[1].AsInt32());
    return grupos;
}

std::vector<int> TExportacaoCagedDBMGR::TodasEmpresas() const {
    const DbRows r = ReadRows(db_, "select BDCODEMP from TEMPRESAS order by BDCODEMP");
    std::vector<int> empresas;
    for (const DbRow& linha : r.rows) empresas.push_back(linha[0].AsInt32());
    return empresas;
}

}  // namespace pm
