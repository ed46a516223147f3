#pragma once
#include <cstdint>
#include <string>

#include "entries/TDescritorConsultaPlanLanc.h"
#include "platform/ui/TWeakRef.h"
#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/vekcontrols/TfrConsulta_Padrao_VEK.h"

namespace pm {

class TConsultaPlanLancMGR;
class TEdit_Codigo_Padrao;
class TEdit_Date_Padrao_VEK;
class TForm;

// The consult of the stored rows of a verba-entry worksheet (this class: the normal payroll's;
// its twins give their descriptor). Opened by the worksheet with the worksheet's worker edit as
// owner, it lists the rows of the company, worker and competence typed there (every row of what
// is not typed) and hides the company and worker columns it is narrowed to. Earnings are drawn in
// blue and the other rows in red while spDestacar is down. Enter, a double click or spOK brings
// the row back into the worksheet's fields and closes. Rows placed by other modules (time cards,
// automatic origins) cannot be deleted here. Its rights are the worksheet's.
class TfrConsultaPlanLanc : public TfrConsulta_Padrao_VEK {
public:
    explicit TfrConsultaPlanLanc(TComponent* owner);

    const TDescritorConsultaPlanLanc& Descritor() const { return *descritor_; }

    TFieldsContainerFolha* fcPlanLanc;
    TSpeedButton* spDestacar;

    void SetListaObj(const TListaObj& lista) override;
    // The selected row into the worksheet's fields, then the consult closes; false (nothing
    // done) without a row or when the opener is not the consult's worksheet.
    bool SetPuxaDados();

protected:
    TfrConsultaPlanLanc(TComponent* owner, const TDescritorConsultaPlanLanc& descritor);

    TDAOFactory* SetDAOFactory() override;
    void FormCreate() override;
    void FormShow() override;
    void FormKeyDown(uint16_t& key, TShiftState shift) override;
    std::string MotivoNaoExclui(int registro) const override;

private:
    // The worker edit that owns the consult, and its company edit; nullptr when opened otherwise.
    TEdit_Codigo_Padrao* EditColaborador() const;
    TEdit_Codigo_Padrao* EditEmpresa() const;
    // The screen the consult was opened from, and that screen when it is the consult's worksheet.
    TForm* Abridor() const;
    TForm* Planilha() const;
    void LeFiltrosDoAbridor();
    void SelecionaLinhas();
    void MontaTitulo();
    void MostraDado(const std::string& coluna, const DbValue& valor, std::string& texto) const;
    void DesenhaCelula(int row, TCellStyle& style) const;

    const TDescritorConsultaPlanLanc* descritor_;
    TConsultaPlanLancMGR* dao_ = nullptr;
    int codEmp_ = 0;
    int codCol_ = 0;
    int referencia_ = 0;
    bool chamadaPeloCalculo_ = false;
    TWeakRef<TEdit_Date_Padrao_VEK> edDataFim_;
    TWeakRef<TEdit_Date_Padrao_VEK> edDataIni_;
};

}  // namespace pm
