#include "reports/TRelFichaFinanceiraAnualMgr.h"

#include <algorithm>

#include "platform/db/DbContext.h"
#include "platform/db/Transaction.h"
#include "reports/TRelEstruturaBases.h"

namespace pm {
namespace {

// The month a loose payroll belongs to: its competence, else the month of its date; its verbas
// follow the payroll they belong to.
constexpr const char* kMesAvulsa =
    "coalesce(%.BDREF, cast(extract(year from %.BDDATAFA) * 100 + extract(month from %.BDDATAFA) as integer))";
constexpr const char* kMesVerbaAvulsa =
    "(select coalesce(A.BDREF, cast(extract(year from A.BDDATAFA) * 100 + extract(month from A.BDDATAFA) as integer)) from "
    "KPXF_EMP_TFOLHAAVULSA A where A.BDCODEMP = %.BDCODEMP and A.BDCODCOL = %.BDCODCOL and A.BDCODTCA = %.BDCODTCA and "
    "A.BDDATAFA = %.BDDATAFA)";

std::string Mes(const char* expressao, const std::string& alias) {
    std::string s = expressao;
    for (size_t p; (p = s.find('%')) != std::string::npos;) s.replace(p, 1, alias);
    return s;
}

// Where each payroll kind keeps its verbas and its headers, and the month each row belongs to.
struct FontePagamento {
    const char* verbas;
    const char* valor;
    const char* cabecalho;
    const char* mes;       // of the header, over the alias %
    const char* mesVerba;  // of a verba, over the alias %
};

constexpr FontePagamento kFontes[] = {
    {"KPXF_EMP_TVERBAFN", "BDVALVFN", "KPXF_EMP_TFOLHANORMAL", "%.BDREFFN", "%.BDREFFN"},
    {"KPXF_EMP_TVERBAFC", "BDVALVFC", nullptr, "%.BDREFFN", "%.BDREFFN"},
    {"KPXF_EMP_TVERBAA13", "BDVALVA13", "KPXF_EMP_TA13SAL", "%.BDREFA13", "%.BDREFA13"},
    {"KPXF_EMP_TVERBA13", "BDVALV13", "KPXF_EMP_T13SAL", "%.BDREF13", "%.BDREF13"},
    {"KPXF_EMP_TVERBAC13", "BDVALVC13", "KPXF_EMP_TC13SAL", "%.BDREFC13", "%.BDREFC13"},
    {"KPXF_EMP_TVERBAFA", "BDVALVFA", "KPXF_EMP_TFOLHAAVULSA", kMesAvulsa, kMesVerbaAvulsa},
};

// The payroll header that holds a column of the bases, by its suffix.
const char* CabecalhoDaColuna(const std::string& coluna) {
    auto termina = [&](const char* s) {
        const std::string f = s;
        return coluna.size() >= f.size() && coluna.compare(coluna.size() - f.size(), f.size(), f) == 0;
    };
    if (termina("FN")) return "KPXF_EMP_TFOLHANORMAL";
    if (termina("FA")) return "KPXF_EMP_TFOLHAAVULSA";
    if (termina("A13")) return "KPXF_EMP_TA13SAL";
    if (termina("C13")) return "KPXF_EMP_TC13SAL";
    return "KPXF_EMP_T13SAL";
}

}  // namespace

DbRows TRelFichaFinanceiraAnualMgr::Select_RelatorioFichaFinanceiraAnual_Verbas(const TFiltrosColaborador& f,
                                                                               int inicial) const {
    TextoSql t;
    t("select V.BDCODEMP, cast(" + std::to_string(kColaborador) + " as integer) BDTIPOCOL, V.BDCODCOL, CAD.BDNOMCOL, "
      "upper(CAD.BDNOMCOL) BDNOMCOLUPPER, COL.BDDATAADMCOL, DOC.BDPISCOL, (select first 1 H.BDSALBASEHAUM from "
      "KPX_EMP_THIST_AUM H where H.BDCODEMP = V.BDCODEMP and H.BDCODCOL = V.BDCODCOL and coalesce(H.BDDATAEFEITOHAUM, "
      "H.BDDATAHAUM) <= ? order by coalesce(H.BDDATAEFEITOHAUM, H.BDDATAHAUM) desc, H.BDCODHAUM desc) BDSALBASECOL, ",
      TReferencia_VEK(f.competencia).GetUltDiaToDate());
    t("FUC.BDDESCTFUC, DOC.BDCTPSCOL, DOC.BDSERIECTPSCOL, cast(null as varchar(2)) BDDSERIECTPSCOL, UF.BDSIGLAUF, "
      "cast(V.BDREF as varchar(6)) BDREFFN, V.BDCODVER, B.BDDESCVER, B.BDTIPOCODVER, V.BDVALOR BDVALVFN from (");
    bool primeira = true;
    for (const FontePagamento& o : kFontes) {
        if (!primeira) t(" union all ");
        primeira = false;
        const std::string mes = Mes(o.mesVerba, "X");
        t("select X.BDCODEMP, X.BDCODCOL, " + mes + " BDREF, X.BDCODVER, X." + o.valor + " BDVALOR from " + o.verbas +
              " X where " + mes + " between ?",
          inicial)(" and ?", f.competencia);
    }
    t(") V join KPX_BASE_TVERBAS B on B.BDCODVER = V.BDCODVER");
    t.JuntaVigente("KPX_EMP_TCOLCON_CAD", "CAD", "V", f.competencia);
    t.JuntaVigente("KPX_EMP_TCOLCON_DOCREF", "DOC", "V", f.competencia);
    t(" left join TUF UF on UF.BDCODUF = DOC.BDCODUF");
    t(" left join KPX_EMP_TCOLCON COL on COL.BDCODEMP = V.BDCODEMP and COL.BDCODCOL = V.BDCODCOL");
    t(" left join KPX_EMP_TCOL_VINCDIA VD on VD.BDCODEMP = V.BDCODEMP and VD.BDCODCOL = V.BDCODCOL and VD.BDDATACOL = "
      "(select max(X.BDDATACOL) from KPX_EMP_TCOL_VINCDIA X where X.BDCODEMP = V.BDCODEMP and X.BDCODCOL = V.BDCODCOL "
      "and X.BDDATACOL <= ?)",
      TReferencia_VEK(f.competencia).GetUltDiaToDate());
    t(" left join KPX_FUNCOES_TFUC FUC on FUC.BDCODPLAFUC = VD.BDCODPLAFUC and FUC.BDCODTFUC = VD.BDCODTFUC");
    FiltraColaboradores(t, f, "V");
    t(" order by V.BDCODEMP, V.BDCODCOL, V.BDREF, V.BDCODVER");
    Transaction leitura(db_.Connection(), DbContext::ReadOptions());
    DbRows linhas = leitura.Query(t.sql, t.params);
    leitura.Commit();
    return linhas;
}

DbRows TRelFichaFinanceiraAnualMgr::Select_RelatorioFichaFinanceiraAnual_Bases(const TFiltrosColaborador& f, int inicial,
                                                                              bool semBases) const {
    if (semBases) return {};
    const TRelEstruturaBases estrutura;
    TextoSql t;
    t("select S.BDCODEMP, cast(" + std::to_string(kColaborador) + " as integer) BDTIPOCOL, S.BDCODCOL, "
      "cast(S.BDREF as varchar(6)) BDREFFN");
    for (const TItemRelEstruturaBases& item : estrutura.Items()) t(", sum(S." + item.FCampo + ") " + item.FCampo);
    t(" from (");
    bool primeira = true;
    for (const FontePagamento& o : kFontes) {
        if (o.cabecalho == nullptr) continue;
        if (!primeira) t(" union all ");
        primeira = false;
        const std::string mes = Mes(o.mes, "H");
        t("select H.BDCODEMP, H.BDCODCOL, " + mes + " BDREF");
        for (const TItemRelEstruturaBases& item : estrutura.Items())
            t(std::string(", ") + (CabecalhoDaColuna(item.FCampo) == std::string(o.cabecalho) ? "coalesce(H." + item.FCampo + ", 0)" : "0") +
              " " + item.FCampo);
        t(std::string(" from ") + o.cabecalho + " H where " + mes + " between ?", inicial)(" and ?", f.competencia);
    }
    t(") S");
    FiltraColaboradores(t, f, "S");
    t(" group by 1, 2, 3, 4 order by 1, 3, 4");
    Transaction leitura(db_.Connection(), DbContext::ReadOptions());
    DbRows linhas = leitura.Query(t.sql, t.params);
    leitura.Commit();
    return linhas;
}

}  // namespace pm
