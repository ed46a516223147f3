#pragma once
#include "esocial/events/TEventosESocialMGR.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit_Codigo_Padrao.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/vekcontrols/TfrConsulta_Padrao_VEK.h"

namespace pm {

// "Consulta de eventos do eSocial": the event log of a company (the host's, to begin with),
// narrowed by kind, status and a range of competences, newest first; spFiltrar lists it again
// with the filters typed, spAbrirXml (or a double click) opens the selected event's XML.
class TfrConsultaEventosESocial : public TfrConsulta_Padrao_VEK {
public:
    explicit TfrConsultaEventosESocial(TComponent* owner);

    TPanel* pnEventos;
    TLabel* lbEmpresa;
    TEdit_Codigo_Padrao* edCODEMP;
    TLabel* lbTipo;
    TComboBox* cbTipo;
    TLabel* lbStatus;
    TComboBox* cbStatus;
    TLabel* lbCompetencia;
    TEdit_Competencia_VEK* edREFINI;
    TEdit_Competencia_VEK* edREFFIM;
    TSpeedButton* spFiltrar;
    TSpeedButton* spAbrirXml;
    TFieldsContainerFolha* fcEventos;

    void spFiltrarClick(TObject* sender);
    void spAbrirXmlClick(TObject* sender);

protected:
    TDAOFactory* SetDAOFactory() override;
    void FormCreate() override;

private:
    // The items of a combo from a table of codes and names, after "Todos".
    void PreencheCombo(TComboBox& combo, const char* sql);
    static std::optional<int> Escolhido(const TComboBox& combo);

    TEventosESocialMGR* eventos_ = nullptr;
};

}  // namespace pm
