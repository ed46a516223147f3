#include "platform/paycontrols/provisao/TLeitorProvisaoFerias.h"

#include "platform/paycontrols/medias/TMedias.h"

#include <string>
#include <string_view>

#include "platform/core/TReferencia_VEK.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/ferias/LeDadosPeriodoAquisitivo.h"
#include "platform/paycontrols/model/ConsultaDaEmpresa.h"

namespace pm {
namespace {

constexpr int kProventoFerias = 0;  // TTipoCodVerba::Provento

// The classes of the items paid for vacations: with a vacation (its days, sold days and their
// averages, the double of days given late; the one-thirds) and by a termination (overdue, their
// double, proportional).
constexpr std::string_view kFeriasPagas[] = {"6.001.0.0", "6.001.0.1", "6.001.0.3", "6.002.0.0"};
constexpr std::string_view kTercosPagos[] = {"6.001.0.2", "6.001.0.4", "6.002.0.1"};
constexpr std::string_view kDobraPaga[] = {"6.001.0.3"};
constexpr std::string_view kTercoDobraPago[] = {"6.001.0.4"};
constexpr std::string_view kFeriasVencidas[] = {"0.900.2.0", "0.900.2.2"};
constexpr std::string_view kTercosVencidos[] = {"0.900.2.1", "0.900.2.3"};
constexpr std::string_view kFeriasProporcionais[] = {"0.900.2.4"};
constexpr std::string_view kTercosProporcionais[] = {"0.900.2.5"};

template <size_t N>
bool EntreAsClasses(std::string_view classe, const std::string_view (&classes)[N]) {
    for (std::string_view c : classes)
        if (classe.starts_with(c)) return true;
    return false;
}

// The items of the stored normal payrolls, with their register.
constexpr const char* kItensDaFolha =
    " from KPXF_EMP_TFOLHANORMAL F join KPXF_EMP_TVERBAFN V on V.BDCODEMP = F.BDCODEMP and V.BDCODCOL = F.BDCODCOL and "
    "V.BDREFFN = F.BDREFFN join KPX_BASE_TVERBAS B on B.BDCODVER = V.BDCODVER";

// The columns of the accrual kept for the month after, from `de` on.
constexpr const char* kColunasFeriasAnterior =
    "BDINIPERAQUISPFER, BDLINHAPFER, coalesce(BDPROPPFER, 0), coalesce(BDFERIASPFER, 0), coalesce(BDUMTERCOPFER, 0), "
    "coalesce(BDFGTSPFER, 0), coalesce(BDINSSPFER, 0), coalesce(BDTERCFPASPFER, 0), coalesce(BDCNAERATPFER, 0), "
    "coalesce(BDRATAPOPFER, 0), coalesce(BDPISPFER, 0)";

void TomaAnterior(std::map<TDateTime_VEK, TProvisaoFeriasAnterior>& anteriores, const DbRow& r, size_t de) {
    TProvisaoFeriasAnterior& a = anteriores[r[de].AsDate()];
    a.existe = true;
    const TEncargos encargos{r[de + 5].AsCurrency(), r[de + 6].AsCurrency(), r[de + 7].AsCurrency(),
                             r[de + 8].AsCurrency(), r[de + 9].AsCurrency(), r[de + 10].AsCurrency()};
    if (r[de + 1].AsInt32() == lpfFerias) {
        a.avos = static_cast<int>(r[de + 2].AsCurrency().IntegerPart());
        a.ferias = r[de + 3].AsCurrency();
        a.terco = r[de + 4].AsCurrency();
        a.encargosDevido = encargos;
    } else {
        a.saldoFerias = r[de + 3].AsCurrency();
        a.saldoTerco = r[de + 4].AsCurrency();
        a.encargosSaldo = encargos;
    }
}

}  // namespace

std::map<TDateTime_VEK, TProvisaoFeriasAnterior> TLeitorProvisaoFerias::LeAnteriores(Transaction& t, int empresa,
                                                                                    int colaborador, int referencia) {
    std::map<TDateTime_VEK, TProvisaoFeriasAnterior> anteriores;
    for (const DbRow& r : t.Query(std::string("select ") + kColunasFeriasAnterior +
                                      " from KPXF_EMP_TPROVISAOFERIAS where BDCODEMP = ? and BDCODCOL = ? and BDREFPFER = ? "
                                      "and BDLINHAPFER in (?, ?)",
                                  {empresa, colaborador, referencia, static_cast<int>(lpfFerias), static_cast<int>(lpfSaldo)})
                              .rows)
        TomaAnterior(anteriores, r, 0);
    return anteriores;
}

TLeitorProvisaoFerias::TMeses TLeitorProvisaoFerias::LeMeses(Transaction& t, int empresa, int colaborador) const {
    const TReferencia_VEK mes(referencia_);
    const int referencia = referencia_, anterior = mes.AddMonths(-1).GetAnoMesDB();
    const auto consulta = [&](const std::string& sql, const char* coluna, const DbParams& params) {
        return ConsultaDaEmpresa(t, sql, coluna, empresa, colaborador, params);
    };
    TMeses meses;
    for (auto& [col, periodos] : LeDadosPeriodosAquisitivos(t, empresa, colaborador)) meses[col].periodos = std::move(periodos);
    for (const DbRow& r : consulta("select BDCODCOLDEST, BDCODEMPORIG, BDCODCOLORIG from KPX_EMP_TTRANSCOL where "
                                   "BDCODEMPDEST = ?{} and BDREFTRF = ?",
                                   "BDCODCOLDEST", {referencia})
                              .rows) {
        TMes& m = meses[r[0].AsInt32()];
        if (m.transferidoEntrada) continue;  // the first transfer of the month, as one row is read
        m.transferidoEntrada = true;
        m.empresaOrigem = r[1].AsInt32();
        m.colaboradorOrigem = r[2].AsInt32();
    }
    for (const DbRow& r : consulta("select distinct BDCODCOLORIG from KPX_EMP_TTRANSCOL where BDCODEMPORIG = ?{} and "
                                   "BDREFTRF = ? and BDCODEMPDEST is not null",
                                   "BDCODCOLORIG", {referencia})
                              .rows)
        meses[r[0].AsInt32()].transferidoSaida = true;
    for (const DbRow& r : consulta(std::string("select BDCODCOL, ") + kColunasFeriasAnterior +
                                       " from KPXF_EMP_TPROVISAOFERIAS where BDCODEMP = ?{} and BDREFPFER = ? and "
                                       "BDLINHAPFER in (?, ?)",
                                   "BDCODCOL", {anterior, static_cast<int>(lpfFerias), static_cast<int>(lpfSaldo)})
                              .rows)
        TomaAnterior(meses[r[0].AsInt32()].anteriores, r, 1);
    for (auto& [codigo, medias] :
         TMedias::LeLancamentos(t, empresa, colaborador, mes.AddMonths(-12).GetAnoMesDB(), anterior))
        meses[codigo].variaveis = std::move(medias);
    // the exposure occurrence in force: the last row of each employee up to the competence
    for (const DbRow& r : consulta("select BDCODCOL, coalesce(BDOCORRENCIACOL, 0) from KPXF_EMP_TCOLCON_FGTSGPS where "
                                   "BDCODEMP = ?{} and BDREFCOL <= ? order by BDCODCOL, BDREFCOL",
                                   "BDCODCOL", {referencia})
                              .rows)
        meses[r[0].AsInt32()].ocorrencia = r[1].AsInt32();
    // the vacations paid in the month, by period and class
    for (const DbRow& r : consulta("select F.BDCODCOL, F.BDINIPERAQUISFE, B.BDCLAVER, sum(V.BDVALVFE) from KPX_EMP_TFERIAS F "
                                   "join KPXF_EMP_TVERBAFE V on V.BDCODEMP = F.BDCODEMP and V.BDCODCOL = F.BDCODCOL and "
                                   "V.BDINIPERAQUISFE = F.BDINIPERAQUISFE and V.BDCODFE = F.BDCODFE join KPX_BASE_TVERBAS B "
                                   "on B.BDCODVER = V.BDCODVER where F.BDCODEMP = ?{} and F.BDREFPAGFE = ? and "
                                   "(B.BDCLAVER starting with ? or B.BDCLAVER starting with ?) group by F.BDCODCOL, "
                                   "F.BDINIPERAQUISFE, B.BDCLAVER",
                                   "F.BDCODCOL", {referencia, std::string("6.001.0."), std::string("6.002.0.")})
                              .rows) {
        if (r[3].IsNull()) continue;
        const std::string classe = r[2].AsString();
        TPago& pago = meses[r[0].AsInt32()].pagos[r[1].AsDate()];
        if (EntreAsClasses(classe, kFeriasPagas)) pago.ferias += r[3].AsCurrency();
        if (EntreAsClasses(classe, kTercosPagos)) pago.terco += r[3].AsCurrency();
        if (EntreAsClasses(classe, kDobraPaga)) pago.dobra += r[3].AsCurrency();
        if (EntreAsClasses(classe, kTercoDobraPago)) pago.tercoDobra += r[3].AsCurrency();
    }
    // what the month's payroll paid for vacations on a termination, by class
    for (const DbRow& r : consulta(std::string("select F.BDCODCOL, B.BDCLAVER, sum(V.BDVALVFN)") + kItensDaFolha +
                                       " where F.BDCODEMP = ?{} and F.BDREFFN = ? and B.BDCLAVER starting with ? group by "
                                       "F.BDCODCOL, B.BDCLAVER",
                                   "F.BDCODCOL", {referencia, std::string("0.900.2.")})
                              .rows) {
        if (r[2].IsNull()) continue;
        const std::string classe = r[1].AsString();
        TMes& m = meses[r[0].AsInt32()];
        const Currency valor = r[2].AsCurrency();
        if (EntreAsClasses(classe, kFeriasVencidas)) m.vencidas.ferias += valor;
        if (EntreAsClasses(classe, kTercosVencidos)) m.vencidas.terco += valor;
        if (EntreAsClasses(classe, kFeriasProporcionais)) m.proporcionais.ferias += valor;
        if (EntreAsClasses(classe, kTercosProporcionais)) m.proporcionais.terco += valor;
    }
    return meses;
}

}  // namespace pm
