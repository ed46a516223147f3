#include "platform/vekcontrols2/TDesligamentoESocial.h"

#include "platform/core/Texts.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/vekcontrols2/TRemuneracaoESocial.h"
#include "platform/vekcontrols2/ValorPorCompetencia.h"

namespace pm {
namespace {

constexpr int kCategoriaIntermitente = 111;
// The kind of notice the termination entry stores for one paid without being worked (TAvPResc::aprIndenizado).
constexpr int kAvisoIndenizado = 0;

}  // namespace

std::optional<TDesligamentoESocial> TDesligamentoESocial::Le(Transaction& t, int empresa, int colaborador, int competencia) {
    const DbRows r = t.Query(
        "select R.BDDATARESCISAO, R.BDDATAAVPREVIO, R.BDPROJECAOAVISO, P.BDCODMOTESRESC, C.BDCPFCOL, C.BDMATRICULA, "
        "R.BDINDPENALIM, R.BDPERFGTSRESC, R.BDVALFGTSRESC, R.BDTIPOAVPREV from KPX_EMP_TRESCISAO R join KPX_EMP_TCOLCON C on C.BDCODEMP = R.BDCODEMP and C.BDCODCOL = R.BDCODCOL "
        "left join KPX_BASE_TPREPRESC P on P.BDCODPRES = R.BDCODPRES "
        "where R.BDCODEMP = ? and R.BDCODCOL = ? and R.BDREFRESCISAO = ? and R.BDDATARESCISAO is not null",
        {empresa, colaborador, competencia});
    if (r.rows.empty()) return std::nullopt;
    const DbRow& l = r.rows.front();
    TDesligamentoESocial d;
    d.data = l[0].AsDate();
    if (!l[1].IsNull()) d.aviso = l[1].AsDate();
    if (!l[2].IsNull() && l[2].AsDate() > d.data) d.projecaoAviso = l[2].AsDate();
    d.avisoIndenizado = l[9].IsNull() ? !d.projecaoAviso.IsEmpty() : l[9].AsInt32() == kAvisoIndenizado;
    d.motivoESocial = l[3].IsNull() ? 0 : l[3].AsInt32();
    d.cpf = l[4].IsNull() ? std::string() : OnlyDigits(l[4].AsString());
    const std::string matricula = l[5].IsNull() ? std::string() : std::string(Trim(l[5].AsString()));
    d.matricula = matricula.empty() ? std::to_string(colaborador) : matricula;
    if (!l[6].IsNull()) d.pensaoAlimenticia = l[6].AsInt32();
    if (!l[7].IsNull()) d.percentualPensao = l[7].AsCurrency();
    if (!l[8].IsNull()) d.valorPensao = l[8].AsCurrency();
    const DbValue categoria =
        ValorPorCompetencia(t, "BDCATEGORIAESOCIAL", "KPXF_EMP_TCOLCON_FGTSGPS", empresa, colaborador, competencia);
    d.categoria = categoria.IsNull() ? 0 : categoria.AsInt32();
    if (d.categoria == kCategoriaIntermitente)
        d.diasIntermitente = TRemuneracaoESocial::DiasIntermitentes(t, empresa, colaborador, competencia);
    return d;
}

}  // namespace pm
