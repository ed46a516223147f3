#include "reports/TRelAcompanhamentoFolhaMgr.h"

#include <array>
#include <iterator>
#include <map>
#include <string>
#include <utility>

#include "platform/paycontrols/guias/TGPSFunRuralEmitidosMGR.h"
#include "platform/core/Currency.h"
#include "platform/core/Error.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/db/DbContext.h"
#include "platform/db/Transaction.h"
#include "reports/ComumRelatorios.h"

namespace pm {
namespace {

// The totals of the cursor, in their order after BDCODEMP and BDCOMPETENCIA.
enum Coluna : size_t {
    cTOTSAL, cTOTSALA13, cTOTSAL13, cTOTSALMENOR, cTOTSALPRO, cTOTSALSERV, cTOTARRED, cTOTDESC, cTOTDESCMENOR,
    cTOTDESCPRO, cTOTDESCSERV, cLIQFERIAS, cLIQRESC, cLIQSERV, cLIQUIDO, cVALFUNRURAL, cVALAGROIND, cIRRFCOL, cIRRFPRO,
    cIRRFSERV, cVALORPIS, cPERCPIS, cFGTS, cFGTSMENOR, cGRRF, cGRRF40, cGRRF20, cGRRF10, cCONTSIND, cCONTCONF,
    cMENSSALSIND, cTAXAASSIST, cREVERSAL, cSUBPAT, cSUBCONJ, kColunas
};

constexpr const char* kNomes[kColunas] = {
    "BDTOTSAL",    "BDTOTSALA13", "BDTOTSAL13",  "BDTOTSALMENOR", "BDTOTSALPRO",   "BDTOTSALSERV", "BDTOTARRED",
    "BDTOTDESC",   "BDTOTDESCMENOR", "BDTOTDESCPRO", "BDTOTDESCSERV", "BDLIQFERIAS", "BDLIQRESC",  "BDLIQSERV",
    "BDLIQUIDO",   "BDVALFUNRURAL", "BDVALAGROIND", "BDIRRFCOL",   "BDIRRFPRO",     "BDIRRFSERV",   "BDVALORPIS",
    "BDPERCPIS",   "BDFGTS",      "BDFGTSMENOR", "BDGRRF",        "BDGRRF40",      "BDGRRF20",     "BDGRRF10",
    "BDCONTSIND",  "BDCONTCONF",  "BDMENSSALSIND", "BDTAXAASSIST", "BDREVERSAL",   "BDSUBPAT",     "BDSUBCONJ"};

// The union contribution of each BDTIPOSINDVER, 1 to 7.
constexpr Coluna kSindicato[] = {cCONTSIND, cCONTCONF, cMENSSALSIND, cTAXAASSIST, cREVERSAL, cSUBPAT, cSUBCONJ};

// Who a contract is in the totals: by its eSocial category in force at the competence.
enum Grupo { gColaborador = 0, gAprendiz = 1, gProLabore = 2, gAutonomo = 3 };
constexpr const char* kGrupo =
    "case when CAT.BDCATEGORIAESOCIAL = 103 then 1 when CAT.BDCATEGORIAESOCIAL in (721, 722) then 2 "
    "when CAT.BDCATEGORIAESOCIAL between 700 and 799 then 3 else 0 end";
// The category row in force is the one no later row of the employee up to the competence
// follows: an index probe beside the join, not an aggregate evaluated per payroll.
constexpr const char* kCategoria =
    " left join KPXF_EMP_TCOLCON_FGTSGPS CAT on CAT.BDCODEMP = H.BDCODEMP and CAT.BDCODCOL = H.BDCODCOL and CAT.BDREFCOL <= "
    "H.BDREFFN and not exists (select 1 from KPXF_EMP_TCOLCON_FGTSGPS X where X.BDCODEMP = CAT.BDCODEMP and X.BDCODCOL = "
    "CAT.BDCODCOL and X.BDREFCOL > CAT.BDREFCOL and X.BDREFCOL <= H.BDREFFN)";

constexpr int64_t kPercentualPisFolha = 1;  // MP 2.158-35/2001 art. 13


}  // namespace

void TRelAcompanhamentoFolhaMgr::Select_RelatorioAcompanhamento(const TSelecaoCodigos& empresas, int referenciaInicial,
                                                              int referenciaFinal, bool puxaFiliais, bool agrupaFiliais) {
    if (referenciaInicial <= 0 || referenciaFinal < referenciaInicial)
        throw Error("TRelAcompanhamentoFolhaMgr: the range of competences is empty");
    dados_ = {};
    Transaction t(db_.Connection(), DbContext::ReadOptions());
    // The companies of the run and the head office each is grouped under.
    std::map<int, int> grupoDe;
    for (const DbRow& r : t.Query("select BDCODEMP, BDCODMATRIZ from TEMPRESAS").rows) {
        const int empresa = r[0].AsInt32();
        const int matriz = r[1].IsNull() ? 0 : r[1].AsInt32();
        const bool propria = empresas.Vazia() || empresas.Contem(empresa);
        const bool filial = puxaFiliais && matriz > 0 && (empresas.Vazia() || empresas.Contem(matriz));
        if (!propria && !filial) continue;
        grupoDe[empresa] = puxaFiliais && agrupaFiliais && matriz > 0 ? matriz : empresa;
    }
    using Chave = std::pair<int, int>;  // own company, competence
    std::map<Chave, std::array<Currency, kColunas>> totais;
    auto linha = [&](const DbValue& empresa, int competencia) -> std::array<Currency, kColunas>* {
        if (grupoDe.count(empresa.AsInt32()) == 0) return nullptr;
        return &totais[{empresa.AsInt32(), competencia}];
    };
    const DbParams faixa{referenciaInicial, referenciaFinal};

    // The normal payroll by who was paid; a contract terminated in the month apart. Each column is
    // summed bare (a sum skips the empty ones) and the IRRF and FGTS parts added here, exactly.
    for (const DbRow& r :
         t.Query(std::string("select H.BDCODEMP, H.BDREFFN, ") + kGrupo +
                     ", iif(R.BDCODCOL is null, 0, 1), sum(H.BDTOTPROVFN), sum(H.BDTOTDESCFN), sum(H.BDLIQUIDO), "
                     "sum(H.BDVALARRE), sum(H.BDIRRFFN), sum(H.BDIRRF13FN), sum(H.BDIRRFFEFN), sum(H.BDFGTSFN), "
                     "sum(H.BDFGTS13FN) from KPXF_EMP_TFOLHANORMAL H" +
                     kCategoria +
                     " left join KPX_EMP_TRESCISAO R on R.BDCODEMP = H.BDCODEMP and R.BDCODCOL = H.BDCODCOL and "
                     "R.BDREFRESCISAO = H.BDREFFN where H.BDREFFN between ? and ? group by 1, 2, 3, 4",
                 faixa)
             .rows) {
        auto* l = linha(r[0], r[1].AsInt32());
        if (l == nullptr) continue;
        const int grupo = r[2].AsInt32();
        const bool rescisao = r[3].AsInt32() == 1;
        const Currency proventos = r[4].AsCurrency(), descontos = r[5].AsCurrency(), liquido = r[6].AsCurrency(), irrf = r[8].AsCurrency() + r[9].AsCurrency() + r[10].AsCurrency(),
                       fgts = r[11].AsCurrency() + r[12].AsCurrency();
        (*l)[cTOTARRED] += r[7].AsCurrency();
        static constexpr Coluna kProventos[] = {cTOTSAL, cTOTSALMENOR, cTOTSALPRO, cTOTSALSERV};
        static constexpr Coluna kDescontos[] = {cTOTDESC, cTOTDESCMENOR, cTOTDESCPRO, cTOTDESCSERV};
        static constexpr Coluna kIrrf[] = {cIRRFCOL, cIRRFCOL, cIRRFPRO, cIRRFSERV};
        (*l)[kProventos[grupo]] += proventos;
        (*l)[kDescontos[grupo]] += descontos;
        (*l)[kIrrf[grupo]] += irrf;
        if (rescisao) {
            (*l)[cLIQRESC] += liquido;
            (*l)[cGRRF] += fgts;
        } else {
            (*l)[grupo == gAutonomo ? cLIQSERV : cLIQUIDO] += liquido;
            (*l)[grupo == gAprendiz ? cFGTSMENOR : cFGTS] += fgts;
        }
    }
    // The fine of each termination by its reason, and the social contribution on its base.
    for (const DbRow& r : t.Query("select H.BDCODEMP, H.BDREFFN, coalesce(H.BDMULTAFGTS, 0), coalesce(H.BDBASEMULTAFGTS, 0), "
                                  "coalesce(PR.BDPERCMULTAFGTS, 0), coalesce(PR.BDPERCMULTAFGTSCS, 0) from "
                                  "KPXF_EMP_TFOLHANORMAL H join KPX_EMP_TRESCISAO R on R.BDCODEMP = H.BDCODEMP and R.BDCODCOL = "
                                  "H.BDCODCOL and R.BDREFRESCISAO = H.BDREFFN left join KPX_BASE_TPREPRESC PR on PR.BDCODPRES = "
                                  "R.BDCODPRES where H.BDREFFN between ? and ?",
                                  faixa)
                              .rows) {
        auto* l = linha(r[0], r[1].AsInt32());
        if (l == nullptr) continue;
        const Currency multa = r[2].AsCurrency(), base = r[3].AsCurrency(), percentual = r[4].AsCurrency(), social = r[5].AsCurrency();
        if (percentual == Currency::FromInteger(40)) (*l)[cGRRF40] += multa;
        if (percentual == Currency::FromInteger(20)) (*l)[cGRRF20] += multa;
        if (social > Currency()) (*l)[cGRRF10] += base.Percent(social, 2, RoundingRule::HalfUp);
    }
    // The 13th-salary advance and the 13th salary of the month.
    for (const DbRow& r : t.Query("select BDCODEMP, BDREFA13, sum(coalesce(BDLIQUIDO, 0)) from KPXF_EMP_TA13SAL where BDREFA13 "
                                  "between ? and ? group by 1, 2",
                                  faixa)
                              .rows)
        if (auto* l = linha(r[0], r[1].AsInt32())) (*l)[cTOTSALA13] += r[2].AsCurrency();
    for (const DbRow& r : t.Query("select V.BDCODEMP, V.BDREF13, sum(coalesce(V.BDVALV13, 0)) from KPXF_EMP_TVERBA13 V join "
                                  "KPX_BASE_TVERBAS TV on TV.BDCODVER = V.BDCODVER and TV.BDTIPOCODVER = 0 where V.BDREF13 "
                                  "between ? and ? group by 1, 2",
                                  faixa)
                              .rows)
        if (auto* l = linha(r[0], r[1].AsInt32())) (*l)[cTOTSAL13] += r[2].AsCurrency();
    // The vacations paid in the month.
    const TDateTime_VEK primeiroDia = TReferencia_VEK(referenciaInicial).GetPriDiaToDate(),
                        ultimoDia = TReferencia_VEK(referenciaFinal).GetUltDiaToDate();
    for (const DbRow& r : t.Query("select BDCODEMP, extract(year from BDDATAPAGFE) * 100 + extract(month from BDDATAPAGFE), "
                                  "sum(coalesce(BDLIQUIDO, 0)) from KPX_EMP_TFERIAS where BDDATAPAGFE between ? and ? group by 1, 2",
                                  {primeiroDia, ultimoDia})
                              .rows)
        if (auto* l = linha(r[0], r[1].AsInt32())) (*l)[cLIQFERIAS] += r[2].AsCurrency();
    // The union contributions withheld.
    for (const DbRow& r : t.Query("select V.BDCODEMP, V.BDREFFN, TV.BDTIPOSINDVER, sum(coalesce(V.BDVALVFN, 0)) from "
                                  "KPXF_EMP_TVERBAFN V join KPX_BASE_TVERBAS TV on TV.BDCODVER = V.BDCODVER where V.BDREFFN "
                                  "between ? and ? and TV.BDTIPOSINDVER between 1 and 7 group by 1, 2, 3",
                                  faixa)
                              .rows)
        if (auto* l = linha(r[0], r[1].AsInt32())) (*l)[kSindicato[r[2].AsInt32() - 1]] += r[3].AsCurrency();
    // The rural production's contributions, as the FunRural guides of the invoices take them: withheld
    // on the purchases from producers (FunRural) and due on the company's own sales (agro-industry).
    for (const DbRow& r :
         t.Query("select distinct BDCODEMP, BDREFNF from KPXF_EMP_TNFPRODRURAL where BDREFNF between ? and ?", faixa).rows) {
        auto* l = linha(r[0], r[1].AsInt32());
        if (l == nullptr) continue;
        const TGPSFunRuralEmitidosMGR::TotalFunRural total =
            TGPSFunRuralEmitidosMGR::TotalDaCompetencia(t, r[0].AsInt32(), r[1].AsInt32());
        (*l)[cVALFUNRURAL] += total.compra;
        (*l)[cVALAGROIND] += total.venda;
    }
    // PIS on the payroll, for the companies that pay it so at the competence: 1 % of the month's
    // salaries, rounded once.
    // The companies' rows up to the last competence are read once, by company and competence; the
    // one in force for a total is the last not after its competence.
    std::map<int, std::map<int, bool>> pisFolha;  // company -> competence -> pays PIS on the payroll
    for (const DbRow& r : t.Query("select BDCODEMP, BDREFEMP, coalesce(BDPISFOLHA, 'FALSE') from KPXF_BASE_TEMPGPS where "
                                  "BDREFEMP <= ?",
                                  {referenciaFinal})
                              .rows)
        pisFolha[r[0].AsInt32()][r[1].AsInt32()] = r[2].AsString() == "TRUE";
    for (auto& [chave, l] : totais) {
        const auto empresa = pisFolha.find(chave.first);
        if (empresa == pisFolha.end()) continue;
        const auto vigente = empresa->second.upper_bound(chave.second);
        if (vigente == empresa->second.begin() || !std::prev(vigente)->second) continue;
        l[cPERCPIS] = Currency::FromInteger(kPercentualPisFolha);
        l[cVALORPIS] = (l[cTOTSAL] + l[cTOTSALMENOR] + l[cTOTSAL13]).Percent(l[cPERCPIS], 2, RoundingRule::HalfUp);
    }
    t.Commit();

    // Grouped under the head office when asked: the rate of PIS stays, the amounts add.
    std::map<Chave, std::array<Currency, kColunas>> agrupados;
    for (const auto& [chave, l] : totais) {
        auto& destino = agrupados[{grupoDe.at(chave.first), chave.second}];
        for (size_t c = 0; c < kColunas; ++c) {
            if (c == cPERCPIS) {
                if (destino[c].IsZero()) destino[c] = l[c];
                continue;
            }
            destino[c] += l[c];
        }
    }
    for (const char* c : {"BDCODEMP", "BDCOMPETENCIA"}) dados_.columns.emplace_back().name = c;
    for (const char* c : kNomes) dados_.columns.emplace_back().name = c;
    for (const auto& [chave, l] : agrupados) {
        DbRow row{DbValue(chave.first), DbValue(chave.second)};
        for (const Currency& v : l) row.push_back(DbValue(v));
        dados_.rows.push_back(std::move(row));
    }
}

}  // namespace pm
