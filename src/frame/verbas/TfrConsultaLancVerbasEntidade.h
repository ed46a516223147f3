#pragma once
#include <cstdint>
#include <vector>

#include "frame/verbas/TDescritorVerbas.h"
#include "frame/verbas/TVerbasEntidadeMGR.h"
#include "platform/vekcontrols/TfrConsulta_Padrao_VEK.h"
#include "platform/vekcontrols/TFieldsContainerFolha.h"

namespace pm {

class TForm;
class TMemo;

// The consult of one member of the standing verbas: the rows of the entity typed in the entry
// screen that opened it (every entity's when none was typed), with the names of the entity and
// of the verba, and the formulas (sim) or the condition (não) of the selected row below the
// grid. Enter or a double click returns the row: its keys go into the entry screen, which the
// consult then focuses on the last key edit with an Enter posted, so the screen loads the row
// as if typed. Opened from the company process, the row's verba, validity and formulas go into
// the process. It takes its rights from the entry screen. The verbas sim of an entity open the
// mirrors of the selected row (spEspelhado).
class TfrConsultaLancVerbasEntidade : public TfrConsulta_Padrao_VEK {
public:
    TfrConsultaLancVerbasEntidade(TComponent* owner, const TDescritorVerbas& descritor);

    std::string ClassName() const override { return descritor_->consulta; }
    const TDescritorVerbas& Descritor() const { return *descritor_; }

    TFieldsContainerFolha* fcVerbas;
    TMemo* mmMostraFormulaRef = nullptr;
    TMemo* mmMostraFormulaVal = nullptr;
    TMemo* mmMostraCondicao = nullptr;

    // Returns the selected row to the opener; false when there is no row.
    bool Devolve();
    // The mirrors of the selected row's verba sim (spEspelhado), in their screen.
    void AbreEspelhos();

protected:
    TDAOFactory* SetDAOFactory() override;
    void FormCreate() override;
    void FormKeyDown(uint16_t& key, TShiftState shift) override;
    void RegistroSelecionado(int registro) override;

private:
    // The entry screen or process this consult serves, found from its owner; nullptr otherwise.
    TForm* Abridor() const;
    bool AbertoDoProcesso() const;
    std::vector<int64_t> CodigosDoAbridor() const;
    void MontaCaption(const std::vector<int64_t>& codigos);

    const TDescritorVerbas* descritor_;
    TVerbasEntidadeMGR* dao_ = nullptr;
};

}  // namespace pm
