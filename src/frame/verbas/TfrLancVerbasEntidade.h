#pragma once
#include <string>
#include <vector>

#include "frame/verbas/TDescritorVerbas.h"
#include "frame/verbas/TVerbasEntidadeMGR.h"
#include "platform/vekcontrols/TfrCadastro_Padrao_VEK.h"
#include "platform/vekcontrols/TFieldsContainerFolha.h"

namespace pm {

class TCheckBox;
class TEdit;
class TEdit_Codigo_Padrao;
class TEdit_Codigo_Search_VEK;
class TEdit_Verba_Search;
class TLabel;

// The entry screen of one member of the standing verbas (a union's, a company's, an employee's
// ... verbas sim or não, and the contributors'): the entity's keys, the verba, the validity as
// day, month and year (a part left empty is 0), and the formulas (sim) or the condition and
// the vacation and 13th flags (não). Every member is this class on its own descriptor, and is
// registered under the descriptor's class name.
//
// A save refuses a validity that is no date and an end before the start, a formula the payroll's
// formula language cannot compile (with its message and position), and, for the contributors,
// a second row of one verba with the same start. The consigned-loan verbas are emptied from the
// verba edit as soon as they are typed.
class TfrLancVerbasEntidade : public TfrCadastro_Padrao_VEK {
public:
    TfrLancVerbasEntidade(TComponent* owner, const TDescritorVerbas& descritor);

    std::string ClassName() const override { return descritor_->tela; }
    const TDescritorVerbas& Descritor() const { return *descritor_; }

    void SetListaObj(const TListaObj& lista) override;

    TFieldsContainerFolha* Container;
    std::vector<TEdit_Codigo_Search_VEK*> edChaves;  // the entity's key edits, in key order
    TEdit_Codigo_Padrao* edChave = nullptr;          // the row number of the contributors' rows
    TEdit_Verba_Search* edCodVer;
    TEdit_Codigo_Padrao* edDiaInicial;
    TEdit_Codigo_Padrao* edMesInicial;
    TEdit_Codigo_Padrao* edAnoInicial;
    TEdit_Codigo_Padrao* edDiaFinal;
    TEdit_Codigo_Padrao* edMesFinal;
    TEdit_Codigo_Padrao* edAnoFinal;
    TEdit* edFormulaReferenciaAux = nullptr;
    TEdit* edFormulaReferencia = nullptr;
    TEdit* edFormulaValor = nullptr;
    TCheckBox* ckFerias = nullptr;
    TCheckBox* ck13 = nullptr;
    TEdit* edCondicao = nullptr;
    TSpeedButton* spCopiar = nullptr;

    void edCodVerExit(TObject* sender);
    void ContainerValidateOK(TObject* sender, bool& inconsistente);
    void spCopiarClick(TObject* sender);

protected:
    void FormCreate() override;

private:
    // The key typed and the focus on a data field: the record is looked up as if the last key
    // edit had been left (a click straight into a formula still loads the row).
    void VerificaStateDAO(TObject* sender);
    void StatusChaves();
    bool ChavesAvisadas();
    bool ValidadeValida();
    bool FormulasValidas();
    bool DuplicadaNoAutonomo();

    const TDescritorVerbas* descritor_;
    TVerbasEntidadeMGR* dao_ = nullptr;
};

}  // namespace pm
