/*
 * Lists vacations paid for days not yet acquired and works out how much of their values was paid
 * ahead. It runs in two steps: Seleciona reads the candidate rows with zero columns reserved for
 * the results, then Preenche fills those columns and drops the rows with no advanced day. For each
 * row, Preenche takes the acquired right from the period that starts on the vacation's date and
 * the one-third from its verbas, and hands both to Calcula, which does arithmetic only. Both steps
 * need the same cut date, or the selection and the measured right would refer to different days.
 */
#include "reports/TRelFeriasAntecipadasMgr.h"

#include <map>

#include "platform/dao/TSQLMGR.h"
#include "platform/paycontrols/ferias/LeDadosPeriodoAquisitivo.h"
#include "platform/paycontrols/ferias/TPeriodoAquisitivo.h"
#include "reports/ComumRelatorios.h"

namespace pm {
namespace {

constexpr const char* kUmTercoFerias = "0.800.0.1";  // the constitutional third of vacations


}  // namespace

DbRows TRelFeriasAntecipadasMgr::Seleciona(const SqlCommand& empresas, const SqlCommand& colaboradores,
                                            const TDateTime_VEK& corte, int ordem) {
    std::string sql =
        "select FER.BDCODEMP, FER.BDCODCOL, FER.BDINIPERAQUISFE, FER.BDINIPERGOZOFE, FER.BDFIMPERAQUISFE, FER.BDFIMPERGOZOFE, "
        "FER.BDDATAPAGFE, FER.BDQTDGOZOFE, FER.BDQTDABONOFE, FER.BDSALDOINIFE, FER.BDSALDOFIMFE, FER.BDBASEINSSFE, "
        "FER.BDALIQINSSFE, FER.BDVALORINSSFE, FER.BDSALBASEFE, FER.BDDATABAIXAFE, FER.BDREFPAGABOFE, FER.BDLIQUIDO, "
        "FER.BDREFINIFE, FER.BDREFFIMFE, FER.BDDATAPROCFE, FER.BDHORAPROCFE, FER.BDORDEM, cast(null as date) BDDATAAVISO, "
        "FER.BDCODFE, COLCAD.BDNOMCOL, EMPREF.BDNOMEMP";
    // Preenche finds these columns by name to write its results, so a name changed here must
    // change there too.
    for (const char* c : {"BDDIASDIREITO", "BDDIASANTECIPADOS", "BDUMTERCO", "BDUMTERCOPROP", "BDBASEINSSFEPROP",
                          "BDVALORINSSFEPROP", "BDLIQUIDOPROP"})
        sql += std::string(", cast(0 as numeric(18,4)) ") + c;
    // The inner join to the company's latest reference row drops a vacation whose company has
    // none, while the left join keeps one whose employee has no registration row.
    sql += " from KPX_EMP_TFERIAS FER"
           " left outer join VW_KPX_EMP_TCOLCON_CAD COLCAD on COLCAD.BDCODEMP = FER.BDCODEMP and COLCAD.BDCODCOL = FER.BDCODCOL"
           " join TEMPRESAS_REF EMPREF on EMPREF.BDCODEMP = FER.BDCODEMP and EMPREF.BDREFEMP = (select max(X.BDREFEMP) from "
           "TEMPRESAS_REF X where X.BDCODEMP = FER.BDCODEMP)"
           " where FER.BDDATAPAGFE is not null and FER.BDINIPERGOZOFE <= FER.BDFIMPERAQUISFE and FER.BDFIMPERAQUISFE > ?";
    // The cut date goes in first because its placeholder precedes those of the two conditions.
    // Each condition then adds its text and its parameters in the same pass, which keeps the two
    // in step.
    DbParams p{corte};
    for (const SqlCommand* c : {&empresas, &colaboradores}) {
        if (c->sql.empty()) continue;
        sql += " and " + c->sql;
        p.insert(p.end(), c->params.begin(), c->params.end());
    }
    sql += ordem == 0 ? " Order by FER.BDCODEMP, FER.BDCODCOL, BDINIPERAQUISFE ASC"
                      : " Order by EMPREF.BDNOMEMP, FER.BDCODEMP, COLCAD.BDNOMCOL, FER.BDCODCOL, BDINIPERAQUISFE ASC";
    TSQLMGR q(db_);
    q.CommandText(sql, CommandMode::Open, p);
    return q.RowsHeld();
}

// The vacation's own one-third: its verbas classified as the constitutional third.
Currency TRelFeriasAntecipadasMgr::UmTerco(int empresa, int colaborador, const DbValue& iniPerAquis, int codigo) {
    TSQLMGR q(db_);
    q.CommandText("select sum(V.BDVALVFE) BDUMTERCO from KPXF_EMP_TVERBAFE V join KPX_BASE_TVERBAS B on B.BDCODVER = "
                  "V.BDCODVER where V.BDCODEMP = ? and V.BDCODCOL = ? and V.BDINIPERAQUISFE = ? and V.BDCODFE = ? and "
                  "B.BDCLAVER starting with ?",
                  CommandMode::Open, {empresa, colaborador, iniPerAquis, codigo, std::string(kUmTercoFerias)});
    return q.FN("BDUMTERCO").Value().AsCurrency();
}

std::optional<TRelFeriasAntecipadasMgr::Antecipacao> TRelFeriasAntecipadasMgr::Calcula(
    Currency gozados, std::optional<Currency> direito, bool corteAntesDoPeriodo, Currency liquido, Currency umTerco,
    Currency baseInss, Currency valorInss) {
    // A missing right counts as zero, so the whole vacation is advanced. With 30 days enjoyed and
    // 20 acquired, 10 are in advance.
    const Currency antecipados = gozados - direito.value_or(Currency());
    // This comes before the test of the cut date, so a right that covers the days enjoyed gives no
    // result even when the cut precedes the period.
    if (antecipados.Sign() <= 0) return std::nullopt;
    Antecipacao a;
    if (corteAntesDoPeriodo) {
        a.diasAntecipados = gozados;
        a.liquido = liquido;
        a.umTerco = umTerco;
        a.baseInss = baseInss;
        a.valorInss = valorInss;
        return a;
    }
    a.diasDireito = direito.value_or(Currency());
    a.diasAntecipados = antecipados;
    a.liquido = liquido.Prorated(antecipados, gozados, 2, RoundingRule::HalfUp);
    a.umTerco = umTerco.Prorated(antecipados, gozados, 2, RoundingRule::HalfUp);
    // Truncating shows at the cent: 200.00 over 10 of 30 days is 66.666..., kept as 66.66, where
    // half-up would give 66.67.
    a.baseInss = baseInss.Prorated(antecipados, gozados, 2, RoundingRule::Truncate);
    a.valorInss = valorInss.Prorated(antecipados, gozados, 2, RoundingRule::Truncate);
    return a;
}

void TRelFeriasAntecipadasMgr::Preenche(DbRows& linhas, const TDateTime_VEK& corte) {
    // Keeps the period data by company and employee, so a person with several vacations is read
    // once per call.
    std::map<std::pair<int, int>, TDadosPeriodoAquisitivo> dados;
    std::vector<DbRow> ficam;
    const auto col = [&](const char* nome) { return static_cast<size_t>(linhas.IndexOf(nome)); };
    for (DbRow& row : linhas.rows) {
        const int empresa = row[col("BDCODEMP")].AsInt32(), colaborador = row[col("BDCODCOL")].AsInt32();
        auto d = dados.find({empresa, colaborador});
        if (d == dados.end()) d = dados.emplace(std::pair(empresa, colaborador), LeDadosPeriodoAquisitivo(db_, empresa, colaborador)).first;
        const TDateTime_VEK inicio = row[col("BDINIPERAQUISFE")].AsDate();
        TPeriodoAquisitivo periodos;
        periodos.FDataPagFer = row[col("BDDATAPAGFE")].AsDate();
        // Stays empty when no period returned starts on the vacation's own date.
        std::optional<Currency> direito;
        for (const TPerAqui& p : periodos.GetPeriodosAquisitivosAntecipados(d->second, corte))
            if (p.FPerAquiIni == inicio) {
                direito = p.FDiasDireitoFerPeriodoSP;
                break;
            }
        const Currency umTerco = UmTerco(empresa, colaborador, row[col("BDINIPERAQUISFE")], row[col("BDCODFE")].AsInt32());
        // The negated comparison counts a cut on the very first day of the period as being before
        // it.
        const auto a = Calcula(row[col("BDQTDGOZOFE")].AsCurrency(), direito, !(corte > inicio), row[col("BDLIQUIDO")].AsCurrency(), umTerco,
                               row[col("BDBASEINSSFE")].AsCurrency(), row[col("BDVALORINSSFE")].AsCurrency());
        if (!a) continue;
        row[col("BDUMTERCO")] = umTerco;
        row[col("BDDIASDIREITO")] = a->diasDireito;
        row[col("BDDIASANTECIPADOS")] = a->diasAntecipados;
        row[col("BDLIQUIDOPROP")] = a->liquido;
        row[col("BDUMTERCOPROP")] = a->umTerco;
        row[col("BDBASEINSSFEPROP")] = a->baseInss;
        row[col("BDVALORINSSFEPROP")] = a->valorInss;
        // The row is moved only after its last cell is written. Rows skipped above never reach
        // this list, which is how they leave the result.
        ficam.push_back(std::move(row));
    }
    linhas.rows = std::move(ficam);
}

}  // namespace pm
