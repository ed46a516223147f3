#pragma once
#include "platform/core/Currency.h"
#include "platform/ui/TEdit_Numerico_Padrao_VEK.h"
#include "platform/ui/TWeakRef.h"

namespace pm {

class TEdit_Codigo_Padrao;
class TEdit_Date_Padrao_VEK;

// The reference edit of the entry screens. Bound to the company, date and verba edits of its
// screen, it holds hours as hours and minutes ("07:30", kept as 7,30) when the company keeps its
// references so at the date's month and the verba's reference is in hours; otherwise it is the
// plain number edit.
class TEdit_Ref_Horas : public TEdit_Numerico_Padrao_VEK {
public:
    static constexpr const char* kHorasInvalidas =
        "Referência em horas inválida: informe horas e minutos (07:30), com os minutos menores que 60.";

    explicit TEdit_Ref_Horas(TComponent* owner);

    void SetVinculo(TEdit_Codigo_Padrao* empresa, TEdit_Date_Padrao_VEK* data, TEdit_Codigo_Padrao* verba);
    // Asks the company and the verba again and shows the reference in the notation that applies.
    void AtualizaFormato();
    bool EmHoras() const { return emHoras_; }

    // The reference (hours and minutes as 7,30); EConvertError when the text is none.
    Currency GetReferencia() const;
    void SetReferencia(Currency referencia);
    // Empty or zero.
    bool Zerada() const;
    // The check before a run: in hours, minutes below 60. False after telling the user, with
    // the focus on the edit.
    bool VerificaRefHoras(int modo);

    void DoEnter() override;
    void DoExit() override;

private:
    bool ConsultaEmHoras() const;

    TWeakRef<TEdit_Codigo_Padrao> empresa_;
    TWeakRef<TEdit_Date_Padrao_VEK> data_;
    TWeakRef<TEdit_Codigo_Padrao> verba_;
    bool emHoras_ = false;
};

}  // namespace pm
