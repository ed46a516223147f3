/*
 * Keeps one reference edit in either of two notations, plain number or hours and minutes, with
 * emHoras_ telling which one the text is in. The bound company, date and verba edits decide the
 * notation through a query, which runs again on entry and before a run's check. Reading, writing,
 * the zero test and the exit check all branch on emHoras_, so the flag and the text must change
 * together, as AtualizaFormato does.
 */
#include "platform/screens/paycontrols/TEdit_Ref_Horas.h"

#include "platform/core/EConvertError.h"
#include "platform/core/Texts.h"
#include "platform/dao/TSQLMGR.h"
#include "platform/db/DbContext.h"
#include "platform/paycontrols/verbas/HorasMinutos.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EAbort.h"
#include "platform/ui/TEdit_Codigo_Padrao.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/vekcontrols/TControleUsuario.h"
#include "platform/veklink/THostContext.h"

namespace pm {

namespace {
}

TEdit_Ref_Horas::TEdit_Ref_Horas(TComponent* owner) : TEdit_Numerico_Padrao_VEK(owner) {}

void TEdit_Ref_Horas::SetVinculo(TEdit_Codigo_Padrao* empresa, TEdit_Date_Padrao_VEK* data, TEdit_Codigo_Padrao* verba) {
    empresa_ = TWeakRef<TEdit_Codigo_Padrao>(empresa);
    data_ = TWeakRef<TEdit_Date_Padrao_VEK>(data);
    verba_ = TWeakRef<TEdit_Codigo_Padrao>(verba);
}

// Answers false, meaning the plain number, while an edit is unbound, gone or not filled in, so the
// query runs with complete keys.
bool TEdit_Ref_Horas::ConsultaEmHoras() const {
    TEdit_Codigo_Padrao* empresa = empresa_.Get();
    TEdit_Date_Padrao_VEK* data = data_.Get();
    TEdit_Codigo_Padrao* verba = verba_.Get();
    if (empresa == nullptr || data == nullptr || verba == nullptr) return false;
    if (!empresa->ValorInformado() || !verba->ValorInformado() || data->GetData_AnoMesBD() == 0) return false;
    DbContext& db = HostOf(*this).Servico<DbContext>("ler a forma das referências de " + Name());
    TSQLMGRHandle sql = TSQLMGR::getSQLMgr_do_Pool(db);
    // The subquery picks the company's latest settings not after the month: with settings from
    // 202401 and 202406, the month 202405 uses those of 202401. The left join keeps the verba's
    // row when the company has none, and BDREFHOREMP then comes null.
    sql->CommandText(
        "select first 1 K.BDREFHOREMP, V.BDTIPOREFVER from KPX_BASE_TVERBAS V "
        "left join KPXF_BASE_TEMPCALC K on K.BDCODEMP = ? and K.BDREFEMP = "
        "(select max(X.BDREFEMP) from KPXF_BASE_TEMPCALC X where X.BDCODEMP = ? and X.BDREFEMP <= ?) "
        "where V.BDCODVER = ?",
        CommandMode::Open,
        {empresa->ValorInteger(), empresa->ValorInteger(), data->GetData_AnoMesBD(), verba->ValorInteger()});
    return !sql->IsEmpty() && !sql->FN("BDREFHOREMP").IsNull() && sql->FN("BDREFHOREMP").AsFlag() &&
           sql->FN("BDTIPOREFVER").AsInteger() == kReferenciaEmHoras;
}

void TEdit_Ref_Horas::AtualizaFormato() {
    const bool emHoras = ConsultaEmHoras();
    if (emHoras == emHoras_) return;
    // The number typed keeps its meaning: 7,30 in one notation is 07:30 in the other.
    const std::string texto = Text();
    // The text must be read under the old notation before emHoras_ changes. Text that cannot be
    // read leaves this empty, and it then stays in the edit untouched.
    std::optional<Currency> valor;
    if (emHoras_) {
        valor = LeHorasMinutos(texto);
    } else if (ValidaValor()) {
        valor = GetValor();
    }
    emHoras_ = emHoras;
    if (valor) SetReferencia(*valor);
}

Currency TEdit_Ref_Horas::GetReferencia() const {
    if (!emHoras_) return GetValor();
    if (Trim(Text()).empty()) return Currency();
    const std::optional<Currency> horas = LeHorasMinutos(Text());
    if (!horas) throw EConvertError("\"" + Text() + "\" não é uma referência em horas (" + Name() + ")");
    return *horas;
}

void TEdit_Ref_Horas::SetReferencia(Currency referencia) {
    if (!emHoras_) {
        SetValor(referencia);
        return;
    }
    // A value that does not form valid hours and minutes is shown as a number with two decimals
    // instead of being forced into the notation.
    SetText(HorasMinutosValidas(referencia) ? FormataHorasMinutos(referencia) : referencia.ToString(2, false));
}

// Unreadable text is not zero: it answers false in both notations, so a caller does not mistake a
// typing error for an empty reference.
bool TEdit_Ref_Horas::Zerada() const {
    if (emHoras_) {
        const std::optional<Currency> horas = LeHorasMinutos(Text());
        return Trim(Text()).empty() || (horas && horas->Raw() == 0);
    }
    return ValidaValor() && GetValor().Raw() == 0;
}

bool TEdit_Ref_Horas::VerificaRefHoras(int) {
    // The company, month or verba may have changed since the edit was last entered, so the
    // notation is settled before the text is judged by it. A plain number passes without a check
    // here.
    AtualizaFormato();
    if (!emHoras_ || Trim(Text()).empty() || LeHorasMinutos(Text())) return true;
    SetInconsistente(true);
    DlgWarOk(this, kHorasInvalidas);
    if (CanFocus()) SetFocus();
    return false;
}

void TEdit_Ref_Horas::DoEnter() {
    AtualizaFormato();
    TEdit_Numerico_Padrao_VEK::DoEnter();
}

void TEdit_Ref_Horas::DoExit() {
    if (!emHoras_) {
        TEdit_Numerico_Padrao_VEK::DoExit();
        return;
    }
    if (!GetExitAcima() && !Trim(Text()).empty()) {
        const std::optional<Currency> horas = LeHorasMinutos(Text());
        if (!horas) {
            SetInconsistente(true);
            DlgWarOk(this, kHorasInvalidas);
            // Abort raises, so the exit stops here and neither the reformatting nor the base exit
            // below runs.
            Abort();
        }
        SetInconsistente(false);
        SetText(FormataHorasMinutos(*horas));
    }
    // The number edit's own check would refuse the hours notation.
    TEdit::DoExit();
}

}  // namespace pm
