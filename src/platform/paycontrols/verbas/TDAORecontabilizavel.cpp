#include "platform/paycontrols/verbas/TDAORecontabilizavel.h"

#include <optional>
#include <set>

#include "platform/core/Error.h"
#include "platform/core/IListaProblemas.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/dao/TCONF_CONTAS_ONLINEMGR.h"
#include "platform/dao/TDAOFactory.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/ResultSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/calculo/TBasesResc.h"
#include "platform/paycontrols/calculo/TContabilizacaoMGR.h"

namespace pm {
namespace {

// Kinds of the rows of the month's query, in the order they are posted.
enum TTipoLinha { tlVerba = 0, tlLiquido = 1, tlFGTS = 2, tlMulta = 3 };

constexpr const char* kMesDaRescisao =
    "coalesce(R.BDREFRESCISAO, extract(year from R.BDDATARESCISAO) * 100 + extract(month from R.BDDATARESCISAO))";

int AnoMes(const TDateTime_VEK& d) { return d.IsEmpty() ? 0 : d.GetAnoMes(); }

// A payroll apportioned over service takers posts from the takers' calculations; the termination's
// fine goes with the employee's own calculation, the intermittent one's only without a normal one.
const TDescritorRecontabilizacao kDescritores[] = {
    {"KPXF_EMP_TFOLHANORMAL", "KPXF_EMP_TVERBAFN", "BDREFFN", "BDVALVFN", "BDFGTSFN", "BDFGTS13FN", false, false,
     "KPXF_EMP_TFOLHATOMADOR", true, nullptr, "Folha normal"},
    {"KPXF_EMP_TFOLHATOMADOR", "KPXF_EMP_TVERBATOMADOR", "BDREFTOMADOR", "BDVALVFT", nullptr, nullptr, false, true,
     nullptr, false, nullptr, "Folha normal por tomador"},
    {"KPXF_EMP_TFOLHAINT", "KPXF_EMP_TVERBAINT", "BDREFFN", "BDVALVFN", "BDFGTSFN", "BDFGTS13FN", true, false,
     "KPXF_EMP_TFOLHATOMINT", true, "KPXF_EMP_TFOLHANORMAL", "Folha normal intermitente"},
    {"KPXF_EMP_TFOLHATOMINT", "KPXF_EMP_TVERBATOMINT", "BDREFTOMADOR", "BDVALVFT", nullptr, nullptr, true, true,
     nullptr, false, nullptr, "Folha normal intermitente por tomador"},
};

}  // namespace

const TDescritorRecontabilizacao& DescritorRecontabilizacao(TFolhaRecontabilizada folha) {
    return kDescritores[static_cast<int>(folha)];
}

std::vector<SqlCommand> TDAORecontabilizavel::GetScriptDeleteIntermediarios(int, int empresa, const TDateTime_VEK& inicio,
                                                                           const TDateTime_VEK& fim) const {
    DbParams chave{empresa, std::string(descritor_.cabecalho), AnoMes(inicio), AnoMes(fim)};
    std::string onde = "BDCODEMP = ? and BDTABELA = ? and %REF% between ? and ?";
    if (colaborador_ > 0) {
        onde += " and BDCODCOL = ?";
        chave.push_back(colaborador_);
    }
    const auto troca = [&onde](const char* ref) {
        std::string s = onde;
        s.replace(s.find("%REF%"), 5, ref);
        return s;
    };
    return {{"delete from KQMB_EMP_TLAN_ONLINE where BDTIPOINT = 200 and BDTRANSACAO <> current_transaction and " + troca("BDREF"),
             chave},
            {"delete from KQMB_BASE_LINK_CONT_ONLINE where BDTIPOINT = 200 and BDTRANSACAO <> current_transaction and " +
                 troca("BDREFLINK"),
             chave}};
}

void TDAORecontabilizavel::ReContabiliza(int plano, int empresa, const TDateTime_VEK& inicio, const TDateTime_VEK& fim,
                                         const TCONF_CONTAS_ONLINEMGR& configuracao, IListaProblemas& problemas) {
    if (contabilizacao_ == nullptr) throw Error("recontabilização sem integração contábil");
    const TDescritorRecontabilizacao& d = descritor_;
    const std::string ref = d.referencia;
    const std::string contrato = d.contrato ? "X.BDCODCONTTI" : "cast(null as integer)";
    const std::string tomador = d.tomador ? "X.BDORDEM" : "cast(null as integer)";
    const std::string doColaborador = colaborador_ > 0 ? " and X.BDCODCOL = ?" : "";
    std::string rateado;
    if (d.rateadoEm != nullptr)
        rateado = std::string(" and not exists (select 1 from ") + d.rateadoEm + " X2 where X2.BDCODEMP = X.BDCODEMP and "
                  "X2.BDCODCOL = X.BDCODCOL and X2.BDREFTOMADOR = X." + ref + (d.contrato ? " and X2.BDCODCONTTI = X.BDCODCONTTI" : "") + ")";
    const std::string periodo = " where X.BDCODEMP = ? and X." + ref + " between ? and ?" + doColaborador;
    const std::string cabecalho = std::string(" from ") + d.cabecalho + " X";
    const std::string chaves = "X.BDCODCOL, X." + ref + ", " + contrato + ", " + tomador;
    std::string sql =
        "select " + chaves + ", 0, X.BDCODVER, cast(B.BDDESCVER as varchar(100)), X." + d.valor + " from " + d.verbas +
        " X join KPX_BASE_TVERBAS B on B.BDCODVER = X.BDCODVER" + periodo + " and B.BDTIPOCODVER in (0, 1) and X." + d.valor +
        " <> 0" + rateado +
        " union all select " + chaves + ", 1, 0, cast('Líquido a pagar' as varchar(100)), X.BDLIQUIDO" + cabecalho + periodo +
        " and X.BDLIQUIDO <> 0" + rateado;
    int ramos = 2;
    if (d.fgts != nullptr) {
        const std::string fgts = std::string("coalesce(X.") + d.fgts + ", 0) + coalesce(X." + d.fgts13 + ", 0)";
        sql += " union all select " + chaves + ", 2, 0, cast('FGTS do mês' as varchar(100)), " + fgts + cabecalho + periodo +
               " and " + fgts + " <> 0";
        ++ramos;
    }
    if (d.multa) {
        // the fine goes once per termination, with the first calculation of its month
        const std::string mes = std::string(kMesDaRescisao);
        std::string alheio;
        if (d.multaEm != nullptr)
            alheio = std::string(" and not exists (select 1 from ") + d.multaEm +
                     " N where N.BDCODEMP = R.BDCODEMP and N.BDCODCOL = R.BDCODCOL and N.BDREFFN = " + mes + ")";
        sql += " union all select R.BDCODCOL, " + mes + ", " +
               (d.contrato ? std::string("(select min(X.BDCODCONTTI)") + cabecalho +
                                 " where X.BDCODEMP = R.BDCODEMP and X.BDCODCOL = R.BDCODCOL and X." + ref + " = " + mes + ")"
                           : std::string("cast(null as integer)")) +
               ", cast(null as integer), 3, 0, cast('Multa do FGTS' as varchar(100)), cast(0 as numeric(18,4)) "
               "from KPX_EMP_TRESCISAO R where R.BDCODEMP = ? and " + mes + " between ? and ?" +
               (colaborador_ > 0 ? " and R.BDCODCOL = ?" : "") + " and exists (select 1" + cabecalho +
               " where X.BDCODEMP = R.BDCODEMP and X.BDCODCOL = R.BDCODCOL and X." + ref + " = " + mes + ")" + alheio;
        ++ramos;
    }
    sql += " order by 1, 2, 3, 4, 5, 6";
    DbParams params;
    for (int i = 0; i < ramos; ++i) {
        params.insert(params.end(), {empresa, AnoMes(inicio), AnoMes(fim)});
        if (colaborador_ > 0) params.push_back(colaborador_);
    }

    std::set<std::string> semContas;
    const auto posta = [&](const std::string& formula, int verba, const std::string& descricao, Currency valor,
                           const std::optional<int>& ordem) {
        const TCONF_CONTAS_ONLINEMGR::TContas contas = configuracao.getConfiguracao(formula, fim, 0, "", 0, "", false);
        if (contas.debito == 0 || contas.credito == 0) {
            if (semContas.insert(formula).second)
                problemas.Problema("Contabilização on-line: a fórmula " + formula + " (" + descricao +
                                   ") não tem conta de débito e de crédito configuradas; o valor não foi contabilizado.");
            return;
        }
        // a negative amount goes the other way round
        const bool inverte = valor.Sign() < 0;
        contabilizacao_->AddLancamento({nullptr, ordem, fim, plano, formula, verba, descricao,
                                        inverte ? contas.credito : contas.debito, inverte ? contas.debito : contas.credito,
                                        valor.Abs()});
    };

    std::optional<Transaction> propria;
    if (transacao_ == nullptr) propria.emplace(db_.Connection(), DbContext::ReadOptions());
    Transaction& leitura = transacao_ != nullptr ? *transacao_ : *propria;
    auto consulta = leitura.Prepared(sql);
    ResultSet linhas = consulta->Open(params);
    struct Chave {
        int colaborador = 0, referencia = 0;
        std::optional<int> contrato;
        bool operator==(const Chave&) const = default;
    };
    std::optional<Chave> atual;
    while (linhas.Next()) {
        const DbRow& l = linhas.Row();
        const Chave chave{l[0].AsInt32(), l[1].AsInt32(), l[2].IsNull() ? std::nullopt : std::optional<int>(l[2].AsInt32())};
        if (!atual || !(*atual == chave)) {
            atual = chave;
            contabilizacao_->NovoLote({d.cabecalho, empresa, chave.colaborador, chave.referencia, chave.contrato,
                                       std::string(d.descricao) + " " + TReferencia_VEK(chave.referencia).GetParseToStr(6), 0});
            if (progresso_) progresso_();
        }
        const std::optional<int> ordem = l[3].IsNull() ? std::nullopt : std::optional<int>(l[3].AsInt32());
        const std::string descricao = l[6].IsNull() ? std::string() : l[6].AsString();
        switch (l[4].AsInt32()) {
            case tlVerba:
                posta(kFormulaVerba + std::to_string(l[5].AsInt32()), l[5].AsInt32(), descricao, l[7].AsCurrency(), ordem);
                break;
            case tlLiquido: posta(kFormulaLiquido, 0, descricao, l[7].AsCurrency(), ordem); break;
            case tlFGTS: posta(kFormulaFGTS, 0, descricao, l[7].AsCurrency(), ordem); break;
            case tlMulta: {
                const Currency multa = TBasesResc::DaRescisao(leitura, empresa, chave.colaborador, chave.referencia).GetTotalFGTS40();
                if (!multa.IsZero()) posta(kFormulaMulta, 0, descricao, multa, ordem);
                break;
            }
            default: throw Error("tipo de lançamento desconhecido na recontabilização");
        }
        if (FonExecuteContabilizacaoManual) FonExecuteContabilizacaoManual();
    }
    linhas.Close();
    if (propria) propria->Commit();
}

}  // namespace pm
