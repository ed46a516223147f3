#pragma once
#include "platform/paycontrols/tables/TIrDadosMGR.h"
#include "platform/paycontrols/tables/TIrFaixasMGR.h"
#include "platform/paycontrols/tables/TIrMGR.h"
#include "platform/paycontrols/tables/TKPXF_TABELAS_TIRREDFAIXASMGR.h"
#include "platform/paycontrols/tables/TKPXF_TABELAS_TIRREDITENSMGR.h"
#include "platform/paycontrols/tables/TKPXF_TABELAS_TIRREDUCAOMGR.h"
#include "platform/ui/TStrings.h"
#include "platform/vekcontrols/ConsultaForm.h"
#include "platform/vekcontrols/FieldsContainer.h"

namespace pm {

// The consults of the IR tables. Opened from a code edit (F9), each narrows its rows by the
// codes typed in the edit's masters and brings the chosen row's keys back to the screen.

// "Consulta de tabelas de IRRF".
class TfrConsultaTabIr : public TfrConsulta_Padrao_VEK {
public:
    explicit TfrConsultaTabIr(TComponent* owner);
    TFieldsContainerFolha* fcTabIr;

protected:
    TDAOFactory* SetDAOFactory() override;
    void FormCreate() override;

private:
    TIrMGR* tabelas_ = nullptr;
};

// The competences of an IR table (of the table typed in the opener's master edit) with their
// bands in the detail grid; the kind shown as its text.
class TfrConsultaTabIrDados : public TfrConsulta_Padrao_Grid {
public:
    explicit TfrConsultaTabIrDados(TComponent* owner);
    TFieldsContainerFolha* fcDadosIr;
    TFieldsContainerFolha* fcFaixasIr;

protected:
    TDAOFactory* SetDAOFactory() override;
    TDAOFactory* SetDAOFactoryAggregate() override;
    void RefreshGridAux() override;
    void FormCreate() override;

private:
    TStrings tipos_;
    TIrDadosMGR* dados_ = nullptr;
    TIrFaixasMGR* faixas_ = nullptr;
};

// The bands of the competence typed in the opener's masters.
class TfrConsultaTabIRFaixas : public TfrConsulta_Padrao_VEK {
public:
    explicit TfrConsultaTabIRFaixas(TComponent* owner);
    TFieldsContainerFolha* fcFaixasIr;

protected:
    TDAOFactory* SetDAOFactory() override;
    void FormCreate() override;

private:
    TIrFaixasMGR* faixas_ = nullptr;
};

// The reductions of an IR table with the calculation kinds of each in the detail grid.
class TfrConsultaTabIRReducao : public TfrConsulta_Padrao_Grid {
public:
    explicit TfrConsultaTabIRReducao(TComponent* owner);
    TFieldsContainerFolha* fcReducao;
    TFieldsContainerFolha* fcItens;

protected:
    TDAOFactory* SetDAOFactory() override;
    TDAOFactory* SetDAOFactoryAggregate() override;
    void RefreshGridAux() override;
    void FormCreate() override;

private:
    TKPXF_TABELAS_TIRREDUCAOMGR* reducoes_ = nullptr;
    TKPXF_TABELAS_TIRREDITENSMGR* itens_ = nullptr;
};

// The bands of the IR reductions (of the table and reduction typed in the opener's masters).
class TfrConsultaTabIrReducaoFaixas : public TfrConsulta_Padrao_VEK {
public:
    explicit TfrConsultaTabIrReducaoFaixas(TComponent* owner);
    TFieldsContainerFolha* fcFaixasIr;

protected:
    TDAOFactory* SetDAOFactory() override;
    void FormCreate() override;

private:
    TKPXF_TABELAS_TIRREDFAIXASMGR* faixas_ = nullptr;
};

}  // namespace pm
