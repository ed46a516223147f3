#include "platform/paycontrols/guias/TDarfEmitidosFolhaIRRFMGR.h"

#include <map>
#include <string>
#include <string_view>

#include "platform/core/TReferencia_VEK.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/guias/CondicaoCodigos.h"

namespace pm {
namespace {

// Where each payroll kind keeps its withheld tax and the day it was paid.
struct FonteIRRF {
    int tipoCalculo;  // calculation-type code of the DARF's type combo
    const char* tabela;
    const char* dataPagamento;
    const char* irrf;
    const char* colaborador;  // the employee's (or contributor's) column
    const char* codigoReceita;
    bool folhaAvulsa;
};
constexpr FonteIRRF kFontesIRRF[] = {
    {1, "KPXF_EMP_TFOLHANORMAL", "BDDATAPGTOFN", "coalesce(H.BDIRRFFN, 0) + coalesce(H.BDIRRFFEFN, 0) + coalesce(H.BDIRRF13FN, 0)",
     "BDCODCOL", "0561", false},
    {4, "KPXF_EMP_T13SAL", "BDDATAPGTO13", "coalesce(H.BDIRRF13, 0)", "BDCODCOL", "0561", false},
    {5, "KPXF_EMP_TC13SAL", "BDDATAPGTOC13", "coalesce(H.BDIRRFC13, 0)", "BDCODCOL", "0561", false},
    {7, "KPXF_EMP_TFOLHACOMP", "BDDATAPAGFC", "coalesce(H.BDIRRFFC, 0) + coalesce(H.BDIRRFFEFC, 0) + coalesce(H.BDIRRF13FC, 0)",
     "BDCODCOL", "0561", false},
    {8, "KPXF_EMP_TFOLHAAVULSA", "BDDATAPGTOFA", "coalesce(H.BDIRRFFA, 0) + coalesce(H.BDIRRFFEFA, 0) + coalesce(H.BDIRRF13FA, 0)",
     "BDCODCOL", "0561", true},
    // The self-employed services are in no payroll type of their own: only "Todos" takes them.
    {-1, "KPXF_BASE_CALC_TERC", "BDDATAPAGSERV", "coalesce(H.BDVALORIR, 0)", "BDCODTER", "0588", false},
};

}  // namespace

std::vector<TGuiaEmitida> TDarfEmitidosFolhaIRRFMGR::CalculaGuias(Transaction& t, const TFiltroGuia& filtro) {
    const TReferencia_VEK mes(filtro.referencia);
    std::map<std::pair<int, std::string>, Currency> somas;
    std::map<std::pair<int, std::string>, std::vector<TGuiaEmitida::Servico>> servicos;
    for (const FonteIRRF& f : kFontesIRRF) {
        if (filtro.tipoCalculo != 0 && filtro.tipoCalculo != f.tipoCalculo) continue;
        // One company needs no grouping (a sort of its rows): its rows are summed as they are read.
        const bool umaEmpresa = filtro.empresas.size() == 1;
        std::string sql = std::string(umaEmpresa ? "select min(H.BDCODEMP), sum(" : "select H.BDCODEMP, sum(") + f.irrf + ") from " +
                          f.tabela + " H where H." + f.dataPagamento + " between ? and ?";
        DbParams p{mes.GetPriDiaToDate(), mes.GetUltDiaToDate()};
        sql += CondicaoCodigos("H.BDCODEMP", filtro.empresas, p);
        sql += CondicaoCodigos(std::string("H.") + f.colaborador, filtro.colaboradores, p);
        if (f.folhaAvulsa && filtro.tipoFolhaAvulsa > 0) {
            sql += " and H.BDCODTCA = ?";
            p.emplace_back(filtro.tipoFolhaAvulsa);
        }
        for (const DbRow& r : t.Query(umaEmpresa ? sql : sql + " group by 1", p).rows)
            if (!r[0].IsNull()) somas[{r[0].AsInt32(), f.codigoReceita}] += r[1].AsCurrency();
        // The services a DARF pays are listed with it, so that each service shows its guide.
        if (std::string_view(f.colaborador) == "BDCODTER")
            for (const DbRow& r : t.Query("select H.BDCODEMP, H.BDCODTER, H.BDCODSERV" + sql.substr(sql.find(" from ")) +
                                              " and " + f.irrf + " > 0 order by 1, 2, 3",
                                          p)
                                      .rows)
                servicos[{r[0].AsInt32(), f.codigoReceita}].push_back({r[1].AsInt32(), r[2].AsInt32()});
    }
    std::vector<TGuiaEmitida> guias;
    for (const auto& [chave, valor] : somas) {
        if (valor <= Currency()) continue;
        TGuiaEmitida g;
        g.empresa = chave.first;
        g.tipo = TTipoGuiaEmitida::DarfIRRF;
        g.referencia = filtro.referencia;
        g.codigoReceita = chave.second;
        g.periodo = mes.GetUltDiaToDate();
        g.vencimento = VencimentoLegalGuia(g.tipo, g.referencia);
        g.identificador = CNPJEmpresa(t, g.empresa);
        g.valor = valor.Round2();
        g.servicos = servicos[chave];
        guias.push_back(std::move(g));
    }
    return guias;
}

}  // namespace pm
